// An output file that replaces its target only when it is complete: the
// data go to a temporary file beside the target, which is renamed over it
// when every write, the flush, the sync and the close succeeded. A target
// that is not a regular file (a device, a pipe) is written in place. A
// symbolic link keeps pointing at the replaced file.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { Finish(false); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // mode: "w" (text) or "wb" (binary); both are the same on this system.
    bool Open(const std::string& path);
    std::FILE* Stream() const { return m_file; }
    // With ok: flush, sync, close and rename; returns whether all succeeded.
    // Without: discards the temporary file. The target is untouched unless
    // the whole file was written.
    bool Finish(bool ok);

    // errno of the failure of Open, or of Finish(true) (0: none).
    int Error() const { return m_nError; }

private:
    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temp; // empty when writing the target in place
    void ReleaseSlot();
    int m_nSlot = -1; // entry in the table of unfinished temporary files
    int m_nError = 0;
};

// Removes the temporary file of every ReplacingFile still being written.
// Only async-signal-safe calls: for a signal handler that is about to end
// the program, so that no partial file stays beside its target.
void RemoveUnfinishedTemporaryFiles();

} // namespace platform
