/*
 * Turns the one-line text of a time function into a name and up to five numbers, writes the
 * numbers back, and computes the analytic pulse shapes. ParseTimeFunction cuts the string at its
 * first comma and reads the list, or asks TimeFunctionDefaults when there is none;
 * AppendTimeFunctionList is its counterpart and expects a bare name. AnalyticSignalValue takes the
 * first parameter as amplitude, the second as frequency and the third as a width, where the shape
 * uses them.
 */
#include "model/TimeFunction.h"

#include "platform/CLocale.h"
#include "platform/Paths.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace {

constexpr float kTwoPi = 6.2831855f;
// The phase shift of the Sine Cosine pulse: six decimals, not pi.
constexpr double kSineCosineShift = 3.141592;

std::string g_strSrcWaveformDir;

} // namespace

void SetSrcWaveformDir(const std::string& folder) {
    g_strSrcWaveformDir = folder;
}

std::string GetSrcWaveformDir() {
    if (!g_strSrcWaveformDir.empty()) return g_strSrcWaveformDir;
    return platform::BaseFolder() + "/Data";
}

void TimeFunctionDefaults(std::string& name, int& count, double params[kTimeFunctionMaxParams],
                          float duration) {
    const auto set = [&](int n, double p1, double p2, double p3) {
        count = n;
        const double values[3] = {p1, p2, p3};
        // Only the first n entries are written and the rest keep their contents; ParseTimeFunction
        // clears the array beforehand, so there they read 0.
        for (int i = 0; i < n; ++i) params[i] = values[i];
    };
    if (name == "Fixed" || name == "None" || name == "Zero")
        count = 0;
    else if (name == "Gaussian Pulse")
        set(3, 1, 1e6, static_cast<double>(1e-6f));
    else if (name == "Sine Gaussian Pulse" || name == "Sine Exponential Pulse")
        set(3, 1, 1e6, static_cast<double>(duration * 0.25f));
    else if (name == "Sine Sine Pulse")
        set(2, 1, 1e6, 0);
    else if (name == "Sine Cosine Pulse")
        set(3, 1, 1e6, static_cast<double>(1e-6f));
    else if (name == "Sine Pulse")
        set(2, 1, 1e6, 0);
    else if (name == "Square Pulse")
        set(3, 1, 0, static_cast<double>(1e-7f));
    else if (name == "Sine Continuous")
        set(2, 1, 1e6, 0);
    else if (name == "User1" || name == "User2" || name == "File")
        set(1, 1, 0, 0);
    else {
        name = "None";
        count = 0;
    }
}

int ParseTimeFunction(std::string& spec, int& count, double params[kTimeFunctionMaxParams],
                      float duration) {
    for (int i = 0; i < kTimeFunctionMaxParams; ++i) params[i] = 0.0;
    const std::size_t comma = spec.find(',');
    if (comma == std::string::npos) {
        TimeFunctionDefaults(spec, count, params, duration);
        return 1;
    }

    // strtof follows the decimal sign of the current locale, so the locale object must exist
    // before the first conversion.
    platform::ScopedCLocale cLocale;
    const std::string list = spec.substr(comma + 1);
    char* end = nullptr;
    const long n = std::strtol(list.c_str(), &end, 10);
    // Only five parameters exist: a longer list delivers its first five, so
    // that the list written back keeps them.
    count = n < 0 ? 0 : (n > kTimeFunctionMaxParams ? kTimeFunctionMaxParams : static_cast<int>(n));

    // Each value follows the next comma; when no comma is left the last
    // value is read again, so a short list repeats its last value.
    std::size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        // For "Sine Pulse,2,1,1e6" the list is "2,1,1e6": the first search jumps past the count to
        // 1, the second to 1e6.
        const std::size_t next = list.find(',', pos);
        if (next != std::string::npos) pos = next + 1;
        const char* text = list.c_str() + pos;
        // The value is rounded to float before it is widened, so 0.1 is held as about 0.1000000015
        // and still prints as 0.1 with "%g".
        const float value = std::strtof(text, &end);
        params[i] = end == text ? 0.0 : static_cast<double>(value); // not a number: 0
    }
    spec.resize(comma);
    return 1;
}

int AppendTimeFunctionList(std::string& spec, int count,
                           const double params[kTimeFunctionMaxParams]) {
    if (count < 1 || count > kTimeFunctionMaxParams) return 1;
    platform::ScopedCLocale cLocale;
    char buf[64];
    std::snprintf(buf, sizeof buf, ",%d", count);
    spec += buf;
    for (int i = 0; i < count; ++i) {
        // One million comes out as 1e+06, so the default Sine Pulse list reads ",2,1,1e+06".
        std::snprintf(buf, sizeof buf, ",%g", params[i]);
        spec += buf;
    }
    return 1;
}

bool SignalFilePathOf(const std::string& name, std::string& path) {
    const std::size_t open = name.find('<');
    // The whole text before '<' is compared, so "MyFile<a>" fails, and path is then left
    // unchanged.
    if (open == std::string::npos || name.compare(0, open, "File") != 0) return false;
    const std::size_t close = name.find('>', open + 1);
    path = name.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    return true;
}

float AnalyticSignalValue(const std::string& name, const double p[kTimeFunctionMaxParams],
                          float tPrime, float duration) {
    const double t = tPrime;
    const double T = duration;
    const auto sine = [&] { return std::sin(kTwoPi * p[1] * t); };
    double value = 0.0;
    // Nothing here cuts the sine off at duration; for a Sine Pulse the caller must keep tPrime
    // below it.
    if (name == "Sine Continuous" || name == "Sine Pulse") {
        value = p[0] * sine();
    } else if (name == "Sine Gaussian Pulse") {
        // A width of 0 has no pulse (and would give 0/0 at the centre).
        if (p[2] == 0.0) return 0.0f;
        const double r = (t - static_cast<double>(duration / 2)) / p[2];
        value = p[0] * sine() * std::exp(-(r * r));
    } else if (name == "Sine Exponential Pulse") {
        if (p[2] == 0.0) return 0.0f;
        value = p[0] * sine() * std::exp(-std::fabs(t / p[2]));
    } else if (name == "Square Pulse") {
        value = t < p[2] ? p[0] : 0.0;
    } else if (name == "Gaussian Pulse") {
        // The argument runs from -4 to 4 over the pulse, so the ends fall to exp(-16), about
        // 1.1e-7 of the peak. The width parameter p[2] is not used.
        const double r = 8.0 * (t - static_cast<double>(duration / 2)) / T;
        value = p[0] * std::exp(-(r * r));
    } else if (name == "Sine Sine Pulse") {
        value = p[0] * std::sin(std::numbers::pi * t / T) * sine();
    } else if (name == "Sine Cosine Pulse") {
        // The envelope is a raised cosine: the shift makes it about 0 at t = 0 and about 1 at t =
        // T / 2.
        value = p[0] * 0.5 * (1.0 + std::cos(kTwoPi * t / T - kSineCosineShift)) * sine();
    }
    return static_cast<float>(value);
}
