// The run loop: checks and prepares the model, opens the receiver files and
// the receiver plot, then steps the model on the user-interface thread. After
// each step it refreshes the wave-field display, saves playback frames,
// samples the receivers, reports progress to the run monitor, writes dumps
// and, when the user stops, offers to save a restart file. Every end of a
// run passes through one clean-up.
#include "model/DornoDoc.h"

#include "platform/RunMonitor.h"
#include "platform/Ui.h"

#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxThreads = 8;
const char kRestartFilter[] = "Restart Files (*.res)|*.res|All Files (*.*)|*.*||";

} // namespace

int CDornoDoc::Run(int restart) {
    // Messages are pumped throughout a run: a second run of this document
    // must not start inside the first.
    if (m_bRunning) {
        m_strMessage = "The model is running. Please stop the process first.";
        return 0;
    }
    if (GetPathName().empty()) {
        platform::Ui().MessageBox("The model has not been saved. Please use 'File->Save' or "
                                  "'File->Save' As to save the model then run it.",
                                  platform::MsgOk, 0);
        return 0;
    }
    // Busy from here to the clean-up: preparation already pumps messages,
    // and commands that change the model test this flag.
    m_bRunning = 1;
    // The step is the last run's until the loop starts: Dump Displacements
    // must not offer it during the preparation.
    m_nStep = 0;
    m_strDumpFile.clear();

    if (!CheckRigidBodyMotion()) ReportMessage(m_strMessage, platform::MsgIconInformation);
    m_strMessage.clear();
    if (!restart && !CheckReceiverFileOverwrite()) {
        m_bRunning = 0;
        return 0;
    }
    if (m_nThreadTotal > kMaxThreads) {
        char text[128];
        std::snprintf(text, sizeof text,
                      "The maximum thread number is %d. The total thread number is reset to %d.",
                      kMaxThreads, kMaxThreads);
        ReportMessage(text, platform::MsgIconInformation);
        m_nThreadTotal = kMaxThreads;
        m_strMessage.clear();
    }

    m_strDisplayKind = "All";
    platform::Ui().BeginWaitCursor();
    if (!PrepareRun()) {
        const std::string reason = m_strMessage;
        StopWorkerThreads();
        FreeSolverArrays();
        UpdateAllViews(nullptr, 'a');
        platform::Ui().EndWaitCursor();
        m_bRunning = 0;
        m_strMessage = reason;
        return 0;
    }
    platform::Ui().EndWaitCursor();

    // The live plot, the monitor and the receiver files: a refusal leaves
    // its text for the caller and the run does not start. The files come
    // last, when nothing else can keep the run from starting, since a fresh
    // run empties the files of the one before.
    auto refuse = [&]() {
        const std::string reason = m_strMessage;
        CleanUpRun();
        m_strMessage = reason;
        return 0;
    };
    if (!SetUpReceiverPlot()) return refuse();
    if (m_Receivers.Count() > 0 && !HasViewOfKind('r')) OpenViewOfKind('r');

    m_nDibWidth = m_nImageCols;
    m_nDibHeight = m_nImageRows;
    if (ShowWaveSlice(m_nSliceIndex, m_nSliceDir)) {
        UpdateDib();
        UpdateAllViews(nullptr, 'a');
    }

    platform::RunMonitor& monitor = platform::CurrentRunMonitor();
    if (!monitor.Begin("Running:", "Begin Process", m_nTotalSteps)) {
        m_strMessage = "Unable to create the process monitor.";
        return refuse();
    }
    if (m_Receivers.Count() > 0 && !OpenReceiverFiles(restart)) {
        monitor.End();
        return refuse();
    }

    m_bUserStop = 0;
    m_nStep = 0;
    const int ran = m_nTotalSteps > 0 ? RunSteps(restart) : 1;

    monitor.End();
    const int closed = CleanUpRun();
    // The views show the run's end: a model that refreshes the display
    // seldom, or never (DispFreq 0), would otherwise keep its receiver plot
    // as it was at the first step.
    if (m_nTotalSteps > 0) UpdateAllViews(nullptr, 'a');
    if (!closed) {
        // Receiver output was lost: the run's results are incomplete.
        ReportMessage(m_strMessage, platform::MsgIconExclamation);
    }
    m_strMessage.clear();
    return ran && closed ? 1 : 0;
}

int CDornoDoc::RunSteps(int restart) {
    platform::RunMonitor& monitor = platform::CurrentRunMonitor();
    if (restart) {
        if (!LoadRestartFileForRun()) return 0;
        // A shortened Duration: the stored run is already complete.
        if (m_nStep >= m_nTotalSteps) return 1;
    }

    // A run whose sweep writes the next level over the previous one holds
    // only two real levels after a step; a restart file must hold three. So
    // the last step of the run, and the step after a stop was asked for, go
    // with a separate next buffer: the stop then takes effect after that
    // step, with all three levels real.
    bool stopAsked = false;
    for (;;) {
        const int step = m_nStep;
        m_bRunning = 1;
        m_bWorkerExit = 0;
        if (step == 1) UpdateAllViews(nullptr, 'a');
        if (stopAsked || step == m_nTotalSteps - 1) m_bNextOverPrevious = 0;

        if (!TimeStep()) {
            // The excitation's failure has been shown by the step; a worker
            // that could not start has only left its text.
            if (!m_strMessage.empty() && m_strMessage != m_strExcitationFailure)
                ReportMessage(m_strMessage, platform::MsgIconInformation);
            m_strMessage.clear();
            return 0;
        }

        if (m_nDispFreq > 0 && step % m_nDispFreq == 0 &&
            ShowWaveSlice(m_nSliceIndex, m_nSliceDir)) {
            UpdateDib();
            UpdateAllViews(nullptr, 'r');
        }
        if (m_nSaveFreq != 0 && step % m_nSaveFreq == 0 &&
            !SaveWaveFieldAsObject(PlaybackFrameName(step)))
            ReportMessage(m_strMessage, platform::MsgIconExclamation);

        if (m_Receivers.Count() > 0 && !SampleReceivers()) {
            // A receiver file could not be written: its output is incomplete.
            ReportMessage(m_strMessage, platform::MsgIconExclamation);
            m_strMessage.clear();
            return 0;
        }

        const float timeUs = static_cast<float>(step) * m_dt * 1e6f;
        m_strProgressText = platform::FormatProgressText(step, m_nTotalSteps, timeUs);
        if (monitor.HoldsWorkers(step)) m_bWorkerExit = 1;
        const bool goOn = monitor.ShowProgress(step, m_nTotalSteps, timeUs);

        if (!m_strDumpFile.empty()) {
            if (!DumpDisplacement(m_strDumpFile, 'c', m_bDumpBinary))
                ReportMessage(m_strMessage, platform::MsgIconInformation);
            m_strDumpFile.clear();
        }
        if (m_nDumpInterval > 0 && m_nDumpFirst <= step && step <= m_nDumpLast &&
            (step - m_nDumpFirst) % m_nDumpInterval == 0 &&
            !DumpDisplacement(ScheduledDumpPath(step), 'c', 1))
            ReportMessage(m_strMessage, platform::MsgIconInformation);

        if (stopAsked || !goOn || monitor.StopRequested()) {
            if (!m_bNextOverPrevious) {
                m_bUserStop = 1;
                OfferRestartFile();
                return 1;
            }
            // The step just taken wrote over the level before the previous
            // one: take one more with all three levels kept.
            stopAsked = true;
        }
        if (++m_nStep >= m_nTotalSteps) return 1;
    }
}

int CDornoDoc::LoadRestartFileForRun() {
    platform::FileDialogRequest request;
    request.save = false;
    request.defaultExt = "res";
    request.filter = kRestartFilter;
    request.mustExist = true;
    for (;;) {
        std::vector<std::string> chosen;
        if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return 0;
        if (LoadRestartFile(chosen.front())) return 1;
        ReportMessage(m_strMessage, platform::MsgIconInformation);
        m_strMessage.clear();
        // In a batch every question is answered Yes with the same file: ask
        // once only there.
        if (m_pBatchLog || ReportMessage("Failed to load the restart file. Try again?",
                                         platform::MsgYesNo) != platform::AnswerYes)
            return 0;
    }
}

void CDornoDoc::OfferRestartFile() {
    if (ReportMessage("Do you want to save a restart file?", platform::MsgYesNo) !=
        platform::AnswerYes)
        return;
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "res";
    request.filter = kRestartFilter;
    request.overwritePrompt = true;
    for (;;) {
        std::vector<std::string> chosen;
        if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return;
        if (SaveRestartFile(chosen.front())) {
            // A batch log says where the file went, once it is complete.
            if (m_pBatchLog)
                ReportMessage("The restart file is written to '" + chosen.front() + "'.",
                              platform::MsgIconInformation);
            return;
        }
        ReportMessage(m_strMessage, platform::MsgIconInformation);
        m_strMessage.clear();
        // A batch answers Yes and offers the same file again: no retry there.
        if (m_pBatchLog || ReportMessage("Failed to save the restart file. Try again?",
                                         platform::MsgYesNo) != platform::AnswerYes)
            return;
    }
}

int CDornoDoc::CleanUpRun() {
    const int closed = CloseReceiverFiles();
    const std::string reason = closed ? std::string() : m_strMessage;
    StopWorkerThreads();
    FreeSolverArrays();
    ReactivateItems();
    m_bRunning = 0;
    m_strMessage = reason;
    return closed;
}

int CDornoDoc::RunFromBatch() {
    if (m_bRunning || IsObjectEmpty() || IsObjectUnsaved()) return 0;
    const int ran = Run(0);
    if (!ran && !m_strMessage.empty()) {
        ReportMessage(m_strMessage, platform::MsgIconExclamation);
        m_strMessage.clear();
    }
    return ran;
}
