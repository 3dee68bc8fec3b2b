/*
 * Reads and writes the text format of material libraries: outer keywords around a version and the
 * header, comment and materials sections. The reader loops over whitespace-delimited tokens,
 * passes over those it does not know, and gives the stream to a helper for each section, which on
 * success leaves it just after the section's end keyword. The version read so far decides how
 * records are recognised, so it has to precede the materials. A wrong opening keyword or a
 * declined newer version refuses the file; a missing end keyword makes it broken, and what was
 * read up to there stays in the outputs.
 */
#include "dialogs/MaterialLibraryFile.h"

#include "model/ItemTextIo.h"
#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/Ui.h"

#include <cctype>
#include <cstring>
#include <strings.h>
#include <vector>

namespace dialogs {

namespace {

// One whitespace-delimited token; what ended it stays in the stream, so
// the comment's text can start on the line after its keyword. False at the
// end of the file.
bool ReadToken(std::FILE* f, std::string& token) {
    token.clear();
    int c;
    do {
        c = std::fgetc(f);
    } while (c != EOF && std::isspace(c));
    while (c != EOF && !std::isspace(c)) {
        // An overlong token is cut at the limit but still consumed to its end, so its tail is not
        // taken for the next token.
        if (token.size() < kItemTokenMax) token.push_back(static_cast<char>(c));
        c = std::fgetc(f);
    }
    if (c != EOF) std::ungetc(c, f);
    return !token.empty();
}

bool Is(const std::string& token, const char* keyword) {
    return strcasecmp(token.c_str(), keyword) == 0;
}

std::string WithPath(const char* format, const std::string& path) {
    // Room for a format with a single %s: the two characters of the specifier are counted although
    // the path takes their place, so the result always fits.
    std::vector<char> buf(std::strlen(format) + path.size() + 1);
    std::snprintf(buf.data(), buf.size(), format, path.c_str());
    return buf.data();
}

// Skips tokens up to `keyword`; false when the file ends first.
bool SkipTo(std::FILE* f, const char* keyword) {
    std::string token;
    while (ReadToken(f, token))
        if (Is(token, keyword)) return true;
    return false;
}

// The text from the line after "<Comment>" up to "<EndComment>" (ignoring
// case, wherever it starts), without carriage returns and trailing blanks.
bool ReadComment(std::FILE* f, std::string& comment) {
    static const char kEnd[] = "<EndComment>";
    const std::size_t endLength = sizeof kEnd - 1;
    comment.clear();
    int c;
    do {
        // ReadToken put back the character that ended "<Comment>". When that is the newline, this
        // loop stops at once and the text starts on the next line; anything else on the keyword's
        // line is dropped.
        c = std::fgetc(f);
    } while (c != EOF && c != '\n');
    if (c == EOF) return false;
    for (;;) {
        c = std::fgetc(f);
        if (c == EOF) return false;
        if (c == '\r') continue;
        comment.push_back(static_cast<char>(c));
        // The tail is compared after each character, so the keyword is found even in the middle of
        // a line. For "ab", a newline and "<EndComment>", 15 characters are collected, the last 12
        // are cut, and the trimming below removes the newline, leaving "ab".
        if (comment.size() >= endLength &&
            strcasecmp(comment.c_str() + comment.size() - endLength, kEnd) == 0) {
            comment.resize(comment.size() - endLength);
            break;
        }
    }
    while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.back())))
        comment.pop_back();
    return true;
}

// Whether a token of the materials section starts a record, and its name.
bool ItemStart(const std::string& token, float version, std::string& name) {
    // The limits are float literals because the version is a float. 2.3 as a float lies slightly
    // below 2.3 as a double, so a double limit would send a 2.3 file into the branch for older
    // ones. From 2.3 on, "~Steel" starts a record named "Steel". The token must not be empty,
    // which ReadToken ensures by returning true.
    if (version < 1.1f) {
        name = token;
        return true;
    }
    if (version < 1.2f) {
        // Plain char may be signed, and the byte would then compare as a negative number and never
        // equal 0xFD.
        if (static_cast<unsigned char>(token[0]) != 0xFD) return false;
        name = token.substr(1);
        return true;
    }
    if (version < 2.3f) {
        name = token.substr(1);
        return true;
    }
    if (token[0] != '~') return false;
    name = token.substr(1);
    return true;
}

enum class Section { Ended, Cut };

// The records up to "<EndMaterialProperties>"; at the capacity the rest of
// the section is skipped and `full` set.
Section ReadMaterials(std::FILE* f, MaterialList& list, float version, bool& full,
                      std::string& itemMessage) {
    // The count restarts with each section, so a second materials section replaces the records of
    // the first.
    list.m_nCount = 0;
    std::string token, name;
    while (ReadToken(f, token)) {
        if (Is(token, "<EndMaterialProperties>")) return Section::Ended;
        if (!ItemStart(token, version, name)) continue;
        // Tested only once another record has started: a file that exactly fills the list does not
        // set `full`.
        if (list.m_nCount >= list.m_nCapacity) {
            full = true;
            return SkipTo(f, "<EndMaterialProperties>") ? Section::Ended : Section::Cut;
        }
        // The slot is counted only after its record was read whole, so a record that breaks off
        // stays outside the list.
        if (!list[list.m_nCount].ReadItem(f, name, version, &itemMessage)) return Section::Cut;
        ++list.m_nCount;
    }
    return Section::Cut;
}

} // namespace

LibraryRead ReadMaterialLibrary(std::FILE* f, const std::string& path, MaterialList& list,
                                std::string& comment, float& fileVersion, std::string& message) {
    // Numbers are read with a decimal point whatever locale the user has set.
    platform::ScopedCLocale locale;
    message.clear();
    list.m_nCount = 0;
    list.m_nCurrent = 0;
    std::string token;
    if (!ReadToken(f, token) ||
        !(Is(token, "<<MaterialPropertyLibrary>>") || Is(token, "<<PellsarMaterialProperty>>"))) {
        message = WithPath("No keyword <<MaterialPropertyLibrary>> in '%s'", path);
        return LibraryRead::Refused;
    }

    float version = fileVersion;
    bool full = false;
    // The version goes out with a broken file too, since the caller keeps the records read under
    // it.
    auto broken = [&](const char* format) {
        message = WithPath(format, path);
        fileVersion = version;
        return LibraryRead::Broken;
    };
    for (;;) {
        if (!ReadToken(f, token))
            return broken("No keyword <<EndMaterialPropertyLibrary>> in '%s'");
        if (Is(token, "<<EndMaterialPropertyLibrary>>") ||
            Is(token, "<<EndPellsarMaterialProperty>>"))
            break;
        if (Is(token, "<Version>")) {
            float v = 0;
            if (std::fscanf(f, "%f", &v) != 1) continue;
            if (v > kLibraryProgramVersion) {
                const int answer = platform::Ui().MessageBox(
                    std::string("The file was created by a newer version of this program. ") +
                        "It may not be loaded correctly. " + "Do you want to load the file anyway?",
                    platform::MsgYesNo | platform::MsgIconQuestion, 0);
                // The message is still empty here, which tells the caller that the user declined,
                // not that the file was wrong.
                if (answer != platform::AnswerYes) return LibraryRead::Refused;
            }
            version = v;
        } else if (Is(token, "<Header>")) {
            if (!SkipTo(f, "<EndHeader>")) return broken("No keyword <EndHeader> in '%s'");
        } else if (Is(token, "<Comment>")) {
            if (!ReadComment(f, comment)) return broken("No keyword <EndComment> in '%s'");
        } else if (Is(token, "<MaterialProperties>")) {
            std::string itemMessage;
            if (ReadMaterials(f, list, version, full, itemMessage) == Section::Cut) {
                // Only the message and the version are wanted from this call; the record's own
                // error, if there is one, is then put in front of the text.
                broken("No keyword <EndMaterialProperties> in '%s'");
                if (!itemMessage.empty()) message = itemMessage + " " + message;
                return LibraryRead::Broken;
            }
        }
    }
    fileVersion = version;
    // Too many records is not a failure: the result is still Read, and the message only tells the
    // user that the rest was left out.
    if (full) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Only %d items can be loaded", kLibraryCapacity);
        message = buf;
    }
    return LibraryRead::Read;
}

int WriteMaterialLibrary(std::FILE* f, const MaterialList& list, const std::string& comment,
                         float& fileVersion) {
    platform::ScopedCLocale locale;
    fileVersion = kLibraryProgramVersion;
    int ok = 1;
    // Remembers a failure and lets the writing go on; no later success sets `ok` back to 1.
    auto put = [&](int r) {
        if (r < 0) ok = 0;
    };
    put(std::fprintf(f, "<<MaterialPropertyLibrary>>\n"));
    put(std::fprintf(f, "<Version> %.2f\n", static_cast<double>(fileVersion)));
    put(std::fprintf(f, "<Header>\nFormat %d\nPut header here\n<EndHeader>\n", 1));
    std::string text;
    for (char c : comment)
        if (c != '\r') text.push_back(c);
    // The newline added after the text does not pile up over repeated saves, because ReadComment
    // trims trailing blanks.
    put(std::fprintf(f, "<Comment>\n%s\n<EndComment>\n", text.c_str()));
    put(std::fprintf(f, "<MaterialProperties>\n"));
    const int count = list.Count() < list.m_nCapacity ? list.Count() : list.m_nCapacity;
    CMaterialProperty record;
    for (int i = 0; i < count; ++i) {
        // A blank would end the name's token: the reader turns 0xFE back.
        record.CopyFrom(list[i]);
        // Done on a copy, so the names in the list keep their blanks.
        ReplaceBlankWithFE(record.m_strName);
        put(std::fputc('~', f) == EOF ? -1 : 0);
        if (!record.WriteItem(f, fileVersion)) ok = 0;
    }
    put(std::fprintf(f, "<EndMaterialProperties>\n<<EndMaterialPropertyLibrary>>\n"));
    // The stream's error flag stays set, so this also catches an error that no return value above
    // reported.
    if (std::ferror(f)) ok = 0;
    return ok;
}

} // namespace dialogs
