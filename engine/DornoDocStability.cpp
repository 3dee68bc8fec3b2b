// The largest stable time step of a model's update. Until the analysis of
// the stencils is in place the time step is taken as given.
#include "model/DornoDoc.h"

float CDornoDoc::LimitTimeStepForStability(float dt) {
    return dt;
}
