// File > Run Multi Jobs: the jobs collected in the batch job dialog run one
// after another in one document with a model view, every message of the
// runs going to wave.log in the base folder.
#pragma once

#include <string>

namespace dialogs {
class DialogLauncher;
}

namespace app {

// Shows the batch job dialog (its file dialogs start in modelFolder); when
// it ends with Run and holds a job, asks to go ahead, opens the log
// (appending), runs the jobs (a user's stop before the last job asks
// whether to go on) and closes the document again, then offers to open the
// log in the text editor. Returns the jobs' worst status (BatchStatus), or
// -1 when nothing ran.
int OnRunMultiJobs(dialogs::DialogLauncher& launcher, const std::string& baseFolder,
                   const std::string& modelFolder);

} // namespace app
