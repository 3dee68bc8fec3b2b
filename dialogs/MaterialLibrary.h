// The material library: up to 500 materials with a comment, kept while the
// program runs (one for the program: TheMaterialLibrary), read from and
// written to material library files, shown ten names to a page.
#pragma once

#include "dialogs/MaterialLibraryFile.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dialogs {

class DialogLauncher;

class MaterialLibrary {
public:
    // The list is allocated at once: every slot holds a record.
    MaterialLibrary();

    MaterialList& Items() { return m_items; }
    const MaterialList& Items() const { return m_items; }

    // Reads a library file into a new list, which replaces the library's
    // when the file was read, or read as far as it goes; a wrong file or a
    // newer version the user declines keeps the library as it was. Failures
    // are shown ("Info"); a comment beginning with "<AutoDisplay>" is shown
    // in the comment dialog once the file has been read. 1 when read whole.
    int ReadLibrary(std::FILE* stream, const std::string& path, DialogLauncher& launcher);
    // Opens the file and reads it; the file name becomes the path when the
    // list was replaced. "Unable to open file '%s'." when it does not open.
    int ReadLibraryFile(const std::string& path, DialogLauncher& launcher);
    // Writes the library, replacing the file only when the whole file was
    // written; "Unable to open file '%s'." or "Unable to write file '%s'."
    // when it cannot. 1 on success.
    int WriteLibraryFile(const std::string& path);

    // The material dialog opened on the library changed its list in place.
    void SetItems(std::int16_t capacity, std::int16_t count, std::int16_t current);
    // Capacity, count, and the page start, which becomes the current index.
    void GetCounts(std::int16_t& capacity, std::int16_t& count, std::int16_t& current);

    // The first row of the page: a multiple of 10 below the count (0 for an
    // empty library).
    int PageStart() const { return m_nPageStart; }
    void SetPageStart(int start);

    std::string m_strComment;
    std::string m_strFileName; // the file last read
    std::string m_strFolder;   // LibDir: where the file dialogs start and Standard.mpd lies
    std::string m_strMessage;  // the last failure
    float m_fFileVersion = kLibraryProgramVersion;

private:
    int Read(std::FILE* stream, const std::string& path, DialogLauncher& launcher, bool& replaced);
    void Show(const std::string& text, unsigned type, const char* title);
    MaterialList m_items;
    int m_nPageStart = 0;
};

// The program's library, made at its first use; its folder starts as the
// base folder's Library until the directory settings give another.
MaterialLibrary& TheMaterialLibrary();

} // namespace dialogs
