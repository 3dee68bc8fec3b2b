// Apodization windows: the weight of a transducer's aperture at a normalised
// distance from its centre. The one evaluator of the window names; the
// footprints of sources and receivers take their weights from it.
#pragma once

#include <string>

// Weight of the window named `window` at x (0 at the centre, 1 at the rim).
// x above 1 (or NaN) counts as 1; an unknown name gives 1, like "Uniform".
float ApodizationValue(float x, const std::string& window);
