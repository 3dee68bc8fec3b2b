/*
 * Keeps the launcher that commands open their dialogs through, with a cancelling one as fallback,
 * so ProgramLauncher has an object to return even before one is installed.
 */
#include "dialogs/DialogLauncher.h"

namespace dialogs {
namespace {

class CancellingLauncher : public DialogLauncher {
protected:
    int Session(Form&) override { return ButtonCancel; }
};

CancellingLauncher g_cancelling;
DialogLauncher* g_launcher = nullptr;

} // namespace

DialogLauncher& ProgramLauncher() {
    return g_launcher ? *g_launcher : g_cancelling;
}

void SetProgramLauncher(DialogLauncher* launcher) {
    g_launcher = launcher;
}

} // namespace dialogs
