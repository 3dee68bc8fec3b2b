/*
 * Maps paths that start with a drive letter to a folder per letter under the base folder, and can
 * create the parent folder.
 */
#include "platform/DriveMap.h"

#include "platform/Paths.h"

#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

std::string MapDrivePath(const std::string& path, bool makeFolder) {
    std::string mapped = NormalizeStoredPath(path);
    if (mapped.size() >= 3 && std::isalpha(static_cast<unsigned char>(mapped[0])) &&
        mapped[1] == ':' && mapped[2] == '/') {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(mapped[0])));
        // "C:/d/x" becomes the base folder plus "/c/d/x"; substr(2) keeps the slash after the
        // colon.
        mapped = BaseFolder() + "/" + letter + mapped.substr(2);
    }
    if (makeFolder) {
        const std::filesystem::path folder = std::filesystem::path(mapped).parent_path();
        std::error_code ec;
        if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    }
    return mapped;
}

} // namespace platform
