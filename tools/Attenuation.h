// Analysis > Attenuation: the spectrum of every curve against a reference
// curve, in decibels, shown in the attenuation views ('t').
#pragma once

class CPlotData;

namespace tools {

// The default reference: the first curve after the receivers' L/T pairs
// (a source's L curve in a plot from a run), else the last pair's L curve,
// and 0 when the store holds fewer than two curves.
int DefaultReferenceCurve(int curves, int receivers);

// Turns a copy of the spectrum store into attenuations against curve
// `reference`: each point of another curve becomes -20 log10(y / a), a
// being the reference's amplitude at that frequency by linear
// interpolation, and 0 dB where the frequency lies outside the reference or
// its amplitude there is not positive; curves of the other parity than the
// reference (the other wave mode) are hidden; the reference becomes 0 dB.
void ComputeAttenuation(CPlotData& store, int reference);

} // namespace tools
