// The run loop. Until it is built, a batch run only says so and runs nothing.
#include "model/DornoDoc.h"

#include "platform/Ui.h"

int CDornoDoc::RunFromBatch() {
    ReportMessage("Run loop not available.", platform::MsgIconExclamation);
    return 0;
}
