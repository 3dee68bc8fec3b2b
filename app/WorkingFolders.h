// The program's working folders: the seven folders of the directory
// settings as the program uses them, set at start-up (the desktop and the
// command-line batch alike) and by Tools > Set Directories.
#pragma once

#include "app/DirectorySettings.h"

#include <string>

namespace app {

// The folders in force (the defaults of an empty base folder until set).
const DirectorySettings& WorkingFolders();

// Takes the folders over and points the readers that have a folder of their
// own (user waveforms, scheduled dumps) at theirs. The current folder stays.
void SetWorkingFolders(const DirectorySettings& folders);

// Changes the current folder to ModelDir; on failure shows "Unable to change
// to %s" (exclamation icon) and returns 0.
int EnterModelFolder();

// The directory settings file of the program (set at start-up).
const std::string& DirectorySettingsPath();
void SetDirectorySettingsPath(const std::string& path);

// The start-up steps that follow the directory settings file: read it (the
// defaults under baseFolder when it is missing), offer to create missing
// folders, take the folders over and change to ModelDir.
void LoadWorkingFolders(const std::string& settingsPath, const std::string& baseFolder);

} // namespace app
