// kelvane: `kelvane -r MODEL.kvl` runs a model as a batch job with its
// messages logged to wave.log in the base folder and exits, with no display
// and before any Qt object exists; without -r the program is the desktop
// (in a build with it).
#include "app/BatchRunner.h"
#include "app/CommandLine.h"
#include "app/DirectorySettings.h"
#include "platform/Paths.h"
#include "tools/HeaderView.h"

#ifdef KELVANE_HAVE_DESKTOP
#include "app/qt/DesktopApp.h"
#endif

#include <clocale>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The caller picks the stream: requested help goes to standard output, while usage errors go to
// standard error and leave standard output empty.
void PrintUsage(std::FILE* out) {
    std::fputs("usage: kelvane [MODEL.kvl]     start the desktop (on a model)\n"
               "       kelvane -r MODEL.kvl   run a model as a batch job and exit\n"
               "       kelvane -r JOBS.kvj    run the models of a batch job list\n"
               "Any switch beginning with r or R selects the batch run. Messages go to\n"
               "wave.log in the base folder (KELVANE_BASE, or the parent of the\n"
               "executable's folder); progress goes to standard error. Ctrl-C stops the\n"
               "run and writes a restart file next to the model.\n"
               "Exit status: 0 ran to the end, 1 usage, 2 wave.log cannot be opened,\n"
               "3 model cannot be opened or was skipped, 4 check, preparation or a step\n"
               "failed, 130 stopped by SIGINT or SIGTERM.\n",
               out);
}

// readlink writes no terminating zero, so the string is built from the returned count n. When the
// link cannot be read, the name "kelvane" in the platform's executable folder stands in.
std::string ExecutablePath() {
    std::vector<char> buf(4096);
    const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return platform::ExecutableFolder() + "/kelvane";
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

// Returns an empty string when getcwd fails, for instance because the folder was removed.
std::string CurrentFolder() {
    std::vector<char> buf(4096);
    if (!getcwd(buf.data(), buf.size())) return std::string();
    return buf.data();
}

} // namespace

int main(int argc, char** argv) {
    const app::CommandLine line = app::ParseCommandLine(argc, argv);
    // Help and version are answered before the mode is chosen, so they work without a model and in
    // a build without the desktop.
    if (line.help) {
        PrintUsage(stdout);
        return app::BatchRanToEnd;
    }
    if (line.version) {
        std::puts("kelvane 4.30");
        return app::BatchRanToEnd;
    }
    if (!line.batchRun) {
#ifdef KELVANE_HAVE_DESKTOP
        // The current folder is taken here, before start-up moves to ModelDir, so it is still the
        // one the user typed the command in.
        const int status = app_qt::RunDesktop(argc, argv, line, ExecutablePath(), CurrentFolder());
        RemoveHeaderViewCopy(); // the import dialogs' header view lasts until exit
        return status;
#else
        std::fputs("kelvane: this build runs models headless only; give -r MODEL\n", stderr);
        PrintUsage(stderr);
        return app::BatchUsage;
#endif
    }
    // A batch switch without a file ends as a usage error before any folder is looked up.
    if (line.modelFile.empty()) {
        std::fputs("kelvane: no model file given\n", stderr);
        PrintUsage(stderr);
        return app::BatchUsage;
    }

    app::BatchOptions options;
    options.baseFolder = platform::BaseFolder();
    options.settingsPath = app::DirectorySettingsPathOf(ExecutablePath());
    options.startFolder = CurrentFolder();
    options.modelFile = line.modelFile;
    options.err = stderr;
    // isatty gives 1 for a terminal; with standard error redirected to a file or pipe it gives 0
    // and this is false.
    options.terminal = isatty(fileno(stderr)) == 1;
    return app::RunCommandLineBatch(options);
}
