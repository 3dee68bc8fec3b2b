// Analysis > Spectrum Plot: the amplitude spectrum of every receiver curve,
// shown in the spectrum views ('f').
#pragma once

class CDornoDoc;
class CPlotData;

namespace tools {

// Replaces the points of one curve of n points by its amplitude spectrum:
// with N the smallest power of two not below n and dt the first sampling
// interval in microseconds, point k < N/2 is (k / (N dt) MHz, |X_k| dt) and
// the points from N/2 on repeat bin N/2 - 1. A curve without a positive,
// finite first interval (fewer than two points among them) has no spectrum
// and gets no points. Returns 0 (the curve emptied) when memory is short.
int AmplitudeSpectrum(CPlotData& store, int curve);

// The command: loads the receiver store from the receivers' output files
// when it is empty, opens a spectrum view, and fills the spectrum store
// from the receiver store. Returns 1 when the spectrum store was filled.
// Refuses silently while the document runs or is busy.
int OnSpectrumPlot(CDornoDoc& doc);

} // namespace tools
