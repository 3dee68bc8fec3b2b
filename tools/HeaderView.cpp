/*
 * Shows the start of a file by copying it to one scratch file and opening that copy in the editor.
 * Each view first tries to delete the previous copy.
 */
#include "tools/HeaderView.h"

#include "platform/Paths.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

std::string HeaderViewCopyPath() {
    return platform::BaseFolder() + "/headerTmp.txt";
}

void RemoveHeaderViewCopy() {
    // The error_code overload reports a missing copy instead of throwing, and the result is
    // dropped on purpose.
    std::error_code ec;
    std::filesystem::remove(HeaderViewCopyPath(), ec);
}

int ViewFileHeader(const std::string& path, std::int64_t headerSize, std::string& message) {
    RemoveHeaderViewCopy();
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        message = "Unable to open " + path;
        return 0;
    }
    const std::string copy = HeaderViewCopyPath();
    platform::ReplacingFile out;
    bool ok = out.Open(copy);
    // A zero or negative size counts as 0. A headerSize of 3000 gives 5048 bytes, read as 4096 and
    // then 952.
    std::int64_t left = (headerSize > 0 ? headerSize : 0) + 2048;
    char buffer[4096];
    while (ok && left > 0) {
        const std::size_t want =
            left < std::int64_t(sizeof buffer) ? std::size_t(left) : sizeof buffer;
        const std::size_t got = std::fread(buffer, 1, want, in);
        ok = std::fwrite(buffer, 1, got, out.Stream()) == got;
        left -= static_cast<std::int64_t>(got);
        if (got < want) break;
    }
    // A short read ends the loop both at the end of the file and on an error; ferror separates the
    // two and has to be asked before fclose.
    ok = ok && !std::ferror(in);
    std::fclose(in);
    if (!out.Finish(ok)) {
        message = "Unable to save file '" + copy + "'.";
        return 0;
    }
    if (!platform::Ui().OpenInEditor(copy)) {
        message = "Unable to open " + copy;
        return 0;
    }
    return 1;
}
