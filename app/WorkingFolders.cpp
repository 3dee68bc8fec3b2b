/*
 * Keeps one process-wide set of folders and the path of the settings file in function-local
 * statics, built on first use. Loading stores the path, reads the folders, publishes them to the
 * waveform and dump code, then changes directory.
 */
#include "app/WorkingFolders.h"

#include "model/DornoDoc.h"
#include "model/TimeFunction.h"
#include "platform/Ui.h"

#include <unistd.h>

namespace app {

namespace {

DirectorySettings& Folders() {
    static DirectorySettings folders;
    return folders;
}

std::string& SettingsPath() {
    static std::string path;
    return path;
}

} // namespace

const DirectorySettings& WorkingFolders() {
    return Folders();
}

const std::string& DirectorySettingsPath() {
    return SettingsPath();
}

void SetDirectorySettingsPath(const std::string& path) {
    SettingsPath() = path;
}

void SetWorkingFolders(const DirectorySettings& folders) {
    Folders() = folders;
    SetSrcWaveformDir(folders.SrcWaveformDir);
    CDornoDoc::SetDumpFrameDir(folders.DumpFrameDir);
}

int EnterModelFolder() {
    const std::string& folder = Folders().ModelDir;
    // An empty ModelDir fails without calling chdir and shows the same message, ending after "to
    // ".
    if (!folder.empty() && chdir(folder.c_str()) == 0) return 1;
    platform::Ui().MessageBox("Unable to change to " + folder, platform::MsgIconExclamation, 0);
    return 0;
}

void LoadWorkingFolders(const std::string& settingsPath, const std::string& baseFolder) {
    SetDirectorySettingsPath(settingsPath);
    DirectorySettings settings;
    LoadDirectorySettings(settings, settingsPath, baseFolder);
    EnsureFolders(settings);
    SetWorkingFolders(settings);
    // The result is dropped: a failure leaves the current folder as it was.
    EnterModelFolder();
}

} // namespace app
