// Steps of run preparation that other parts of the engine own: the model
// check with the item checks, the memory check without the probe, and the
// footprints of the grid objects.
#include "model/DornoDoc.h"

int CDornoDoc::RunCheckModel() {
    return CheckModel(1);
}

int CDornoDoc::RunCheckMemory() {
    return CheckMemory(0);
}

int CDornoDoc::RunInitGridObjects(std::uint8_t*** map) {
    return InitGridObjects(0, m_dt, map);
}
