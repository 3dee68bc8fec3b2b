// The time function dialog ("Time Function Configuration"): the parameters
// and the duration of one time function whose signal type its opener chose,
// a preview of the signal over its duration, and for the waveform types
// (User1, User2, "File<path>") the waveform file and its description.
//
// The opener gives the time function text and the duration in seconds; after OK it takes
// Spec() and Duration() back. The boxes show dialog units: the duration and
// box 3 in microseconds, box 2 in MHz, whatever the type; a box whose label
// is empty is hidden and keeps its parameter as parsed.
#pragma once

#include "dialogs/DialogLauncher.h"
#include "platform/Canvas.h"

#include <string>

class CDornoDoc;

namespace dialogs {

enum TimeFunctionControl : int {
    kTfName = 1100,       // static: the signal name
    kTfDurationLabel,     // "Duration (us)", empty for "Sine Continuous"
    kTfDuration,          // the duration, us
    kTfLabel1,            // labels of the five parameter boxes (kTfLabel1 + i)
    kTfValue1 = 1108,     // the five parameter boxes (kTfValue1 + i)
    kTfFileText = 1113,   // static: the waveform file's path
    kTfPreviewArea,       // the preview window (drawn by DrawPreview)
    kTfChangeFile = 1120, // button "Change &File"
    kTfComment,           // button "&Comment"
    kTfPreview,           // button "&Preview"
};

constexpr int kTimeFunctionBoxes = 5;
// Samples of a preview: 0 to 250, 0.004 of the duration apart.
constexpr int kPreviewSamples = 251;

class TimeFunctionForm : public Form {
public:
    TimeFunctionForm(CDornoDoc& doc, std::string spec, float duration);

    int DialogId() const override { return 151; }
    std::string Title() const override { return "Time Function Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32824; }
    void BindFields(FieldTable& table) override;
    // The time function text onto the boxes; for the waveform types the file's path and
    // description (a user waveform is read now, a "File" waveform into the
    // document's cache).
    void OnInit() override;
    FormResult OnOk() override { return SaveExchange(); }
    FormResult OnButton(int control, DialogLauncher& launcher) override;
    // The Cancel button is not shown (Escape still cancels); a box without a
    // label is hidden, and so is the duration of "Sine Continuous"; the file
    // controls only for the waveform types.
    bool IsShown(int control) const override;

    // The labels of the five boxes for a signal name; a name that is no
    // signal type becomes "None" (no labels).
    static void ParameterLabels(std::string& name, std::string labels[kTimeFunctionBoxes]);
    // x with exactly `decimals` decimals, rounded half up: 1 -> "1.00",
    // -3 -> "-3.00", 0.05 -> "0.05", 0.125 -> "0.13".
    static std::string FormatNumber(double x, int decimals);

    // The time function text's parameters onto the boxes.
    void LoadExchange();
    // The boxes into the time function text: the name and as many values as the time function text
    // had or as boxes are labelled, whichever is more. A refusal stores nothing.
    FormResult SaveExchange();
    // Saves, then evaluates the 251 samples of the preview ("Preview is
    // disabled." while a user waveform could not be read). A "File"
    // waveform that cannot be read is reported once, at the first sample.
    FormResult Preview();
    // A new waveform file for User1, User2 or "File": the model's user file
    // path (marking the model modified), or the path inside the time function text.
    FormResult ChangeFile();
    void ShowComment() const;

    // The last preview into the canvas's device rectangle (white until a
    // preview was made): the mid line, the axis with its ticks and scale
    // labels in 6-point DejaVu Sans, the samples as one red polyline.
    void DrawPreview(platform::Canvas& canvas) const;
    bool HasPreview() const { return m_bHasPreview; }
    // The preview's samples and its scale (1, or the amplitude rounded up).
    const float* PreviewValues() const { return m_fPreview; }
    int PreviewScale() const { return m_nScale; }

    // The result after OK: the time function text and the duration in seconds.
    const std::string& Spec() const { return m_strSpec; }
    float Duration() const { return m_fDuration; }
    const std::string& Comment() const { return m_strComment; }
    bool PreviewDisabled() const { return m_bPreviewDisabled; }

    // What the controls show.
    std::string m_strName;
    std::string m_strDurationLabel;
    std::string m_strDuration;
    std::string m_strLabel[kTimeFunctionBoxes];
    std::string m_strValue[kTimeFunctionBoxes];
    std::string m_strFileText;

private:
    bool IsWaveformType() const;
    bool IsFileType() const;
    // The time function text's parameters and the labels, without touching the boxes.
    void ParseSpec();

    CDornoDoc& m_doc;
    std::string m_strSpec;
    float m_fDuration; // seconds
    int m_nCount = 0;
    double m_dParams[kTimeFunctionBoxes] = {};
    std::string m_strComment;
    bool m_bPreviewDisabled = false;

    bool m_bHasPreview = false;
    float m_fPreview[kPreviewSamples] = {};
    int m_nScale = 1;
};

// Why a waveform path cannot be stored, or empty when it can. Inside a spec
// ("File<path>,n,...") a ',', '<' or '>' would cut it; a line break would
// break the model file's line in any path.
std::string WaveformPathProblem(const std::string& path, bool insideSpec);

// The file-open dialog of a waveform file (.wtf) in the source waveform
// folder; false when cancelled.
bool ChooseWaveformFile(std::string& path);

// The time function dialog on a spec and its duration (seconds); on OK both
// take the dialog's. Returns the dialog's answer.
int RunTimeFunctionDialog(CDornoDoc& doc, DialogLauncher& launcher, std::string& spec,
                          float& duration);

} // namespace dialogs
