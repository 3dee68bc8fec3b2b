// The view's model commands that come with the desktop shell: Check Model,
// Run, Restart Model and Set Directories; and the document's PCX Export.
#include "app/CommandTable.h"
#include "app/PathForm.h"
#include "app/UpdateRules.h"
#include "app/WorkingFolders.h"
#include "engine/RunDialogs.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

namespace app {

namespace {

bool PlaybackActive(const CommandContext& c) {
    return c.app && c.app->playbackActive;
}

void OnCheckModel(CommandContext& c) {
    CDornoDoc& d = *c.doc;
    if (!IsIdle(d) || d.IsObjectEmpty()) return;
    std::string warning;
    if (!d.CheckRigidBodyMotion()) warning = d.m_strMessage;
    d.m_strMessage.clear();
    if (!d.CheckModel(1)) {
        d.ReportMessage(d.m_strMessage, platform::MsgIconExclamation);
        d.m_strMessage.clear();
        return;
    }
    d.m_strMessage.clear();
    d.CheckMemory(0);
    const std::string memory = d.m_strMessage;
    d.m_strMessage.clear();
    if (c.host) c.host->ShowModelData(run_dialogs::FillModelData(d, memory, warning));
}

void OnRun(CommandContext& c, int restart) {
    CDornoDoc& d = *c.doc;
    if (!RunRule(d, PlaybackActive(c), c.app && c.app->anyDocumentRunning)) return;
    // The Process Monitor stands over this view, for a restart too: the
    // view of the run before may have closed since.
    d.m_pRunView = c.view;
    if (!d.Run(restart) && !d.m_strMessage.empty()) {
        d.ReportMessage(d.m_strMessage, platform::MsgIconExclamation);
        d.m_strMessage.clear();
    }
}

void OnSetDirectories(CommandContext& c) {
    if (!c.host) return;
    PathForm form;
    form.Load(WorkingFolders());
    if (c.host->EditDirectories(form)) form.Apply(DirectorySettingsPath());
}

const CommandAttachment kCheckModel(cmd::CheckModel, Route::View, OnCheckModel);
const CommandAttachment kRun(cmd::Run, Route::View, [](CommandContext& c) { OnRun(c, 0); });
const CommandAttachment kRestart(cmd::RestartModel, Route::View,
                                 [](CommandContext& c) { OnRun(c, 1); });
const CommandAttachment kSetDirectories(cmd::SetDirectories, Route::View, OnSetDirectories);
const CommandAttachment kPcxExport(cmd::PcxExport, Route::Document,
                                   [](CommandContext& c) { c.doc->OnToolsPcxExport(); });

} // namespace

} // namespace app
