/*
 * Sorts the program's arguments into switches and one model file, and makes relative paths
 * absolute by plain joining.
 */
#include "app/CommandLine.h"

namespace app {

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        // A lone "-" is taken as a file name. "--run" does not ask for a batch, because its name
        // starts with '-'.
        if (arg.size() > 1 && arg[0] == '-') {
            const std::string name = arg.substr(1);
            line.switches.push_back(name);
            if (name[0] == 'r' || name[0] == 'R') line.batchRun = true;
            if (name == "h" || name == "-help") line.help = true;
            if (name == "-version") line.version = true;
        } else if (!arg.empty()) {
            line.modelFile = arg;
        }
    }
    return line;
}

std::string AbsoluteFromStart(const std::string& path, const std::string& startFolder) {
    // An empty path stays empty instead of turning into the folder.
    if (path.empty() || path[0] == '/' || startFolder.empty()) return path;
    if (startFolder.back() == '/') return startFolder + path;
    return startFolder + "/" + path;
}

} // namespace app
