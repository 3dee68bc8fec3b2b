/*
 * Writes output under a temporary name and moves it over the target with one rename, so a reader
 * of the target finds either the old content or the complete new one. Open picks the name, creates
 * the file and enters it in a process-wide table; Finish commits or discards it and frees the
 * entry. RemoveUnfinishedTemporaryFiles walks the same table.
 */
#include "platform/ReplacingFile.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace platform {

namespace {

// The temporary files being written, for RemoveUnfinishedTemporaryFiles: a
// fixed table that a signal handler may read. An entry is 0 (free), 1 (its
// path is being copied) or 2 (in use).
constexpr int kTempSlots = 16;
struct TempSlot {
    std::atomic<int> state{0};
    char path[4096];
};
TempSlot g_tempSlots[kTempSlots];
static_assert(std::atomic<int>::is_always_lock_free);

// Claims a free entry by switching its state from 0 to 1, copies the path, then publishes it with
// 2, so that the cleanup skips a half-copied path. Returns -1 when the path is too long or the
// table is full: the file is still written, but a signal does not remove it.
int RegisterTemp(const std::string& path) {
    if (path.size() >= sizeof g_tempSlots[0].path) return -1;
    for (int i = 0; i < kTempSlots; ++i) {
        int expected = 0;
        if (!g_tempSlots[i].state.compare_exchange_strong(expected, 1)) continue;
        std::memcpy(g_tempSlots[i].path, path.c_str(), path.size() + 1);
        g_tempSlots[i].state.store(2);
        return i;
    }
    return -1;
}

} // namespace

void RemoveUnfinishedTemporaryFiles() {
    for (TempSlot& slot : g_tempSlots)
        if (slot.state.load() == 2) ::unlink(slot.path);
}

bool ReplacingFile::Open(const std::string& path) {
    Finish(false);
    m_nError = 0;
    struct stat st;
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        // A device or a pipe cannot be replaced by renaming: write to it.
        m_file = std::fopen(path.c_str(), "wb");
        if (!m_file) m_nError = errno;
        return m_file != nullptr;
    }
    m_target = path;
    if (exists) {
        // Renaming over a symbolic link would replace the link itself, so the target becomes the
        // file behind it.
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
        fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // EEXIST only means that this name is taken, and the next counter value gives another.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        m_nError = errno;
        m_temp.clear();
        return false;
    }
    m_nSlot = RegisterTemp(m_temp);
    if (exists) (void)::fchmod(fd, st.st_mode & 07777);
    m_file = ::fdopen(fd, "wb");
    if (!m_file) {
        m_nError = errno;
        ::close(fd);
        ::unlink(m_temp.c_str());
        m_temp.clear();
        ReleaseSlot();
        return false;
    }
    return true;
}

void ReplacingFile::ReleaseSlot() {
    if (m_nSlot >= 0) g_tempSlots[m_nSlot].state.store(0);
    m_nSlot = -1;
}

bool ReplacingFile::Finish(bool ok) {
    if (!m_file) return false;
    auto failed = [this](bool fine) {
        if (!fine && m_nError == 0) m_nError = errno ? errno : EIO;
        return fine;
    };
    errno = 0;
    if (ok) ok = failed(std::fflush(m_file) == 0 && !std::ferror(m_file));
    // The sync must precede the rename, or a crash could leave the target's name on data that
    // never reached the disk. Pipes and many devices refuse fsync, so writing in place skips it.
    if (ok && !m_temp.empty()) ok = failed(::fsync(::fileno(m_file)) == 0);
    // The stream is closed even after a failure; an error here counts only if nothing failed
    // before, which keeps the first errno.
    if (std::fclose(m_file) != 0 && ok) ok = failed(false);
    m_file = nullptr;
    if (!m_temp.empty()) {
        if (ok) ok = failed(std::rename(m_temp.c_str(), m_target.c_str()) == 0);
        if (!ok) ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    ReleaseSlot();
    return ok;
}

} // namespace platform
