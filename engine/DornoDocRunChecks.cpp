// Steps of run preparation that belong to the model check and to the grid
// objects. Until those are in place the model counts as checked (the grid
// and time step are taken as set) and the items have no footprints.
#include "model/DornoDoc.h"

int CDornoDoc::RunCheckModel() {
    return 1;
}

int CDornoDoc::RunCheckMemory() {
    return 1;
}

int CDornoDoc::RunInitGridObjects(std::uint8_t***) {
    return 1;
}
