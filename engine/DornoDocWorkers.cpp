// Worker threads of a run. Until the time step shares its sweep, a run has
// no workers and the user-interface thread sweeps alone.
#include "model/DornoDoc.h"

int CDornoDoc::StartWorkerThreads(int) {
    return 1;
}
void CDornoDoc::StopWorkerThreads() {}
