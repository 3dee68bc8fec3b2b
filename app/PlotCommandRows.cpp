// The plot commands of this layer: Tools > Receiver Plot (app/ReceiverPlot.h)
// and File > Run Multi Jobs without a document (app/RunMultiJobs.h). Their
// dialogs open through the program's launcher.
#include "app/CommandTable.h"
#include "app/ReceiverPlot.h"
#include "app/RunMultiJobs.h"
#include "app/WorkingFolders.h"
#include "dialogs/DialogLauncher.h"
#include "platform/Paths.h"

namespace app {

namespace {

const CommandAttachment kReceiverPlot(32801, Route::View, [](CommandContext& c) {
    OnReceiverPlot(*c.doc, dialogs::ProgramLauncher());
});
const CommandAttachment
    kRunMultiJobs(cmd::RunMultiJobsNoDoc, Route::Application, [](CommandContext&) {
        OnRunMultiJobs(dialogs::ProgramLauncher(), platform::BaseFolder(),
                       WorkingFolders().ModelDir);
    });

} // namespace

} // namespace app
