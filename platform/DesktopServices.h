// Decisions behind the desktop's services that need no window system: the
// filters of a file chooser, the command line of the external editor and
// the buttons of a message box.
#pragma once

#include <string>
#include <vector>

namespace platform {

// "Name (*.a)|*.a|All Files (*.*)|*.*||" -> {"Name (*.a)", "All Files (*)"}:
// each pair's name with its patterns (separated by ';' in the pattern part,
// '*.*' taken as every file) in the form the desktop's file chooser shows.
std::vector<std::string> FileDialogFilters(const std::string& filter);

// The external editor's arguments for a file: $VISUAL, else $EDITOR, split
// into words at blanks (so "code --wait" works), else xdg-open; the path
// comes last as one argument of its own. Never goes through a shell.
std::vector<std::string> EditorCommand(const char* visual, const char* editor,
                                       const std::string& path);

// The buttons of a message-box type, as answers in display order.
std::vector<int> MessageBoxAnswers(unsigned type);
// The answer that Escape or the close box gives; 0 when the box has no way
// out but its buttons (Yes/No).
int MessageBoxEscapeAnswer(unsigned type);

} // namespace platform
