// The program's seven working folders and the directory settings file that
// keeps them: a text file next to the executable, named after it with the
// extension ".dir", of lines "KEYWORD folder" ended by "EndFile".
#pragma once

#include <string>

namespace app {

struct DirectorySettings {
    std::string ModelDir;       // model files and batch job lists; the working folder
    std::string ObjectDir;      // voxel object (WID) files
    std::string PcxDir;         // PCX images
    std::string LibDir;         // material libraries
    std::string RecOutputDir;   // receiver output files and curve exports
    std::string SrcWaveformDir; // user waveform files (User1.wtf, User2.wtf)
    std::string DumpFrameDir;   // displacement dumps

    static constexpr int kFolderCount = 7;
    // The folders in the order of the file and of every check.
    std::string* Folder(int i);
    const std::string* Folder(int i) const;
    static const char* Keyword(int i); // "KelvaneModelDir", ...
    static const char* Label(int i);   // "Model Files", ...

    // BaseFolder + "/Data" for each folder, BaseFolder + "/Library" for LibDir.
    void SetDefaults(const std::string& baseFolder);
};

// The longest folder the settings file holds.
constexpr int kMaxFolderLength = 255;

// The settings file of an executable: its path with the extension replaced
// by ".dir" (appended when the file name has none).
std::string DirectorySettingsPathOf(const std::string& executablePath);

// Sets the defaults, then reads the file when it exists: at most 1000
// whitespace-separated tokens up to "EndFile"; a keyword (any case) takes
// the rest of its line as the folder ('\' becomes '/'), later lines winning;
// a value that ends at the end of the file is dropped, as is one longer than
// kMaxFolderLength (with a message). Other tokens are skipped. Returns 1
// when the file was read, 0 when it does not exist or cannot be read (the
// defaults stay). Does not check the folders; see EnsureFolders.
int LoadDirectorySettings(DirectorySettings& settings, const std::string& path,
                          const std::string& baseFolder);

// Writes the seven lines and "EndFile" (no newline); the old file is replaced
// only when the new one is complete. Returns 1, or 0 when it cannot be written.
int SaveDirectorySettings(const DirectorySettings& settings, const std::string& path);

// Asks "Folder '%s' does not exist. Create a new one?" when the folder cannot
// be entered and creates it on Yes ("Unable to create folder '%s'." when that
// fails, result 0). No leaves it missing with the result 1. Does not change
// the current folder.
int EnsureFolderExists(const std::string& folder);
// Creates each missing folder of the path from the shortest prefix on;
// 0 as soon as one can be neither entered nor created.
int CreateFolderPath(const std::string& folder);
// EnsureFolderExists for the seven folders in order; 1 when all succeeded.
int EnsureFolders(const DirectorySettings& settings);

} // namespace app
