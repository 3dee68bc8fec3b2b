// The document's time functions: parsing and writing their text, evaluating
// them at a time step (through a one-entry memo for the excitation), and the
// two user waveforms read from .wtf files.
#include "model/DornoDoc.h"

#include "model/TimeFunction.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <cstdio>

namespace {

// One-entry memo of a signal's value, keyed by the step. Program-wide: time
// functions are evaluated only on the user-interface thread, and every user
// resets the memo before it evaluates another item.
struct SignalMemo {
    int lastStep = -32760; // no run reaches this step
    float lastValue = 0.0f;
};
// Longitudinal and shear signals have separate memos, so evaluating both at the same step does not
// make one return the other's value.
SignalMemo g_LongitudinalMemo;
SignalMemo g_ShearMemo;

std::string WithPath(const char* format, const std::string& path) {
    // The first call only measures the text. The second writes it, with one extra byte for the
    // terminator, which falls on the string's own closing null. A measuring error gives an empty
    // string.
    const int n = std::snprintf(nullptr, 0, format, path.c_str());
    std::string text(n > 0 ? static_cast<std::size_t>(n) : 0u, '\0');
    std::snprintf(text.data(), text.size() + 1, format, path.c_str());
    return text;
}

} // namespace

int CDornoDoc::ParseTimeFunctionSpec(std::string& spec, int& count, double params[5],
                                     float duration) {
    return ParseTimeFunction(spec, count, params, duration);
}

void CDornoDoc::GetTimeFunctionDefaults(std::string& name, int& count, double params[5],
                                        float duration) {
    TimeFunctionDefaults(name, count, params, duration);
}

int CDornoDoc::AppendTimeFunctionParams(std::string& spec, int count, const double params[5]) {
    return AppendTimeFunctionList(spec, count, params);
}

// Turns the step into a time and returns zero outside the window from delay up to, but not
// including, delay + duration. With dt 0.5, delay 1 and duration 2, step 1 gives 0, step 5 is
// evaluated at tPrime 1.5, and step 6 gives 0 because tPrime has reached 2.
float CDornoDoc::TimeFunctionValue(int step, float dt, float delay, float duration,
                                   const std::string& spec) {
    // Parsing works on a copy because it reduces the string to the bare function name, which the
    // comparisons below rely on; the caller's spec keeps its parameters.
    std::string name = spec;
    int count = 0;
    double p[kTimeFunctionMaxParams];
    ParseTimeFunctionSpec(name, count, p, duration);

    const float t = static_cast<float>(step) * dt;
    if (t < delay) return 0.0f;
    // This one function has no end: it skips both duration checks and is cut off only before the
    // delay.
    const bool continuous = name == "Sine Continuous";
    if (!continuous && (t > delay + duration)) return 0.0f;
    const float tPrime = t - delay;
    if (!continuous && !(tPrime < duration)) return 0.0f;

    // User tables are sampled by the elapsed fraction of the duration, 0.75 for tPrime 1.5 of 2,
    // and scaled by the first parameter.
    if (name == "User1")
        return static_cast<float>(
            p[0] * WaveformValue(m_User1.m_pSamples, m_User1.m_nCount, tPrime / duration));
    if (name == "User2")
        return static_cast<float>(
            p[0] * WaveformValue(m_User2.m_pSamples, m_User2.m_nCount, tPrime / duration));
    // A '<' marks a name that carries a file path. dt goes along so that a read failure is
    // reported only at the first step after the delay.
    if (name.find('<') != std::string::npos)
        return SignalFileValue(name, p[0], tPrime, duration, dt);
    return AnalyticSignalValue(name, p, tPrime, duration);
}

// Bypasses the memos, so it can be called for any item without a reset and leaves the cached
// excitation values alone.
float CDornoDoc::EvaluateTimeFunction(int step, float dt, float delay, float duration,
                                      std::string spec) {
    return TimeFunctionValue(step, dt, delay, duration, spec);
}

namespace {

// Only the step is compared, not the delay, duration or spec behind the value. Asking for step 7
// twice evaluates once, even if the second call passes another spec, so callers must reset when
// they change items.
template <class Evaluate>
float ThroughMemo(SignalMemo& memo, int step, int reset, Evaluate evaluate) {
    // A reset call evaluates nothing; its zero is not a signal value.
    if (reset == 1) {
        memo.lastStep = -32760;
        return 0.0f;
    }
    if (step == memo.lastStep) return memo.lastValue;
    memo.lastValue = evaluate();
    memo.lastStep = step;
    return memo.lastValue;
}

} // namespace

float CDornoDoc::LongitudinalSignalAt(int step, float dt, float delay, float duration,
                                      const std::string& spec, int reset) {
    return ThroughMemo(g_LongitudinalMemo, step, reset,
                       [&] { return TimeFunctionValue(step, dt, delay, duration, spec); });
}

float CDornoDoc::ShearSignalAt(int step, float dt, float delay, float duration,
                               const std::string& spec, int reset) {
    return ThroughMemo(g_ShearMemo, step, reset,
                       [&] { return TimeFunctionValue(step, dt, delay, duration, spec); });
}

// Fills one of the two user tables. Failed reads leave their text in m_strMessage without showing
// it, which is left to the caller; an unknown type returns 0 and sets no message.
int CDornoDoc::ReadUserTimeFunctionFile(short type, const std::string& path) {
    if (type != 1 && type != 2) return 0;
    WaveformData data;
    // The table's sample count is a 16-bit number.
    const WaveformReadStatus status =
        ReadWaveformFile(platform::NormalizeStoredPath(path), 32767, data);
    if (status == WaveformOpenFailed) {
        m_strMessage = WithPath("Unable to open file '%s'.\n", path) +
                       "Make sure the file exist or use 'Source Configuration' command under "
                       "Wave menu to change user time function files by click 'Change User "
                       "Files' button.";
        return 0;
    }
    if (status == WaveformOutOfMemory) {
        m_strMessage = WithPath("Not enough memory to read '%s'.", path);
        return 0;
    }
    if (status != WaveformReadOk) {
        // The previous table stays in place.
        m_strMessage = WithPath("'%s' has wrong format.", path);
        return 0;
    }
    // The sample buffer is handed over to the table by release(). The narrowing to short relies on
    // the 32767 limit given to the reader above.
    WaveformTable& table = type == 1 ? m_User1 : m_User2;
    table.Replace(static_cast<short>(data.count), data.samples.release(),
                  std::move(data.description));
    return 1;
}

// Both type and path are outputs, and they are already set when the read fails. A stored name
// equal to the default, such as "User1.wtf", is looked up in the source waveform directory; any
// other is used as the path itself. Names other than User1 and User2 return 0 with no message.
int CDornoDoc::LoadUserTimeFunction(short& type, const std::string& name, std::string& path) {
    if (name == "User1") {
        type = 1;
        path = m_strUserFile1 == "User1.wtf" ? GetSrcWaveformDir() + "/User1.wtf" : m_strUserFile1;
    } else if (name == "User2") {
        type = 2;
        path = m_strUserFile2 == "User2.wtf" ? GetSrcWaveformDir() + "/User2.wtf" : m_strUserFile2;
    } else {
        return 0;
    }
    if (!ReadUserTimeFunctionFile(type, path)) {
        ReportMessage(m_strMessage, platform::MsgIconExclamation);
        return 0;
    }
    return 1;
}

int CDornoDoc::LoadUserTimeFunctionsOfItem(const std::string& longitudinalSpec,
                                           const std::string& shearSpec) {
    std::string first = longitudinalSpec;
    std::string second = shearSpec;
    int count = 0;
    double p[kTimeFunctionMaxParams];
    // Only the names are needed here, so the duration is passed as zero and the second parse may
    // overwrite the parameters of the first.
    ParseTimeFunctionSpec(first, count, p, 0.0f);
    ParseTimeFunctionSpec(second, count, p, 0.0f);
    short type = 0;
    std::string path;
    // Looping over the user names rather than the specs reads a file once even when both specs use
    // it. An item that uses neither loads nothing and succeeds.
    for (const char* user : {"User1", "User2"})
        if ((first == user || second == user) && !LoadUserTimeFunction(type, user, path)) return 0;
    return 1;
}

// Stops at the first item whose file fails, leaving tables loaded before it in place. Nothing
// records what was already read, so a file used by several items is read again for each.
int CDornoDoc::LoadUserTimeFunctionsInUse() {
    for (int i = 0; i < m_BoundaryConditions.Count(); ++i) {
        const CBoundaryCondition& bc = m_BoundaryConditions[i];
        if (!LoadUserTimeFunctionsOfItem(bc.m_strLTimeFunction, bc.m_strSTimeFunction)) return 0;
    }
    for (int i = 0; i < m_Sources.Count(); ++i) {
        const CSource& s = m_Sources[i];
        if (!LoadUserTimeFunctionsOfItem(s.m_strLTimeFunction, s.m_strSTimeFunction)) return 0;
    }
    return 1;
}
