// The material library file (.mpd): a text file of whitespace-delimited
// keywords (compared ignoring case) framing a header, a comment and the
// material records, each record in the material's own text form.
//
//   <<MaterialPropertyLibrary>>          (earlier files: <<PellsarMaterialProperty>>)
//   <Version> 2.30
//   <Header> ... <EndHeader>
//   <Comment>
//   the comment text
//   <EndComment>
//   <MaterialProperties>
//   ~name and record, for each material
//   <EndMaterialProperties>
//   <<EndMaterialPropertyLibrary>>       (earlier files: <<EndPellsarMaterialProperty>>)
//
// How a record starts depends on the file version: below 1.1 every token
// of the section starts one and is its name; from 1.1 a token beginning
// with the byte 0xFD; from 1.2 every token, less its first character; from
// 2.3 a token beginning with '~'. Versions compare as floats, so "2.30"
// reads as the program's 2.3. Blanks in names are written as 0xFE, which
// the record reader turns back into blanks.
#pragma once

#include "model/ItemList.h"
#include "model/MaterialProperty.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace dialogs {

constexpr float kLibraryProgramVersion = 2.3f; // the format this program writes
constexpr std::int16_t kLibraryCapacity = 500;

using MaterialList = ItemList<CMaterialProperty>;

enum class LibraryRead {
    Read,    // the whole file was read (message: a note to show, or empty)
    Broken,  // the file ended early: the materials read so far are in the list
    Refused, // not a library file, or a newer version the user declined
};

// Reads a library file into `list` (allocated, count 0 before the read) and
// `comment`. `fileVersion` holds the version in effect (a file without a
// version line is read with it) and takes the file's version unless the
// read is refused. A version above the program's asks whether to read on;
// No refuses without a message. Every other failure leaves its text, with
// `path` for %s, in `message`. More than 500 materials: the first 500 are
// read, the rest skipped, with "Only 500 items can be loaded".
LibraryRead ReadMaterialLibrary(std::FILE* stream, const std::string& path, MaterialList& list,
                                std::string& comment, float& fileVersion, std::string& message);

// Writes the whole file with the program's version (fileVersion becomes
// 2.3). Returns 1, or 0 when a write failed.
int WriteMaterialLibrary(std::FILE* stream, const MaterialList& list, const std::string& comment,
                         float& fileVersion);

} // namespace dialogs
