// Time functions: the excitation signal of a source, a boundary condition or
// an electrode pair, held as one line of text: a signal name, optionally
// followed by ",n,p1,...,pn" (at most five parameters). A name alone takes
// the defaults of its signal type. "File<path>" names a waveform file.
//
// These are the text operations and the analytic signal shapes; the
// document evaluates the waveform types (User1, User2, File) with its tables.
#pragma once

#include <string>

constexpr int kTimeFunctionMaxParams = 5;

// The folder of the source waveform files (directory setting
// SrcWaveformDir), where the default user files User1.wtf and User2.wtf lie.
// Empty until the application sets it; then BaseFolder() + "/Data" is used.
void SetSrcWaveformDir(const std::string& folder);
std::string GetSrcWaveformDir();

// Sets count and the first count parameters to the defaults of the signal
// type `name`; a name that is not a signal type becomes "None" with count 0.
// The third parameter of the Sine Gaussian and Sine Exponential pulses is a
// quarter of `duration` (seconds).
void TimeFunctionDefaults(std::string& name, int& count, double params[kTimeFunctionMaxParams],
                          float duration);

// Cuts `spec` to its name and delivers the parameter count (0 to 5) and the
// parameters (the rest 0). A spec without a parameter list takes the
// defaults of its name. Returns 1.
int ParseTimeFunction(std::string& spec, int& count, double params[kTimeFunctionMaxParams],
                      float duration);

// Appends ",n,p1,...,pn" for n = 1 to 5 (values with "%g"); any other count
// appends nothing. Returns 1.
int AppendTimeFunctionList(std::string& spec, int count,
                           const double params[kTimeFunctionMaxParams]);

// The path of a "File<path>" name (the text between the first '<' and the
// first '>', or the end). Returns false when the text before the first '<'
// is not exactly "File".
bool SignalFilePathOf(const std::string& name, std::string& path);

// Value of an analytic signal type at t' = t - delay (0 <= t' < duration,
// or any t' >= 0 for "Sine Continuous"), as a float. Waveform types and
// unknown names give 0; so do pulses whose width parameter is 0.
float AnalyticSignalValue(const std::string& name, const double params[kTimeFunctionMaxParams],
                          float tPrime, float duration);
