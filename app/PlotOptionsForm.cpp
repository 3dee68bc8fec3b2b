/*
 * Edits one plot's curve store in place through a dialog of text fields and check boxes. Load
 * copies the store into the bound members and Store checks them and writes them back, so a button
 * that moves to another curve stores first and loads afterwards. One curve at a time is shown,
 * chosen by m_nCurrent, which Load keeps inside the store's range. Changes to the number of curves
 * are refused while the document runs. OpenPlotOptions picks the store for a view's letter, runs
 * the form and tells the views after OK.
 */
#include "app/PlotOptionsForm.h"

#include "app/WorkingFolders.h"
#include "model/DornoDoc.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace app {

using dialogs::FormResult;

namespace {

// Pairs of description and pattern divided by bars; the double bar ends the list.
constexpr const char* kTextFilter = "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||";

// The form's notes are boxes captioned "Information".
void Inform(const std::string& text) {
    platform::Ui().MessageBox(text, platform::MsgOk | platform::MsgIconInformation, 0,
                              "Information");
}

bool AskYesNo(const std::string& text) {
    return platform::Ui().MessageBox(text, platform::MsgYesNo | platform::MsgIconQuestion, 0) ==
           platform::AnswerYes;
}

// A bound as its combo shows it: the Auto keyword or its value.
std::string BoundText(int isAuto, float value) {
    return isAuto == 1 ? kPlotAuto : dialogs::FormatNumber(value);
}

// The exact keyword sets the Auto flag; any other text is a value (0 when it
// is not a number a float holds).
void StoreBound(const std::string& text, int& isAuto, float& value) {
    // The match is case-sensitive. With Auto the old number stays in the store unchanged.
    if (text == kPlotAuto) {
        isAuto = 1;
        return;
    }
    isAuto = 0;
    double v = 0;
    // The range test comes before the cast because converting a double that a float cannot hold is
    // undefined. A parsed 1e39 is above FLT_MAX (about 3.4e38) and gives 0; a NaN fails the
    // comparison and gives 0 too.
    value = dialogs::ParseNumber(text, v) && std::fabs(v) <= FLT_MAX ? static_cast<float>(v) : 0.0f;
}

} // namespace

// The form keeps references to the store and the document, so both must outlive it.
PlotOptionsForm::PlotOptionsForm(CPlotData& store, CDornoDoc& doc, char kind, unsigned helpCommand)
    : m_chKind(kind), m_nHelpCommand(helpCommand), m_doc(doc), m_store(store) {}

// Ties control numbers to the members that Load fills and Store reads. A new field needs its line
// here and in both of those.
void PlotOptionsForm::BindFields(dialogs::FieldTable& t) {
    t.Text(kPlotMainTitle, m_strMainTitle);
    t.Text(kPlotXTitle, m_strXTitle);
    t.Text(kPlotYTitle, m_strYTitle);
    t.Text(kPlotXMin, m_strXMin);
    t.Text(kPlotXMax, m_strXMax);
    t.Text(kPlotYMin, m_strYMin);
    t.Text(kPlotYMax, m_strYMax);
    t.Text(kPlotXScale, m_strXScale);
    t.Text(kPlotYScale, m_strYScale);
    t.Text(kPlotXTicks, m_strXTicks);
    t.Text(kPlotYTicks, m_strYTicks);
    t.Check(kPlotXGrid, m_bXGrid);
    t.Check(kPlotYGrid, m_bYGrid);
    t.Text(kPlotLegend, m_strLegend);
    t.Check(kPlotDisable, m_bDisable);
}

bool PlotOptionsForm::HasCurves() const {
    // Load, Store and SetAllHidden index m_pHidden, so a count without that array does not
    // qualify.
    return m_store.m_nCount > 0 && m_store.m_pHidden;
}

bool PlotOptionsForm::CurvesMayChange() const {
    return !m_doc.m_bRunning;
}

bool PlotOptionsForm::IsShown(int control) const {
    return control != kPlotInsert || m_chKind == 'r';
}

// Legends and visibility stay editable during a run, while deleting and inserting also need
// CurvesMayChange.
bool PlotOptionsForm::IsEnabled(int control) const {
    switch (control) {
    case kPlotLegend:
    case kPlotDisable:
    case kPlotPrevious:
    case kPlotNext:
    case kPlotDisableAll:
    case kPlotEnableAll:
    case kPlotExport:
        return HasCurves();
    case kPlotDelete:
    case kPlotDeleteAll:
        return HasCurves() && CurvesMayChange();
    case kPlotInsert:
        // HasCurves is not asked, since an empty store can take its first curves this way.
        return CurvesMayChange();
    default:
        return true;
    }
}

void PlotOptionsForm::Load() {
    const CPlotData& p = m_store;
    // The order matters for an empty store. With 3 curves an index of 5 becomes 2; with none it
    // becomes -1 here and the next line lifts it to 0.
    if (m_nCurrent > p.m_nCount - 1) m_nCurrent = p.m_nCount - 1;
    if (m_nCurrent < 0) m_nCurrent = 0;
    if (HasCurves()) {
        m_bDisable = p.m_pHidden[m_nCurrent] == 1 ? 1 : 0;
        // A curve may have no legend string; it shows as empty text.
        m_strLegend = p.m_pLegend[m_nCurrent] ? *p.m_pLegend[m_nCurrent] : std::string();
    } else {
        m_bDisable = 0;
        m_strLegend.clear();
    }
    m_bXGrid = p.m_bXGrid;
    m_bYGrid = p.m_bYGrid;
    m_strXTicks = dialogs::FormatInteger(p.m_nXTicks);
    m_strYTicks = dialogs::FormatInteger(p.m_nYTicks);
    m_strMainTitle = p.m_strMainTitle;
    m_strXTitle = p.m_strXTitle;
    m_strYTitle = p.m_strYTitle;
    m_strXScale = dialogs::FormatNumber(p.m_fXScale);
    m_strYScale = dialogs::FormatNumber(p.m_fYScale);
    m_strXMin = BoundText(p.m_bXMinAuto, p.m_fXMin);
    m_strXMax = BoundText(p.m_bXMaxAuto, p.m_fXMax);
    m_strYMin = BoundText(p.m_bYMinAuto, p.m_fYMin);
    m_strYMax = BoundText(p.m_bYMaxAuto, p.m_fYMax);
}

FormResult PlotOptionsForm::Store() {
    // Checked in the order the dialog exchanges them. A scale divides the
    // tick values, so it must be above 0.
    dialogs::FieldReader r;
    // The numbers are read into locals, so that a refusal further down leaves the store untouched.
    float xScale = 0, yScale = 0;
    int xTicks = 0, yTicks = 0;
    r.Positive(kPlotXScale, m_strXScale, 1e20, xScale);
    r.Positive(kPlotYScale, m_strYScale, 1e20, yScale);
    r.Integer(kPlotYTicks, m_strYTicks, 2, 100, yTicks);
    r.Integer(kPlotXTicks, m_strXTicks, 2, 100, xTicks);
    if (!r.ok()) return r.result();

    CPlotData& p = m_store;
    // The index was last clamped by Load, so it is checked against the count again before it is
    // used for writing.
    if (HasCurves() && m_nCurrent < p.m_nCount) {
        p.m_pHidden[m_nCurrent] = m_bDisable ? 1 : 0;
        p.SetLegend(m_nCurrent, m_strLegend);
    }
    p.m_bXGrid = m_bXGrid ? 1 : 0;
    p.m_bYGrid = m_bYGrid ? 1 : 0;
    p.m_strMainTitle = m_strMainTitle;
    p.m_strXTitle = m_strXTitle;
    p.m_strYTitle = m_strYTitle;
    p.m_fXScale = xScale;
    p.m_fYScale = yScale;
    p.m_nXTicks = xTicks;
    p.m_nYTicks = yTicks;
    // Bounds cannot cause a refusal: text that is neither Auto nor a usable number is stored as 0.
    StoreBound(m_strXMin, p.m_bXMinAuto, p.m_fXMin);
    StoreBound(m_strXMax, p.m_bXMaxAuto, p.m_fXMax);
    StoreBound(m_strYMin, p.m_bYMinAuto, p.m_fYMin);
    StoreBound(m_strYMax, p.m_bYMaxAuto, p.m_fYMax);
    return FormResult::Accept();
}

FormResult PlotOptionsForm::OnButton(int control, dialogs::DialogLauncher&) {
    switch (control) {
    case kPlotPrevious:
        return OnPrevious();
    case kPlotNext:
        return OnNext();
    case kPlotDisableAll:
        return OnDisableAll();
    case kPlotEnableAll:
        return OnEnableAll();
    case kPlotInsert:
        return OnInsert();
    case kPlotDelete:
        return OnDelete();
    case kPlotDeleteAll:
        return OnDeleteAll();
    case kPlotExport:
        return OnExport();
    case kPlotApply:
        return OnApply();
    default:
        return FormResult::Accept();
    }
}

// Stores the fields and updates the views of this plot's kind without waiting for OK. After a
// refusal the views are left alone.
FormResult PlotOptionsForm::OnApply() {
    const FormResult stored = Store();
    if (stored.refused) return stored;
    m_doc.UpdateAllViews(nullptr, m_chKind);
    return stored;
}

// Stores before moving, because Load then overwrites the legend and the disable box with those of
// the new curve. A refused field keeps the user on the current curve.
FormResult PlotOptionsForm::OnPrevious() {
    const FormResult stored = Store();
    if (stored.refused) return stored;
    if (m_nCurrent <= 0)
        Inform("This is the first curve");
    else
        --m_nCurrent;
    Load();
    return stored;
}

FormResult PlotOptionsForm::OnNext() {
    const FormResult stored = Store();
    if (stored.refused) return stored;
    // With an empty store the test is 0 >= -1, so the message appears and the index stays 0.
    if (m_nCurrent >= m_store.m_nCount - 1)
        Inform("This is the last curve");
    else
        ++m_nCurrent;
    Load();
    return stored;
}

// Writes the flags straight into the store, then Load brings the disable box into line. No view is
// told here; that happens with Apply, or in the caller after OK.
FormResult PlotOptionsForm::SetAllHidden(int hidden) {
    if (HasCurves())
        for (int i = 0; i < m_store.m_nCount; ++i) m_store.m_pHidden[i] = hidden;
    Load();
    return FormResult::Accept();
}

FormResult PlotOptionsForm::OnDelete() {
    // Repeats the conditions under which the button is enabled, so m_pLegend is not indexed when
    // there is no curve.
    if (!HasCurves() || !CurvesMayChange()) return FormResult::Accept();
    // Receiver curves are named "L - " or "T - " and the receiver's name.
    const std::string* legend = m_store.m_pLegend[m_nCurrent];
    // Skips the four characters of the prefix: "L - R1" gives "R1". The length test is needed
    // because substr throws when it starts past the end. The name is a copy, so it does not depend
    // on the legend once curves are deleted.
    const std::string name = legend && legend->size() >= 4 ? legend->substr(4) : std::string();
    if (!AskYesNo("Curve \"" + name + "\" will be deleted, continue?")) return FormResult::Accept();
    if (m_store.DeleteReceiverCurves(name)) {
        // The count may now be smaller, so Load must clamp the index before the fields are used
        // again.
        Load();
        m_doc.UpdateAllViews(nullptr, 'r');
    } else {
        Inform("Unable to delete the curves");
    }
    return FormResult::Accept();
}

FormResult PlotOptionsForm::OnDeleteAll() {
    if (!CurvesMayChange()) return FormResult::Accept();
    if (!AskYesNo("All plot data will be deleted, continue?")) return FormResult::Accept();
    m_store.FreeAll();
    // Clears the legend and disable box when no curves remain and brings the index back to 0.
    Load();
    m_doc.UpdateAllViews(nullptr, m_chKind);
    return FormResult::Accept();
}

FormResult PlotOptionsForm::OnInsert() {
    if (m_chKind != 'r' || !CurvesMayChange()) return FormResult::Accept();
    std::error_code error;
    // The overload with an error code reports a failure through it instead of throwing, which lets
    // the message below appear.
    const std::string folder = std::filesystem::current_path(error).string();
    if (error) {
        platform::Ui().MessageBox("Unable to get the current path",
                                  platform::MsgOk | platform::MsgIconInformation, 0);
        return FormResult::Accept();
    }
    platform::FileDialogRequest request;
    request.defaultExt = "txt";
    request.filter = kTextFilter;
    request.initialFolder = folder;
    request.mustExist = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return FormResult::Accept();
    const std::string& path = chosen.front();
    // LoadReceiverOutputFiles passes a receiver's centre in the first three arguments. A file
    // picked by hand comes without a receiver, so zeros stand there and the file's title serves as
    // the name.
    if (m_store.LoadReceiverFile(0, 0, 0, path, platform::FileTitle(path))) {
        Load();
        m_doc.UpdateAllViews(nullptr, 'r');
    } else {
        Inform("Unable to load the curves");
    }
    return FormResult::Accept();
}

// Writes what the store holds, so edits in the fields count once Apply, Previous or Next has
// stored them. A cancelled file dialog changes nothing.
FormResult PlotOptionsForm::OnExport() {
    platform::FileDialogRequest request;
    request.save = true;
    request.overwritePrompt = true;
    request.defaultExt = "txt";
    request.filter = kTextFilter;
    request.initialFolder = WorkingFolders().RecOutputDir;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return FormResult::Accept();
    if (!m_store.Export(chosen.front()))
        platform::Ui().MessageBox(m_store.m_strError,
                                  platform::MsgOk | platform::MsgIconExclamation, 0);
    return FormResult::Accept();
}

// The pointer leads into the document, which keeps ownership; it is valid as long as the document
// is.
CPlotData* PlotStoreOfKind(CDornoDoc& doc, char kind) {
    switch (kind) {
    case 'r':
        return &doc.m_PlotReceiver;
    case 'f':
        return &doc.m_PlotSpectrum;
    case 't':
        return &doc.m_PlotAttenuation;
    case 'p':
        return &doc.m_PlotP;
    default:
        return nullptr;
    }
}

int OpenPlotOptions(CDornoDoc& doc, char kind, dialogs::DialogLauncher& launcher) {
    CPlotData* store = PlotStoreOfKind(doc, kind);
    if (!store) return 0;
    const unsigned help = kind == 'r' ? 32801 : kind == 't' ? 32806 : 32805;
    PlotOptionsForm form(*store, doc, kind, help);
    // A cancelled dialog sends no update from here, but whatever Apply or the curve buttons have
    // already stored remains.
    const int answer = launcher.Run(form);
    if (answer == dialogs::ButtonOk) doc.UpdateAllViews(nullptr, kind == 'r' ? 'a' : kind);
    return answer;
}

} // namespace app
