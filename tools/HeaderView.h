// The header view of the import dialogs: the first bytes of a file, copied
// to headerTmp.txt in the base folder and opened in the text editor, which
// runs on its own. The copy is removed at the next view and at exit.
#pragma once

#include <cstdint>
#include <string>

// BaseFolder()/headerTmp.txt.
std::string HeaderViewCopyPath();
// Copies the first headerSize + 2048 bytes (fewer when the file ends
// before) and opens the copy in the editor. 1, or 0 with the reason in
// `message`.
int ViewFileHeader(const std::string& path, std::int64_t headerSize, std::string& message);
// Removes the copy of the last view (at exit).
void RemoveHeaderViewCopy();
