/*
 * Edits one time function: its duration, up to three parameters and, for waveform types, the file
 * behind it, with a sampled preview. The spec text is the master copy: ParseSpec splits it into
 * name, count and parameters, LoadExchange fills the boxes from those, and SaveExchange writes the
 * boxes back and rebuilds the text. Preview saves first and then samples the rebuilt text, and
 * DrawPreview only draws the stored samples. The labels also decide visibility, an empty label
 * hiding its box.
 */
#include "dialogs/TimeFunctionForm.h"

#include "model/DornoDoc.h"
#include "model/TimeFunction.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace dialogs {

namespace {

// A parameter or duration as a box shows it: six significant digits of the
// float it is held as (the time function text keeps single-precision values).
std::string Shown(double value) {
    return FormatG(static_cast<float>(value));
}

// Box 2 is shown in MHz, box 3 in us, whatever the type.
double ToDialogUnits(int box, double value) {
    // The index counts from 0, so 1 is the second box: 5e6 Hz is shown as 5, and 2e-6 s in the
    // third box as 2.
    if (box == 1) return value * 1e-6;
    if (box == 2) return value * 1e6;
    return value;
}

double FromDialogUnits(int box, double value) {
    if (box == 1) return value * 1e6;
    // 1e6 is exact in a double and 1e-6 is not, so the division avoids a second rounding error.
    if (box == 2) return value / 1e6;
    return value;
}

// Halves go up: 2.5 gives 3 and -2.5 gives -2.
int Rounded(double a) {
    const double r = std::floor(a + 0.5);
    // The negated comparison is also true for NaN, which therefore gives INT_MIN. Both limits are
    // tested before the cast because converting an out-of-range double to int is undefined.
    if (!(r > INT_MIN)) return INT_MIN;
    if (!(r < INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

} // namespace

TimeFunctionForm::TimeFunctionForm(CDornoDoc& doc, std::string spec, float duration)
    : m_doc(doc), m_strSpec(std::move(spec)), m_fDuration(duration) {}

// The name is both input and output: one that matches no type is replaced by "None". An empty
// label marks a parameter that the type does not use.
void TimeFunctionForm::ParameterLabels(std::string& name, std::string labels[kTimeFunctionBoxes]) {
    static const struct {
        const char* names[4];
        const char* labels[3];
    } table[] = {
        {{"Fixed", "None", "Zero"}, {"", "", ""}},
        {{"Sine Continuous", "Sine Pulse", "Sine Sine Pulse", "Sine Cosine Pulse"},
         {"Amplitude", "Freq. (MHz)", ""}},
        {{"Sine Gaussian Pulse", "Sine Exponential Pulse"}, {"Amplitude", "Freq. (MHz)", "a (us)"}},
        {{"Square Pulse"}, {"Amplitude", "", "Width (us)"}},
        {{"Gaussian Pulse"}, {"Amplitude", "", "a (us)"}},
        {{"User1", "User2"}, {"Amplitude", "", ""}},
    };
    for (int i = 0; i < kTimeFunctionBoxes; ++i) labels[i].clear();
    std::string path;
    // A file name carries its path and can equal no entry of the table, so it is handled before
    // the search.
    if (SignalFilePathOf(name, path)) {
        labels[0] = "Amplitude";
        return;
    }
    // Rows with fewer than four names are padded with null pointers, which must be skipped before
    // the comparison.
    for (const auto& row : table)
        for (const char* n : row.names)
            if (n && name == n) {
                for (int i = 0; i < 3; ++i) labels[i] = row.labels[i];
                return;
            }
    name = "None";
}

// The number is rounded as a scaled integer and the point is put in afterwards: 2.5 with two
// decimals becomes 250 and then "2.50".
std::string TimeFunctionForm::FormatNumber(double x, int decimals) {
    decimals = std::clamp(decimals, 0, 9);
    if (!std::isfinite(x)) return x != x ? "nan" : (x < 0 ? "-inf" : "inf");
    // Rounding works on the magnitude, so halves move away from zero: -0.125 with two decimals
    // scales to 12.5, rounds to 13 and gives "-0.13".
    const double scaled = std::floor(std::fabs(x) * std::pow(10.0, decimals) + 0.5);
    std::string digits;
    if (scaled < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", scaled);
        digits = buf;
    } else {
        // Beyond the integers a double holds exactly: the plain rounding.
        char buf[400];
        // The largest double has 309 digits before the point; with nine decimals, the point and
        // the terminator that still fits the buffer.
        std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(x));
        return (x < 0 ? "-" : "") + std::string(buf);
    }
    if (decimals > 0) {
        // Too few digits are padded with zeros: 0.05 with two decimals has the digits "5" and
        // becomes "0.05".
        if (static_cast<int>(digits.size()) <= decimals)
            digits = "0." + std::string(decimals - digits.size(), '0') + digits;
        else
            digits.insert(digits.size() - decimals, ".");
    }
    // A value that rounds to zero carries no sign.
    return (x < 0 && scaled > 0 ? "-" : "") + digits;
}

void TimeFunctionForm::BindFields(FieldTable& t) {
    t.Label(kTfName, m_strName);
    t.Label(kTfDurationLabel, m_strDurationLabel);
    t.Text(kTfDuration, m_strDuration);
    for (int i = 0; i < kTimeFunctionBoxes; ++i) {
        // The label and value ids must each run consecutively, which the range tests in IsShown
        // rely on as well.
        t.Label(kTfLabel1 + i, m_strLabel[i]);
        t.Text(kTfValue1 + i, m_strValue[i]);
    }
    t.Label(kTfFileText, m_strFileText);
}

bool TimeFunctionForm::IsShown(int control) const {
    if (control == ButtonCancel) return false;
    if (control == kTfDuration || control == kTfDurationLabel) return !m_strDurationLabel.empty();
    if (control >= kTfLabel1 && control < kTfLabel1 + kTimeFunctionBoxes)
        return !m_strLabel[control - kTfLabel1].empty();
    // A value box is shown exactly when its label has text, and SaveExchange skips a box by the
    // same test.
    if (control >= kTfValue1 && control < kTfValue1 + kTimeFunctionBoxes)
        return !m_strLabel[control - kTfValue1].empty();
    if (control == kTfChangeFile || control == kTfComment || control == kTfFileText)
        return IsWaveformType();
    return true;
}

bool TimeFunctionForm::IsFileType() const {
    std::string path;
    return SignalFilePathOf(m_strName, path);
}

bool TimeFunctionForm::IsWaveformType() const {
    return m_strName == "User1" || m_strName == "User2" || IsFileType();
}

void TimeFunctionForm::ParseSpec() {
    m_strName = m_strSpec;
    // The call reduces m_strName from the whole spec to the name, which the labels are then chosen
    // by.
    CDornoDoc::ParseTimeFunctionSpec(m_strName, m_nCount, m_dParams, m_fDuration);
    ParameterLabels(m_strName, m_strLabel);
    // A continuous signal has no duration to edit; the empty label hides the duration box too.
    m_strDurationLabel = m_strName == "Sine Continuous" ? "" : "Duration (us)";
}

void TimeFunctionForm::LoadExchange() {
    ParseSpec();
    for (int i = 0; i < kTimeFunctionBoxes; ++i)
        m_strValue[i] = Shown(ToDialogUnits(i, m_dParams[i]));
    m_strDuration = Shown(m_fDuration * 1e6);
}

// The boxes are read into locals and committed only when all are accepted, so a refusal leaves the
// parameters, the duration and the spec unchanged.
FormResult TimeFunctionForm::SaveExchange() {
    FieldReader reader;
    float durationUs = static_cast<float>(m_fDuration * 1e6);
    if (IsShown(kTfDuration)) reader.Number(kTfDuration, m_strDuration, 0, 1e9, durationUs);
    double params[kTimeFunctionBoxes];
    std::copy(m_dParams, m_dParams + kTimeFunctionBoxes, params);
    int labelled = 0;
    for (int i = 0; i < kTimeFunctionBoxes; ++i) {
        if (m_strLabel[i].empty()) continue; // hidden: the parameter as parsed
        // This ends as the position of the last labelled box, not the number of them. "Gaussian
        // Pulse" labels boxes 1 and 3, so it becomes 3 and the hidden second parameter stays in
        // the list as parsed.
        labelled = i + 1;
        float value = 0;
        if (reader.Number(kTfValue1 + i, m_strValue[i], value))
            params[i] = FromDialogUnits(i, value);
    }
    if (!reader.ok()) return reader.result();

    // A hidden duration is left alone, which spares it the rounding of a trip through microseconds
    // in single precision.
    if (IsShown(kTfDuration)) m_fDuration = static_cast<float>(durationUs / 1e6);
    std::copy(params, params + kTimeFunctionBoxes, m_dParams);
    // A value typed into a labelled box beyond the parsed list is kept.
    m_nCount = std::max(m_nCount, labelled);
    // The text is rebuilt from the name, so a type that the labels replaced by "None" is written
    // that way.
    m_strSpec = m_strName;
    CDornoDoc::AppendTimeFunctionParams(m_strSpec, m_nCount, m_dParams);
    return FormResult::Accept();
}

void TimeFunctionForm::OnInit() {
    LoadExchange();
    m_bPreviewDisabled = false;
    m_bHasPreview = false;
    m_strComment.clear();
    m_strFileText.clear();
    if (!IsWaveformType()) return;
    if (IsFileType()) {
        SignalFilePathOf(m_strName, m_strFileText);
        // One evaluation past the first samples reads the file into the
        // emptied cache without reporting a failure; its description is the
        // comment.
        m_doc.FreeSignalFileCache();
        m_doc.EvaluateTimeFunction(4, m_fDuration * 0.004f, 0.0f, m_fDuration, m_strSpec);
        m_strComment = m_doc.m_SignalFiles.m_strDescription;
        return;
    }
    short type = 0;
    std::string path;
    // A user file that fails to load only disables the preview; its path and the model's
    // description are still shown.
    if (!m_doc.LoadUserTimeFunction(type, m_strName, path)) m_bPreviewDisabled = true;
    m_strFileText = path;
    m_strComment = (m_strName == "User1" ? m_doc.m_User1 : m_doc.m_User2).m_strDescription;
}

FormResult TimeFunctionForm::OnButton(int control, DialogLauncher&) {
    switch (control) {
    case kTfPreview:
        return Preview();
    case kTfChangeFile:
        return ChangeFile();
    case kTfComment:
        ShowComment();
        return FormResult::Accept();
    default:
        return FormResult::Accept();
    }
}

FormResult TimeFunctionForm::Preview() {
    if (m_bPreviewDisabled) {
        platform::Ui().MessageBox("Preview is disabled.", platform::MsgOk, 0, "Information");
        return FormResult::Accept();
    }
    // The typed values are saved first, so the curve matches the boxes, and a refused value ends
    // the preview before any sample changes.
    const FormResult saved = SaveExchange();
    if (saved.refused) return saved;
    // The step is 1/250 of the duration. DrawPreview uses the same 0.004 for the horizontal
    // position, so the two must change together.
    const float dt = m_fDuration * 0.004f;
    for (int i = 0; i < kPreviewSamples; ++i)
        m_fPreview[i] = m_doc.EvaluateTimeFunction(i, dt, 0.0f, m_fDuration, m_strSpec);
    const double amplitude = std::fabs(m_dParams[0]);
    // The scale is a whole number of at least 1, because DrawPreview divides by it. An amplitude
    // of 2.5 gives 3, 2 stays 2 and 0.3 gives 1; the cap at 2e9 keeps the cast within int.
    m_nScale = amplitude > 1 ? static_cast<int>(std::min(amplitude + 0.99, 2e9)) : 1;
    m_bHasPreview = true;
    return FormResult::Accept();
}

FormResult TimeFunctionForm::ChangeFile() {
    if (!IsWaveformType()) return FormResult::Accept();
    // The values typed so far stay: the time function text takes them before the file.
    const FormResult saved = SaveExchange();
    if (saved.refused) return saved;
    std::string path;
    if (!ChooseWaveformFile(path)) return FormResult::Accept();
    const bool file = IsFileType();
    // A waveform path becomes part of the spec and must meet stricter rules than a user file's
    // path, which the document keeps separately.
    const std::string problem = WaveformPathProblem(path, file);
    if (!problem.empty()) return FormResult::Refuse(problem, 0);

    if (!file) {
        std::string& userFile = m_strName == "User1" ? m_doc.m_strUserFile1 : m_doc.m_strUserFile2;
        // The path is the model's: it is saved with it.
        if (userFile != path) {
            userFile = path;
            m_doc.SetModifiedFlag(true);
        }
        // The flag is lifted before the load and the preview, since Preview does nothing but show
        // a message while it is set.
        m_bPreviewDisabled = false;
        short type = 0;
        std::string used;
        if (!m_doc.LoadUserTimeFunction(type, m_strName, used)) {
            m_bPreviewDisabled = true;
            m_bHasPreview = false;
            return FormResult::Accept();
        }
        m_strComment = (type == 1 ? m_doc.m_User1 : m_doc.m_User2).m_strDescription;
        Preview();
        m_strFileText = path;
        LoadExchange();
        return FormResult::Accept();
    }

    // The path inside the name and the time function text; the parameter list stays.
    const std::size_t comma = m_strSpec.find(',');
    const std::string list = comma == std::string::npos ? "" : m_strSpec.substr(comma);
    m_strSpec = "File<" + path + ">" + list;
    m_strFileText = path;
    // The reload must come before the preview: Preview saves, and that save rebuilds the spec from
    // m_strName, which until now holds the old path.
    LoadExchange();
    // Emptying the cache makes the preview's evaluations read the chosen file, and the description
    // is therefore fetched only after them.
    m_doc.FreeSignalFileCache();
    Preview();
    m_strComment = m_doc.m_SignalFiles.m_strDescription;
    return FormResult::Accept();
}

void TimeFunctionForm::ShowComment() const {
    platform::Ui().MessageBox(m_strComment.empty() ? "No comment in this file." : m_strComment,
                              platform::MsgOk, 0, "Kelvane");
}

void TimeFunctionForm::DrawPreview(platform::Canvas& canvas) const {
    platform::CanvasStateSaver saver(canvas);
    const platform::Rect area = canvas.DeviceRect();
    const int W = area.Width(), H = area.Height();
    canvas.FillRect({0, 0, W, H}, {255, 255, 255});
    if (!m_bHasPreview) return;
    // Two pixels of the height are left out. For a height of 102, h is 100, the zero line lies at
    // 50 and the lower tick at 99.
    const double h = H - 2;
    const int mid = Rounded(h / 2);
    const int bottom = static_cast<int>(h);
    canvas.SetPen(platform::Pen{});
    canvas.Line(0, mid, W, mid);
    canvas.Line(0, 0, 0, Rounded(h));
    canvas.Line(0, 0, 10, 0);
    canvas.Line(0, bottom - 1, 10, bottom - 1);

    platform::Font font;
    font.family = "DejaVu Sans";
    // Six points in pixels: at 96 dots per inch this gives 8.
    font.pixelSize = Rounded(6.0 * canvas.DotsPerInchY() / 72.0);
    canvas.SetFont(font);
    canvas.TextOut(10, 1, FormatNumber(m_nScale, 2));
    canvas.TextOut(10, bottom - 12, FormatNumber(-m_nScale, 2));

    platform::Point points[kPreviewSamples];
    for (int i = 0; i < kPreviewSamples; ++i) {
        // An infinite or NaN sample is drawn on the zero line, so one bad value does not throw the
        // curve off the area.
        const double v = std::isfinite(m_fPreview[i]) ? m_fPreview[i] : 0.0;
        // Sample 250 would fall on the right edge. Vertically, +m_nScale maps to 0, zero to h / 2
        // and -m_nScale to h; with h of 100 and a scale of 1, a sample of 0.5 lies at 25.
        points[i] = {Rounded(0.004 * i * W), Rounded((1 - v / m_nScale) * h / 2)};
    }
    canvas.SetPen(platform::Pen{{255, 0, 0}, 1, platform::PenStyle::Solid});
    canvas.Polyline(points, kPreviewSamples);
}

bool ChooseWaveformFile(std::string& path) {
    platform::FileDialogRequest request;
    request.defaultExt = "wtf";
    request.filter = "Waveform Files (*.wtf)|*.wtf|All Files (*.*)|*.*||";
    request.initialFolder = GetSrcWaveformDir();
    request.mustExist = true;
    std::vector<std::string> chosen;
    // On false the caller's path is untouched, whether the dialog was cancelled or returned no
    // name.
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return false;
    path = chosen.front();
    return true;
}

// An empty result means that the path can be used. Inside a spec the comma and the angle brackets
// are separators, so a path holding one could not be read back.
std::string WaveformPathProblem(const std::string& path, bool insideSpec) {
    const char* bad = insideSpec ? ",<>\r\n" : "\r\n";
    if (path.find_first_of(bad) == std::string::npos) return {};
    std::string shown = path;
    // Line breaks are shown as spaces to keep the message on one line.
    std::replace(shown.begin(), shown.end(), '\n', ' ');
    std::replace(shown.begin(), shown.end(), '\r', ' ');
    return std::string("The file name '") + shown + "' cannot be used: " +
           (insideSpec ? "a waveform file's name must not contain ',', '<', '>' or a line break."
                       : "a user file's name must not contain a line break.");
}

int RunTimeFunctionDialog(CDornoDoc& doc, DialogLauncher& launcher, std::string& spec,
                          float& duration) {
    TimeFunctionForm form(doc, spec, duration);
    const int answer = launcher.Run(form);
    // The caller's spec and duration change only on OK. A user file chosen in the dialog has
    // already gone into the document and stays there whatever the answer.
    if (answer == ButtonOk) {
        spec = form.Spec();
        duration = form.Duration();
    }
    return answer;
}

} // namespace dialogs
