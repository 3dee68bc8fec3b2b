// The arguments of the program. A switch begins with '-' (a path such as
// /home/a.kvl is a file); every switch whose first letter after the '-' is
// r or R (-r, -R, -run) asks for a batch run of the model file. Any other
// argument is the model file; when several are given, the last one counts.
#pragma once

#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool batchRun = false;             // a switch beginning with r or R
    std::string modelFile;             // the file to open (as given)
    std::vector<std::string> switches; // every switch, without its '-'
    bool help = false;                 // -h, --help
    bool version = false;              // --version
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

// A path given on the command line, taken from the folder `startFolder` when
// it is relative.
std::string AbsoluteFromStart(const std::string& path, const std::string& startFolder);

} // namespace app
