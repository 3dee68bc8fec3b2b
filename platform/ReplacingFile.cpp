/*
 * Writes new content to a uniquely named temporary file and swaps it in with a rename. Open leaves
 * m_temp empty when the target is written in place, and Finish goes by that to decide whether to
 * sync and rename. Finish closes the stream whatever the outcome.
 */
#include "platform/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

bool ReplacingFile::Open(const std::string& path) {
    Finish(false);
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced by renaming: write to it.
        m_file = std::fopen(path.c_str(), "wb");
        return m_file != nullptr;
    }
    m_target = path;
    if (exists) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            m_target = real;
            std::free(real);
        }
    }
    static std::atomic<unsigned> counter{0};
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        m_temp = m_target + ".tmp" + std::to_string(::getpid()) + "-" +
                 std::to_string(counter.fetch_add(1));
        // O_EXCL refuses a name that exists, so EEXIST tries the next counter value. Another error
        // ends the loop, as a new name would not cure it.
        fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        m_temp.clear();
        return false;
    }
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        return false;
    }
    return true;
}

bool ReplacingFile::Finish(bool ok) {
    if (!m_file) return false;
    if (ok) ok = std::fflush(m_file) == 0 && !std::ferror(m_file);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (ok && !m_temp.empty()) ok = ::fsync(::fileno(m_file)) == 0;
    if (std::fclose(m_file) != 0) ok = false;
    m_file = nullptr;
    if (!m_temp.empty()) {
        if (ok) ok = std::rename(m_temp.c_str(), m_target.c_str()) == 0;
        if (!ok) ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    return ok;
}

} // namespace platform
