// The document's cache of waveform files named by time functions
// ("File<path>"): each file is read once and kept for all later steps and
// runs, until the document's contents go or the cache is full.
#include "model/DornoDoc.h"

#include "model/TimeFunction.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <climits>
#include <cstdio>

int CDornoDoc::AllocSignalFileCache() {
    return m_SignalFiles.Alloc();
}

void CDornoDoc::FreeSignalFileCache() {
    m_SignalFiles.Free();
}

float CDornoDoc::SignalFileValue(const std::string& name, double amplitude, float tPrime,
                                 float duration, float dt) {
    std::string path;
    if (!SignalFilePathOf(name, path)) return 0.0f;
    if (!m_SignalFiles.IsAllocated() && !AllocSignalFileCache()) return 0.0f;

    const float u = tPrime / duration;
    const int found = m_SignalFiles.Find(path);
    if (found >= 0)
        return static_cast<float>(amplitude * WaveformValue(m_SignalFiles.m_pTables[found],
                                                            m_SignalFiles.m_pPointCounts[found],
                                                            u));

    if (m_SignalFiles.m_nCount >= m_SignalFiles.m_nCapacity) {
        FreeSignalFileCache();
        if (!AllocSignalFileCache()) return 0.0f;
    }
    m_SignalFiles.m_strDescription.clear();

    WaveformData data;
    const WaveformReadStatus status =
        ReadWaveformFile(platform::NormalizeStoredPath(path), INT_MAX, data);
    if (status != WaveformReadOk) {
        // Reported once per item and signal: at the first step at or after
        // the delay. The file is tried again at the next evaluation.
        if (tPrime - dt < 0.0f) {
            const char* format = "Source signal file '%s' has wrong format.";
            if (status == WaveformOpenFailed)
                format = "Unable to open source signal file '%s'.";
            else if (status == WaveformTooFewValues)
                format = "Not enough data points in source signal file '%s'.";
            else if (status == WaveformOutOfMemory)
                format = "Not enough memory to read source signal file '%s'.";
            const int n = std::snprintf(nullptr, 0, format, path.c_str());
            std::string text(n > 0 ? static_cast<std::size_t>(n) : 0u, '\0');
            std::snprintf(text.data(), text.size() + 1, format, path.c_str());
            ReportMessage(text, platform::MsgOk);
        }
        return 0.0f;
    }
    m_SignalFiles.m_strDescription = data.description;
    const int count = data.count;
    float* samples = data.samples.release();
    if (!m_SignalFiles.Add(path, count, samples)) return 0.0f;
    const int index = m_SignalFiles.m_nCount - 1;
    return static_cast<float>(amplitude * WaveformValue(m_SignalFiles.m_pTables[index], count, u));
}
