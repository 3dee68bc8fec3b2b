// The wave playback panel (dialog 133, "Control Panel"): a modeless window
// that steps through the wave-field frames a run saved
// (<model>#<step>.WID, every SaveFreq steps), forwards or backwards, one at
// a time or every 500 ms. Each frame is loaded in place of the document's
// voxel object; closing the panel reloads the object from its file. One
// exists for the whole program (ModelessWindows); while it is active the
// editing and run commands are off.
#pragma once

#include "app/ModelessWindowHost.h"

#include <functional>
#include <string>

class CDornoDoc;

namespace app {

class PlaybackForm {
public:
    enum Control {
        kStep = 1010,         // "Step"
        kTime = 1008,         // "Time (ns)"
        kLastStep = 1286,     // "Last Step"
        kPlayBackward = 1284, // "<"
        kStop = 1281,         // "||"
        kPlayForward = 1285,  // ">"
        kFirst = 1282,        // "|<"
        kStepBack = 1005,     // "-"
        kStepForward = 1003,  // "+"
        kLast = 1283,         // ">|"
    };
    static constexpr unsigned kHelpTopic = 0x10000 + 32811; // Tools > Wave Playback
    enum Mode {
        kStopped = 0,
        kPlayingForward = 1,
        kPlayingBackward = 2,
        kGoToFirst = 3,
        kGoToLast = 4
    };

    // Loads frame n (-1: the object file) into the document's object: 1
    // loaded, 0 not. The default is CDornoDoc::LoadPlaybackFrame; tests give
    // their own.
    using FrameLoader = std::function<int(CDornoDoc& doc, int n)>;

    // ---- The controls as the user sees them -------------------------------
    std::string m_strStep;
    std::string m_strTime; // shown only: the step's time in nanoseconds
    std::string m_strLastStep;

    explicit PlaybackForm(ModelessWindowHost* host = nullptr);
    void SetHost(ModelessWindowHost* host);
    void SetFrameLoader(FrameLoader loader) { m_fnLoadFrame = std::move(loader); }

    // Binds the panel to a document with its time step (seconds) and the
    // last step of its run. An open panel bound to another document first
    // gives that one its object back.
    void Bind(CDornoDoc& doc, float timeStep, int lastStep);
    // Creates the window; the panel is active from then on. 1 when open.
    int Open();
    // E&xit and the close box: the panel stops and the document's object is
    // reloaded from its file when a frame replaced it.
    void OnClose();
    // The bound document closes: the panel goes without reloading anything.
    void CloseForClosingDocument();
    bool IsActive() const { return m_bActive != 0; }
    CDornoDoc* Document() const { return m_pDoc; }

    // ---- Buttons: each takes the typed Step and Last Step first -----------
    void OnPlayBackward(); // "<"
    void OnStop();         // "||"
    void OnPlayForward();  // ">"
    void OnFirst();        // "|<"
    void OnStepBack();     // "-"
    void OnStepForward();  // "+"
    void OnLast();         // ">|"
    // Every 500 ms while active: plays, or goes to the first or last frame.
    void OnTimer();

    // The next (previous) frame that exists after (before) the step, up to
    // the last step (down to 0), where playing stops. 1 when a frame was
    // loaded; otherwise Step and Time go back to the frame shown.
    int StepForward();
    int StepBackward();

    int Step() const { return m_nStep; }
    int Time() const { return m_nTime; }
    int LastStep() const { return m_nLastStep; }
    int GetMode() const { return m_nMode; }

private:
    int ReadControls();
    void ShowControls();
    int LoadFrame(int step);
    int Search(int direction);
    void UpdateTime();
    // Gives the document its own object again; a failed reload leaves no
    // object (the frame must not pass for the model's object).
    void ReloadObject(CDornoDoc& doc);

    ModelessWindowHost* m_pHost;
    FrameLoader m_fnLoadFrame;
    CDornoDoc* m_pDoc = nullptr;
    int m_nStep = 0;
    int m_nTime = 0;
    int m_nLastStep = 1000;
    float m_fTimeStep = 0.0f;
    int m_nMode = kStopped;
    int m_bFirstFramePending = 1;
    int m_bActive = 0;
    int m_nShownStep = -1;     // the step of the frame shown; -1: none yet
    int m_bObjectReplaced = 0; // a frame has replaced the document's object
};

} // namespace app
