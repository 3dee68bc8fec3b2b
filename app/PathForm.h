// The Set Directories dialog ("Wave Path"): the seven working folders as
// text fields in the order of the directory settings, checked and taken
// over on OK.
#pragma once

#include "app/DirectorySettings.h"

#include <string>

namespace app {

class PathForm {
public:
    static constexpr const char* kTitle = "Wave Path";
    static constexpr unsigned kHelpTopic = 0x10000 + 32809;

    std::string fields[DirectorySettings::kFolderCount];

    void Load(const DirectorySettings& folders);

    // Refuses an empty folder (the settings reader would take the next line
    // as its value) and one over 255 characters (the reader would drop it):
    // false with the message to show and the field to focus.
    bool Validate(std::string& message, int& field) const;

    // OK: offers to create each missing folder, takes the folders over,
    // rewrites the settings file ("Unable to save file '%s'." when it cannot)
    // and changes to the model folder. Returns 0 when Validate refuses (nothing changes).
    int Apply(const std::string& settingsPath);
};

} // namespace app
