// What every reader harness shares: the fuzzer's bytes as a file the reader
// can open by its path (each process has its own, in the temporary folder),
// and a user interface that answers every question without showing it.
#pragma once

#include "platform/ConsoleUi.h"
#include "platform/Ui.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace fuzz_input {

// Writes data to this process's input file and returns its path.
inline std::string AsFile(const std::uint8_t* data, std::size_t size, const char* extension) {
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp");
    }();
    const std::string path = folder + "/kelvane-fuzz-" + std::to_string(::getpid()) + extension;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return path;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    return path;
}

// Messages go nowhere, questions are answered Yes, file dialogs cancelled.
inline void QuietUi() {
    static std::FILE* sink = std::fopen("/dev/null", "w");
    static platform::ConsoleUi ui(sink ? sink : stderr);
    platform::SetUi(&ui);
}

} // namespace fuzz_input
