// Paths and folders of the running program.
#pragma once

#include <string>

namespace platform {

// Folder that holds the running executable (no trailing '/').
std::string ExecutableFolder();
// The base folder: KELVANE_BASE when set, else the parent of the executable's
// folder (build/ for build/bin/kelvane). Empty when the executable lies in
// the root folder and so has no parent.
std::string BaseFolder();
// Paths read from stored files may use '\': they become '/'.
std::string NormalizeStoredPath(std::string path);
// File name without folder and extension.
std::string FileTitle(const std::string& path);

} // namespace platform
