// The excitation of a step: nothing yet, so a step runs without boundary
// conditions or sources.
#include "model/DornoDoc.h"

int CDornoDoc::ApplyExcitation() {
    return 1;
}
