#include "engine/Coefficients.h"

#include "model/DornoDoc.h"

#include <algorithm>

int CoefficientSetLength(int component, bool interfaceSet, bool visco, bool potential) {
    if (!interfaceSet) {
        const int base = visco ? 12 : 6;
        if (!potential) return base;
        return base + (component == ComponentW ? 4 : 1);
    }
    const int base = visco ? 50 : 25;
    if (!potential) return base;
    return base + (component == ComponentW ? 7 : 9);
}

// The formulas are filled in by the coefficient work; until then every set is 0.
void ComputeElasticCoefficients(float* set, float, float, float, float, float, float, float) {
    std::fill(set, set + 6, 0.0f);
}
void ComputeViscoCoefficients(float* set, float, float, float, float, float, float, float, float,
                              float) {
    std::fill(set, set + 12, 0.0f);
}
int CDornoDoc::ComputeInterfaceCoefficientsU(float* set, float, float, float, float,
                                             const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentU, true, false, potential), 0.0f);
    return 1;
}
int CDornoDoc::ComputeInterfaceCoefficientsV(float* set, float, float, float, float,
                                             const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentV, true, false, potential), 0.0f);
    return 1;
}
int CDornoDoc::ComputeInterfaceCoefficientsW(float* set, float, float, float, float,
                                             const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentW, true, false, potential), 0.0f);
    return 1;
}
int CDornoDoc::ComputeViscoInterfaceCoefficientsU(float* set, float, float, float, float,
                                                  const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentU, true, true, potential), 0.0f);
    return 1;
}
int CDornoDoc::ComputeViscoInterfaceCoefficientsV(float* set, float, float, float, float,
                                                  const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentV, true, true, potential), 0.0f);
    return 1;
}
int CDornoDoc::ComputeViscoInterfaceCoefficientsW(float* set, float, float, float, float,
                                                  const CellConstants&, int potential) {
    std::fill(set, set + CoefficientSetLength(ComponentW, true, true, potential), 0.0f);
    return 1;
}
