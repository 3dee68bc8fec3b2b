#include "app/PathForm.h"

#include "app/WorkingFolders.h"
#include "platform/Paths.h"
#include "platform/Ui.h"

namespace app {

void PathForm::Load(const DirectorySettings& folders) {
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i) fields[i] = *folders.Folder(i);
}

bool PathForm::Validate(std::string& message, int& field) const {
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i) {
        const std::string& f = fields[i];
        if (f.find_first_not_of(" \t") == std::string::npos) {
            message = std::string("Please enter a folder for ") + DirectorySettings::Label(i) + ".";
            field = i;
            return false;
        }
        if (static_cast<int>(f.size()) > kMaxFolderLength) {
            message = std::string("The folder for ") + DirectorySettings::Label(i) +
                      " is longer than 255 characters.";
            field = i;
            return false;
        }
    }
    return true;
}

int PathForm::Apply(const std::string& settingsPath) {
    std::string message;
    int field = 0;
    if (!Validate(message, field)) return 0;
    DirectorySettings folders;
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i)
        *folders.Folder(i) = platform::NormalizeStoredPath(fields[i]);
    EnsureFolders(folders);
    SetWorkingFolders(folders);
    if (!SaveDirectorySettings(folders, settingsPath))
        platform::Ui().MessageBox("Unable to save file '" + settingsPath + "'.",
                                  platform::MsgIconInformation, 0);
    EnterModelFolder();
    return 1;
}

} // namespace app
