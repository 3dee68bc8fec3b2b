// A tiny model for tests of whole runs: a 1 mm steel-like cube on a 0.1 mm
// grid (11 x 11 x 11 nodes) with a disc source on its top face and a
// receiver under it; about twenty steps. Also a scripted run monitor.
#pragma once

#include "model/DornoDoc.h"
#include "platform/RunMonitor.h"

#include "ModelBuilders.h"

#include <functional>
#include <string>
#include <vector>

namespace run_loop_tests {

inline void MakeTinyRun(CDornoDoc& doc, const std::string& modelPath,
                        const std::string& receiverFile) {
    doc.OnNewDocument();
    engine_tests::MakeObject(doc, 10, 10, 10, 0);
    engine_tests::AddMaterial(doc, "Steel", 0, 7800.0f, 1.1e11f, 8.0e10f);
    CSource s;
    engine_tests::SetUpSource(s, "Disc");
    doc.AddSource(s);
    CReceiver r;
    r.m_strName = "Under";
    r.m_fCenter[0] = r.m_fCenter[1] = 0.0005f;
    r.m_fCenter[2] = 0.001f;
    r.m_fRadius = 0.0003f;
    r.m_fNormal[2] = -1.0f;
    r.m_fShear[0] = 1.0f;
    r.NormalizeDirections();
    r.m_strOutputFile = receiverFile;
    doc.AddReceiver(r);
    doc.m_fMinWaveLength = 0.001f;
    doc.m_nPointPerCycle = 10;
    doc.m_fDuration = 2.0e-7f;
    doc.m_fTimeStepScale = 1.0f;
    doc.m_strObjectFileName = "tiny.wid";
    doc.SetPathName(modelPath);
}

// Records every step it is shown and runs an action at chosen steps; stops
// the run at stopAt.
class ScriptedMonitor : public platform::RunMonitor {
public:
    ScriptedMonitor() { platform::SetRunMonitor(this); }
    ~ScriptedMonitor() override { platform::SetRunMonitor(nullptr); }

    bool Begin(const std::string& title, const std::string& status, int total) override {
        begun.push_back(title + "|" + status + "|" + std::to_string(total));
        if (onBegin) onBegin();
        return canBegin;
    }
    bool ShowProgress(int step, int total, float timeUs) override {
        steps.push_back(step);
        texts.push_back(platform::FormatProgressText(step, total, timeUs));
        if (onStep) onStep(step);
        return step != stopAt;
    }
    bool StopRequested() const override { return false; }
    void End() override { ++ended; }

    bool canBegin = true;
    int stopAt = -1;
    std::function<void()> onBegin;
    std::function<void(int)> onStep;
    std::vector<std::string> begun;
    std::vector<int> steps;
    std::vector<std::string> texts;
    int ended = 0;
};

} // namespace run_loop_tests
