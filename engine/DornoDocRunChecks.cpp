// Steps of run preparation that other parts of the engine own: the model
// check with the item checks, the memory check without the probe, and the
// footprints of the grid objects.
#include "model/DornoDoc.h"
#include "platform/Ui.h"

int CDornoDoc::RunCheckModel() {
    return CheckModel(1);
}

int CDornoDoc::RunCheckMemory() {
    if (!CheckMemory(0)) return 0;
    // A warning (the run will use swap) is shown, or logged in a batch.
    if (m_strMessage.rfind("Warning", 0) == 0)
        ReportMessage(m_strMessage, platform::MsgIconInformation);
    return 1;
}

int CDornoDoc::RunInitGridObjects(std::uint8_t*** map) {
    return InitGridObjects(0, m_dt, map);
}
