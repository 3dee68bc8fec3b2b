// The view's own commands: the Show commands, Zoom Custom, Contrast
// Enhance, the Geometry pop-up of the wave toolbar, Run Multi Jobs with a
// document open, Dump Displacements during a run, and printing. Each
// handler tests its guard first and returns silently when it fails (the
// update rule normally disables the item already).
#include "app/CommandTable.h"
#include "app/UpdateRules.h"
#include "app/ZoomForm.h"
#include "dialogs/DialogLauncher.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

namespace app {

namespace {

// The display kind a Show command sets; Show Model and Show All act during
// a run too, the others are guarded.
struct ShowKind {
    const char* kind;
    bool guarded;
};

const ViewCommandRows<ShowKind> kShow(
    {
        {32791, {"", false}},
        {32790, {"MaterialProperties", true}},
        {32789, {"BoundaryConditions", true}},
        {32799, {"Sources", true}},
        {32807, {"Receivers", true}},
        {32860, {"ElectrodePairs", true}},
        {32861, {"Electrodes", true}},
        {32800, {"All", false}},
    },
    [](CommandContext& c, ShowKind show) {
        CDornoDoc& d = *c.doc;
        if (show.guarded && (d.m_bRunning || d.IsObjectEmpty())) return;
        d.m_strDisplayKind = show.kind;
        d.ShowCurrentSlice();
    });

void OnZoomCustom(CommandContext& c) {
    if (!c.viewState) return;
    ZoomForm form(c.viewState->zoom);
    if (dialogs::ProgramLauncher().Run(form) != dialogs::ButtonOk) return;
    // Every view of the document takes it at its next update.
    c.viewState->zoom = form.Zoom();
    c.doc->m_fZoom = form.Zoom();
    c.doc->UpdateAllViews(nullptr, 'a');
}

void OnContrastEnhance(CommandContext& c) {
    // The gray mapping of the wave field changes from the next refresh on.
    c.doc->m_bContrastEnhance = c.doc->m_bContrastEnhance ? 0 : 1;
}

void OnGeometrySetup(CommandContext& c) {
    if (c.doc->m_bRunning || !c.host) return;
    const platform::Rect bar = c.host->WaveToolBarRect();
    c.host->PopupMenu(c.view, kMenuContext, 2, {bar.left, bar.top});
}

void OnRunMultiJobsWithDocument(CommandContext& c) {
    platform::Ui().MessageBox(
        "To run multi jobs, please close all opened documents then try again.",
        platform::MsgIconInformation, 0);
}

void OnDumpDisplacements(CommandContext& c) {
    CDornoDoc& d = *c.doc;
    if (!DumpRule(d)) return;
    char text[128];
    std::snprintf(text, sizeof text, "Save displacements of step %d to a file, continue?",
                  d.m_nStep);
    if (d.ReportMessage(text, platform::MsgYesNo | platform::MsgIconQuestion) !=
        platform::AnswerYes)
        return;
    d.m_bDumpBinary = d.ReportMessage("Save displacements in binary format?\n\n"
                                      "Press F1 for more information.",
                                      platform::MsgYesNo | platform::MsgIconQuestion,
                                      0x10000 + 32844) == platform::AnswerYes
                          ? 1
                          : 0;
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "frm";
    request.filter = "Disp. Files (*.frm)|*.frm|All Files (*.*)|*.*||";
    request.initialFolder = CDornoDoc::GetDumpFrameDir();
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    // The run loop writes it at its next step.
    if (platform::Ui().ChooseFile(request, chosen) && !chosen.empty())
        d.m_strDumpFile = chosen.front();
}

void Print(CommandContext& c, CommandHost::PrintMode mode) {
    if (c.host) c.host->PrintView(c.view, mode);
}

const CommandAttachment kZoomCustom(cmd::ZoomCustom, Route::View, OnZoomCustom);
const CommandAttachment kContrast(32803, Route::View, OnContrastEnhance);
const CommandAttachment kGeometrySetup(cmd::GeometrySetup, Route::View, OnGeometrySetup);
const CommandAttachment kRunMultiJobs(cmd::RunMultiJobs, Route::View, OnRunMultiJobsWithDocument);
const CommandAttachment kDump(32844, Route::View, OnDumpDisplacements);
const CommandAttachment kPrint(cmd::FilePrint, Route::View,
                               [](CommandContext& c) { Print(c, CommandHost::PrintMode::Dialog); });
const CommandAttachment kPrintDirect(cmd::FilePrintDirect, Route::View, [](CommandContext& c) {
    Print(c, CommandHost::PrintMode::Direct);
});
const CommandAttachment kPrintPreview(cmd::FilePrintPreview, Route::View, [](CommandContext& c) {
    Print(c, CommandHost::PrintMode::Preview);
});

} // namespace

} // namespace app
