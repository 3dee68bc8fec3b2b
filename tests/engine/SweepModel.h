// A small solver model for the engine tests: the coefficient sets of a
// block of cells (material per cell, 255 = vacuum; cells outside count as
// vacuum), built with the coefficient routines, and a sweep that advances
// every non-void node with the matching kernel.
#pragma once

#include "engine/NodeField.h"

#include <cstdint>
#include <vector>

namespace engine_test {

struct Material {
    float density, lambda, mu, phi = 0.0f, eta = 0.0f;
    bool damping = false;
};

class SweepModel {
public:
    // cells[(z * J + y) * I + x]: index into materials, or 255.
    SweepModel(int I, int J, int K, std::vector<std::uint8_t> cells,
               std::vector<Material> materials, float h, float dt);
    ~SweepModel();
    SweepModel(const SweepModel&) = delete;
    SweepModel& operator=(const SweepModel&) = delete;

    // One step of every non-void node, then the time levels rotate.
    void Step();
    // Largest magnitude of the current level (infinity for a NaN).
    double MaxAbs() const;
    // Fills both levels with a fixed pseudo-random pattern of the given size.
    void Perturb(float amplitude);

    int I, J, K;
    NodeField U, V, W, Um, Vm, Wm, Up, Vp, Wp;
    std::vector<std::uint8_t> cells;
    std::vector<Material> materials;
    // Per node: -1 void, otherwise a homogeneous material (below 256) or
    // 256 + interface set number; sets[k] for the three components.
    std::vector<int> index;
    std::vector<std::uint8_t> damped;
    std::vector<std::vector<float>> setU, setV, setW;

    std::uint8_t Cell(int x, int y, int z) const;
};

// A block of I x J x K cells of material 0.
SweepModel* MakeBlock(int I, int J, int K, const Material& m, float h, float dt);

} // namespace engine_test
