/*
 * Turns filter strings, editor settings and message-box types into plain lists and answer codes,
 * with no state and no window calls. The filter and editor functions rest on two splitters that
 * differ on purpose: Split keeps empty parts, Words drops them.
 */
#include "platform/DesktopServices.h"

#include "platform/Ui.h"

namespace platform {

namespace {

// Empty parts must stay, since FileDialogFilters pairs parts by position: "a||" gives "a", "" and
// "".
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    parts.push_back(part);
    return parts;
}

std::vector<std::string> Words(const char* text) {
    std::vector<std::string> words;
    if (!text) return words;
    std::string word;
    for (const char* p = text; *p; ++p) {
        if (*p == ' ' || *p == '\t' || *p == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(*p);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

} // namespace

std::vector<std::string> FileDialogFilters(const std::string& filter) {
    std::vector<std::string> out;
    const std::vector<std::string> parts = Split(filter, '|');
    // "N (*.a)|*.a||" splits into four parts: the pair at 0 and 1 is used, then the empty name at
    // 2 ends the list. A last part without a partner is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string name = parts[i];
        if (name.empty()) break;
        std::string patterns;
        for (const std::string& p : Split(parts[i + 1], ';')) {
            if (p.empty()) continue;
            if (!patterns.empty()) patterns += ' ';
            patterns += p == "*.*" ? "*" : p;
        }
        if (patterns.empty()) continue;
        // The name shows its own patterns: replace them by the chooser's.
        const auto open = name.rfind(" (");
        // Only the last bracket goes, so "Maps (old) (*.a)" with "*.a;*.b" becomes "Maps (old)
        // (*.a *.b)".
        if (open != std::string::npos && name.back() == ')') name.erase(open);
        out.push_back(name + " (" + patterns + ")");
    }
    return out;
}

std::vector<std::string> EditorCommand(const char* visual, const char* editor,
                                       const std::string& path) {
    // A null or all-blank setting yields no words and so falls through to the next choice.
    std::vector<std::string> args = Words(visual);
    if (args.empty()) args = Words(editor);
    if (args.empty()) args.push_back("xdg-open");
    args.push_back(path);
    return args;
}

std::vector<int> MessageBoxAnswers(unsigned type) {
    switch (type & MsgButtonMask) {
    case MsgOkCancel:
        return {AnswerOk, AnswerCancel};
    case MsgYesNoCancel:
        return {AnswerYes, AnswerNo, AnswerCancel};
    case MsgYesNo:
        return {AnswerYes, AnswerNo};
    default:
        return {AnswerOk};
    }
}

int MessageBoxEscapeAnswer(unsigned type) {
    switch (type & MsgButtonMask) {
    case MsgOkCancel:
    case MsgYesNoCancel:
        return AnswerCancel;
    case MsgYesNo:
        return 0;
    default:
        return AnswerOk;
    }
}

} // namespace platform
