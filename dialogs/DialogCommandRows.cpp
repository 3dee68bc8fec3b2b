// The Wave menu's model dialogs and Tools > Comment, attached to the view's
// command rows. Each dialog function tests its guard, creates the item list
// when there is none, shows the item kind on the slice and opens its dialog
// through the program's launcher (dialogs/DialogLauncher.h).
#include "app/CommandTable.h"
#include "app/WorkingFolders.h"
#include "dialogs/BoundaryConditionForm.h"
#include "dialogs/CommentForm.h"
#include "dialogs/ElectrodeForms.h"
#include "dialogs/JobParametersForm.h"
#include "dialogs/MaterialPropertyForm.h"
#include "dialogs/ReceiverForm.h"
#include "dialogs/SourceForm.h"

namespace dialogs {

namespace {

using app::CommandAttachment;
using app::CommandContext;
using app::Route;

const CommandAttachment kMaterial(32778, Route::View, [](CommandContext& c) {
    RunMaterialPropertyDialog(*c.doc, ProgramLauncher());
});
const CommandAttachment kBoundaryCondition(32782, Route::View, [](CommandContext& c) {
    RunBoundaryConditionDialog(*c.doc, ProgramLauncher());
});
const CommandAttachment kSource(32798, Route::View, [](CommandContext& c) {
    RunSourceDialog(*c.doc, ProgramLauncher());
});
const CommandAttachment kReceiver(32797, Route::View, [](CommandContext& c) {
    RunReceiverDialog(*c.doc, ProgramLauncher(), app::WorkingFolders().RecOutputDir);
});
const CommandAttachment kElectrodePair(32858, Route::View, [](CommandContext& c) {
    RunElectrodePairDialog(*c.doc, ProgramLauncher());
});
const CommandAttachment kElectrode(32859, Route::View, [](CommandContext& c) {
    RunElectrodeDialog(*c.doc, ProgramLauncher(), app::WorkingFolders().RecOutputDir);
});
const CommandAttachment kJobParameters(32788, Route::View, [](CommandContext& c) {
    RunJobParametersDialog(*c.doc, ProgramLauncher());
});
const CommandAttachment kComment(32814, Route::View, [](CommandContext& c) {
    RunCommentDialog(*c.doc, ProgramLauncher());
});

} // namespace

} // namespace dialogs
