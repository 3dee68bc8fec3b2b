/*
 * Keeps the program's working folders: gives them defaults under a base folder, reads and writes
 * them as keyword and path lines, and creates those that are missing. One table supplies keyword,
 * label and default for each folder index, and every loop here walks that index. Loading sets the
 * defaults first, so the settings are usable even when the file is absent or incomplete. Missing
 * folders are created only after a question to the user.
 */
#include "app/DirectorySettings.h"

#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/Paths.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <cerrno>
#include <cstdio>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace app {

namespace {

struct FolderInfo {
    const char* keyword;
    const char* label;
    const char* defaultSubfolder;
};

// The order must match the array in DirectorySettings::Folder, since the same index is used for
// both; a mismatch would store paths under the wrong folder.
constexpr FolderInfo kFolders[DirectorySettings::kFolderCount] = {
    {"KelvaneModelDir", "Model Files", "Data"},
    {"KelvaneObjectDir", "Geometry Files", "Data"},
    {"KelvanePcxDir", "PCX Files", "Data"},
    {"KelvaneLibDir", "Material Lib Files", "Library"},
    {"KelvaneRecOutputDir", "Receiver Output Files", "Data"},
    {"KelvaneSrcWaveformDir", "Source Waveform Files", "Data"},
    {"KelvaneDumpFrameDir", "Displacement Files", "Data"},
};

// Bounds the reading of a file that has no end marker or is not a settings file.
constexpr int kMaxTokens = 1000;
// Enough to tell a value that is too long from one that fits.
constexpr int kValueCapacity = 4096;

std::string Join(const std::string& folder, const char* name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

// Reads one whitespace-separated token of any length; false at the end of
// the file with nothing read.
bool ReadToken(std::FILE* f, std::string& token) {
    token.clear();
    int c;
    do {
        c = std::fgetc(f);
    } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (c == EOF) return false;
    while (c != EOF && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
        token.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    // The character that ended the token goes back, so that reading a value starts directly behind
    // its keyword.
    if (c != EOF) std::ungetc(c, f);
    return true;
}

std::string Format(const char* format, const std::string& arg) {
    const std::string f(format);
    const auto at = f.find("%s");
    return at == std::string::npos ? f : f.substr(0, at) + arg + f.substr(at + 2);
}

// True for a directory the process may search. stat follows symbolic links, so a link to a
// directory passes.
bool CanEnter(const std::string& folder) {
    struct stat st {};
    return !folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           access(folder.c_str(), X_OK) == 0;
}

} // namespace

std::string* DirectorySettings::Folder(int i) {
    std::string* const folders[kFolderCount] = {
        &ModelDir, &ObjectDir, &PcxDir, &LibDir, &RecOutputDir, &SrcWaveformDir, &DumpFrameDir};
    return i >= 0 && i < kFolderCount ? folders[i] : nullptr;
}

const std::string* DirectorySettings::Folder(int i) const {
    // The cast lets both versions share one array; nothing is modified through it here.
    return const_cast<DirectorySettings*>(this)->Folder(i);
}

const char* DirectorySettings::Keyword(int i) {
    return i >= 0 && i < kFolderCount ? kFolders[i].keyword : "";
}

const char* DirectorySettings::Label(int i) {
    return i >= 0 && i < kFolderCount ? kFolders[i].label : "";
}

void DirectorySettings::SetDefaults(const std::string& baseFolder) {
    for (int i = 0; i < kFolderCount; ++i)
        *Folder(i) = Join(baseFolder, kFolders[i].defaultSubfolder);
}

std::string DirectorySettingsPathOf(const std::string& executablePath) {
    const auto slash = executablePath.find_last_of('/');
    const auto dot = executablePath.find_last_of('.');
    // Only a dot inside the file name starts an extension. "/opt/v1.2/kelvane" has its last dot in
    // a folder name and gives "/opt/v1.2/kelvane.dir".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return executablePath.substr(0, dot) + ".dir";
    return executablePath + ".dir";
}

int LoadDirectorySettings(DirectorySettings& settings, const std::string& path,
                          const std::string& baseFolder) {
    settings.SetDefaults(baseFolder);
    platform::ScopedCLocale cLocale;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;
    std::string token;
    for (int tokens = 0; tokens < kMaxTokens && ReadToken(f, token); ++tokens) {
        if (strcasecmp(token.c_str(), "EndFile") == 0) break;
        int which = -1;
        for (int i = 0; i < DirectorySettings::kFolderCount; ++i)
            if (strcasecmp(token.c_str(), kFolders[i].keyword) == 0) which = i;
        // An unknown word is skipped alone, so the words after it are tested as keywords in turn.
        // For a repeated keyword the last accepted value wins.
        if (which < 0) continue;
        std::string value;
        if (!ReadTextLine(f, value, kValueCapacity)) break; // the value met the end of the file
        if (static_cast<int>(value.size()) > kMaxFolderLength) {
            platform::Ui().MessageBox(std::string("The folder of ") + kFolders[which].keyword +
                                          " in '" + path +
                                          "' is longer than 255 characters and is ignored.",
                                      platform::MsgIconExclamation, 0);
            // The folder keeps what it had: its default, or the value of an earlier line.
            continue;
        }
        *settings.Folder(which) = platform::NormalizeStoredPath(value);
    }
    // Must be asked before fclose. Folders read before the error stay in settings although 0 is
    // returned.
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    return readError ? 0 : 1;
}

int SaveDirectorySettings(const DirectorySettings& settings, const std::string& path) {
    platform::ScopedCLocale cLocale;
    platform::ReplacingFile out;
    if (!out.Open(path)) return 0;
    bool ok = true;
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i)
        if (std::fprintf(out.Stream(), "%s %s\n", kFolders[i].keyword,
                         settings.Folder(i)->c_str()) < 0)
            ok = false;
    // Written without a line end; the reader takes the end of the file as the end of the token.
    if (std::fputs("EndFile", out.Stream()) < 0) ok = false;
    return out.Finish(ok) ? 1 : 0;
}

int CreateFolderPath(const std::string& folder) {
    if (folder.empty()) return 0;
    // Every prefix that ends before a '/', then the whole path.
    for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
        const std::string prefix = at == std::string::npos ? folder : folder.substr(0, at);
        if (!prefix.empty() && prefix.back() != '/' && !CanEnter(prefix)) {
            // mkdir makes one level only, which is why parents come first. EEXIST is accepted if
            // the folder can be entered, as when another process has just created it.
            if (mkdir(prefix.c_str(), 0777) != 0 && !(errno == EEXIST && CanEnter(prefix)))
                return 0;
        }
        if (at == std::string::npos) break;
    }
    return CanEnter(folder) ? 1 : 0;
}

int EnsureFolderExists(const std::string& folder) {
    if (CanEnter(folder)) return 1;
    const int answer =
        platform::Ui().MessageBox(Format("Folder '%s' does not exist. Create a new one?", folder),
                                  platform::MsgYesNo | platform::MsgIconQuestion, 0);
    // Declining is not a failure: 1 is returned and the folder stays missing. Only a failed
    // creation gives 0.
    if (answer != platform::AnswerYes) return 1;
    if (!CreateFolderPath(folder)) {
        platform::Ui().MessageBox(Format("Unable to create folder '%s'.", folder),
                                  platform::MsgIconExclamation, 0);
        return 0;
    }
    return 1;
}

int EnsureFolders(const DirectorySettings& settings) {
    int ok = 1;
    // Goes on after a failure, so each folder gets its turn. Folders sharing one path are asked
    // about once if the first creation succeeds.
    for (int i = 0; i < DirectorySettings::kFolderCount; ++i)
        if (!EnsureFolderExists(*settings.Folder(i))) ok = 0;
    return ok;
}

} // namespace app
