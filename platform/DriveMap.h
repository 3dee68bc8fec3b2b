// Fixed output files that the program names by a drive letter, such as
// "c:\3D_BT&MIL.txt", live on this system below the base folder: the letter
// becomes a lower-case folder of BaseFolder() and '\' becomes '/', so
// "C:\results\a.txt" is BASE/c/results/a.txt.
#pragma once

#include <string>

namespace platform {

// The mapped path of "X:\NAME" or "X:/NAME"; any other path with '\' as '/'.
// makeFolder creates the folder that will hold the file (for a first write);
// a folder that cannot be made shows when the file is opened.
std::string MapDrivePath(const std::string& path, bool makeFolder = false);

} // namespace platform
