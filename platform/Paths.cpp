/*
 * Locates the program's folders and reworks path strings, without checking that a resulting path
 * exists. BaseFolder is the parent of ExecutableFolder unless the environment names another.
 */
#include "platform/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace platform {

std::string ExecutableFolder() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    // readlink adds no terminating zero, so the length must come from n.
    std::string exe(buf, static_cast<std::size_t>(n));
    const auto slash = exe.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : exe.substr(0, slash);
}

std::string BaseFolder() {
    if (const char* env = std::getenv("KELVANE_BASE"); env && *env) {
        std::string base(env);
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        return base;
    }
    const std::string dir = ExecutableFolder();
    if (dir == "/") return std::string();
    const auto slash = dir.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    // An executable /opt/app/bin/prog has the folder /opt/app/bin and so the base /opt/app.
    return slash == 0 ? std::string("/") : dir.substr(0, slash);
}

std::string NormalizeStoredPath(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::string FileTitle(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.find_last_of('.');
    // A leading dot is no extension: ".profile" stays whole, while "a.tar.gz" becomes "a.tar".
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

} // namespace platform
