// The model file (.kvl): a text file with a header, the comment, the name of
// the voxel object's WID file, the four item sections and the job
// parameters. The item records read and write their own lines.
#include "model/DornoDoc.h"

#include "model/TextIo.h"
#include "platform/CLocale.h"
#include "platform/Paths.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLineCapacity = 8192;
constexpr const char* kEndComment = "<EndComment>";

bool EqualNoCase(const char* a, const char* b) {
    return strcasecmp(a, b) == 0;
}

std::string Format(const char* format, const std::string& arg) {
    std::vector<char> buf(std::strlen(format) + arg.size() + 1);
    std::snprintf(buf.data(), buf.size(), format, arg.c_str());
    return buf.data();
}

std::string TrimLeft(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    return s.substr(i);
}

// Reads one raw line (blank lines and leading blanks kept), without its line
// feed and without a carriage return before it. Returns false at the end of
// the file with nothing read; `cut` tells that the line reached capacity - 1
// characters and its rest is left for the next read.
bool ReadRawLine(std::FILE* f, std::string& line, int capacity, bool& cut) {
    line.clear();
    cut = false;
    int c = std::fgetc(f);
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line.push_back(static_cast<char>(c));
        if (static_cast<int>(line.size()) >= capacity - 1) {
            cut = true;
            break;
        }
        c = std::fgetc(f);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// The keywords that end an item section, whichever section it is.
const char* const kSectionKeywords[] = {"<BoundaryConditions>",
                                        "<EndBoundaryConditions>",
                                        "<MaterialProperties>",
                                        "<EndMaterialProperties>",
                                        "<Sources>",
                                        "<EndSources>",
                                        "<Receivers>",
                                        "<EndReceivers>",
                                        "<JobParameters>",
                                        "<EndJobParameters>",
                                        "<<EndKelvaneModel>>"};

// A token shaped as a keyword ("<...>") that no part of the model file uses.
bool IsUnknownKeyword(const char* token) {
    const std::size_t n = std::strlen(token);
    if (n < 3 || token[0] != '<' || token[n - 1] != '>') return false;
    static const char* const kOthers[] = {
        "<<KelvaneModel>>", "<<KelvanePlusModel>>", "<Version>",  "<Header>",     "<EndHeader>",
        "<Comment>",        "<EndComment>",         "<Geometry>", "<EndGeometry>"};
    for (const char* k : kSectionKeywords)
        if (EqualNoCase(token, k)) return false;
    for (const char* k : kOthers)
        if (EqualNoCase(token, k)) return false;
    return true;
}

// Item records read themselves; boundary conditions know only one text form.
int ReadRecord(CMaterialProperty& r, std::FILE* f, const std::string& name, float version,
               std::string* message) {
    return r.ReadItem(f, name, version, message);
}
int ReadRecord(CBoundaryCondition& r, std::FILE* f, const std::string& name, float,
               std::string* message) {
    return r.ReadItem(f, name, message);
}
int ReadRecord(CSource& r, std::FILE* f, const std::string& name, float version,
               std::string* message) {
    return r.ReadItem(f, name, version, message);
}
int ReadRecord(CReceiver& r, std::FILE* f, const std::string& name, float version,
               std::string* message) {
    return r.ReadItem(f, name, version, message);
}

CDornoDoc::CommentViewer& AutoDisplayCommentViewer() {
    static CDornoDoc::CommentViewer viewer;
    return viewer;
}

} // namespace

int CDornoDoc::ReadToken(std::FILE* stream, char* buffer, int capacity) {
    int c;
    do {
        c = std::fgetc(stream);
    } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    if (c == EOF) {
        if (capacity > 0) buffer[0] = '\0';
        return -1;
    }
    int n = 0;
    while (c != EOF && c != ' ' && c != '\t' && c != '\r' && c != '\n' && n < capacity - 1) {
        buffer[n++] = static_cast<char>(c);
        c = std::fgetc(stream);
    }
    // Whatever ended the token (a separator, or the first character beyond
    // the capacity) stays in the stream, as with scanf's %s: a reader that
    // goes on with the rest of the line still finds it.
    if (c != EOF) std::ungetc(c, stream);
    if (capacity > 0) buffer[n] = '\0';
    return n + 1;
}

int CDornoDoc::IsSectionKeyword(const char* text) const {
    for (const char* k : kSectionKeywords)
        if (EqualNoCase(text, k)) return 1;
    return 0;
}

int CDornoDoc::IsItemStart(std::string& line) const {
    if (line.empty()) return 0;
    if (m_fFileVersion < 1.1f) return 1;
    const unsigned char first = static_cast<unsigned char>(line[0]);
    if (first == '~' || first == 0xFD) {
        line.erase(0, 1);
        return 1;
    }
    return 0;
}

// ---- Comment ----------------------------------------------------------------

int CDornoDoc::WriteCommentSection(std::FILE* stream) {
    std::string text;
    text.reserve(m_strComment.size());
    for (char c : m_strComment)
        if (c != '\r') text.push_back(c);
    // A comment line that reads as the end keyword would close the section
    // early and the rest of the comment would be parsed as model content: such
    // lines get one more leading blank, which the reader takes off again.
    std::string out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (EqualNoCase(TrimLeft(line).c_str(), kEndComment)) line.insert(0, " ");
        out += line;
        if (end < text.size()) out.push_back('\n');
        start = end + 1;
    }
    return std::fputs(out.c_str(), stream) >= 0 ? 1 : 0;
}

int CDornoDoc::ReadCommentSection(std::FILE* stream) {
    m_strComment.clear();
    int c;
    do {
        c = std::fgetc(stream);
    } while (c != EOF && c != '\n');
    if (c == EOF) return 0;

    std::string line;
    bool cut = false;
    while (ReadRawLine(stream, line, kLineCapacity, cut)) {
        if (cut) ReportMessage("Memory error: comment is truncated.", platform::MsgIconExclamation);
        if (!cut && EqualNoCase(line.c_str(), kEndComment)) {
            while (!m_strComment.empty() &&
                   std::isspace(static_cast<unsigned char>(m_strComment.back())))
                m_strComment.pop_back();
            return 1;
        }
        if (!cut && !line.empty() && line[0] == ' ' &&
            EqualNoCase(TrimLeft(line).c_str(), kEndComment))
            line.erase(0, 1); // an escaped end keyword inside the comment
        m_strComment += line;
        if (!cut) m_strComment += "\r\n";
    }
    return 0;
}

// ---- Item sections ------------------------------------------------------------

template <class T>
int CDornoDoc::ReadItemSection(std::FILE* stream, ItemList<T>& list, const char* endKeyword,
                               std::string& metKeyword) {
    metKeyword.clear();
    list.m_nCount = 0;
    std::string line;
    for (;;) {
        const int more = ReadTextLine(stream, line, kLineCapacity);
        if (!more && line.empty()) return 0;
        if (EqualNoCase(line.c_str(), endKeyword) || IsSectionKeyword(line.c_str())) {
            list.m_nCurrent = 0;
            if (!EqualNoCase(line.c_str(), endKeyword)) metKeyword = line;
            return 1;
        }
        if (IsItemStart(line)) {
            int ok;
            std::string itemMessage;
            if (list.m_nCount < list.m_nCapacity) {
                ok = ReadRecord(list[list.m_nCount], stream, line, m_fFileVersion, &itemMessage);
                if (ok) ++list.m_nCount;
            } else {
                T scratch; // beyond the list's capacity: read and dropped
                ok = ReadRecord(scratch, stream, line, m_fFileVersion, &itemMessage);
            }
            if (!ok) {
                m_strItemError = itemMessage;
                return 0;
            }
        }
        if (!more) return 0;
    }
}

template <class T> int CDornoDoc::WriteItemSection(std::FILE* stream, ItemList<T>& list) {
    if (list.Count() <= 0) return 1;
    if (list.m_nCount > list.m_nCapacity) list.m_nCount = list.m_nCapacity;
    int ok = 1;
    for (int i = 0; i < list.m_nCount; ++i) {
        if (std::fputc('~', stream) == EOF) ok = 0;
        if (!list[i].WriteItem(stream, m_fFileVersion)) ok = 0;
    }
    return ok;
}

int CDornoDoc::WriteMaterialSection(std::FILE* s) {
    return WriteItemSection(s, m_Materials);
}
int CDornoDoc::WriteBoundaryConditionSection(std::FILE* s) {
    return WriteItemSection(s, m_BoundaryConditions);
}
int CDornoDoc::WriteSourceSection(std::FILE* s) {
    return WriteItemSection(s, m_Sources);
}
int CDornoDoc::WriteReceiverSection(std::FILE* s) {
    return WriteItemSection(s, m_Receivers);
}

// ---- Reading --------------------------------------------------------------------

void CDornoDoc::ResetJobParametersForRead() {
    m_fTimeStepScale = 1.0f;
    m_fMaxFreq = 1.0e6f;
    m_fMinWaveLength = 0.001f;
    m_fDuration = 1.0e-5f;
    m_nDispFreq = 1;
    m_nSaveFreq = 0;
    m_nInterfaceBright = 63;
    m_strDispType = "U, V and W";
    m_fDispScale = 1.0f;
    m_nPointPerCycle = 10;
    m_nInfiniteBCIndex = 0;
    m_nThreadTotal = 1;
    m_strUserFile1 = "User1.wtf";
    m_strUserFile2 = "User2.wtf";
    // A model without a dump range must not inherit the previous model's
    // (a batch reads its jobs into one document).
    m_nDumpFirst = 0;
    m_nDumpLast = 0;
    m_nDumpInterval = 0;
}

int CDornoDoc::ReadJobParameterSection(std::FILE* f) {
    char token[kLineCapacity];
    // The value after a key: one whole token that is a number. A value that
    // is not refuses the file (-1, with the text naming key and value).
    char value[kLineCapacity];
    NumberRead refused = NumberRead::Taken;
    auto number = [&](auto parse, auto& out) {
        if (refused != NumberRead::Taken) return false;
        if (ReadToken(f, value, sizeof value) < 0) return false;
        refused = parse(value, out);
        if (refused == NumberRead::Taken) return true;
        m_strMessage = RefusedNumberText(value, token, refused);
        return false;
    };
    for (;;) {
        if (ReadToken(f, token, sizeof token) < 0) return 0;
        if (EqualNoCase(token, "<EndJobParameters>")) return 1;
        float fv = 0;
        int iv = 0;
        auto readFloat = [&](float& field) {
            if (number(ParseFloatToken, fv)) field = fv;
        };
        auto readShort = [&](short& field) {
            if (number(ParseIntToken, iv)) field = static_cast<short>(iv);
        };
        auto readByte = [&](std::uint8_t& field) {
            if (number(ParseIntToken, iv)) field = static_cast<std::uint8_t>(iv & 0xFF);
        };
        auto readRest = [&](std::string& field) {
            std::string rest;
            ReadTextLine(f, rest, kLineCapacity);
            ReplaceFEWithBlank(rest);
            field = rest;
        };
        if (EqualNoCase(token, "TimeStepScale"))
            readFloat(m_fTimeStepScale);
        else if (EqualNoCase(token, "MaxFreq"))
            readFloat(m_fMaxFreq);
        else if (EqualNoCase(token, "MinWaveLength"))
            readFloat(m_fMinWaveLength);
        else if (EqualNoCase(token, "Duration"))
            readFloat(m_fDuration);
        else if (EqualNoCase(token, "DispFreq"))
            readShort(m_nDispFreq);
        else if (EqualNoCase(token, "SaveFreq"))
            readShort(m_nSaveFreq);
        else if (EqualNoCase(token, "InterfaceBright"))
            readByte(m_nInterfaceBright);
        else if (EqualNoCase(token, "DispType"))
            readRest(m_strDispType);
        else if (EqualNoCase(token, "DispScale"))
            readFloat(m_fDispScale);
        else if (EqualNoCase(token, "PointPerCycle"))
            readShort(m_nPointPerCycle);
        else if (EqualNoCase(token, "InfiniteBCIndex"))
            readByte(m_nInfiniteBCIndex);
        else if (EqualNoCase(token, "InfiniteFactor"))
            readFloat(m_fInfiniteFactor);
        else if (EqualNoCase(token, "ThreadTotal"))
            readShort(m_nThreadTotal);
        else if (EqualNoCase(token, "CMax")) {
            // The capacity as the job-parameter setter would store it: whole
            // units of 1024, at least one, so a stray value cannot size the
            // coefficient tables wrongly.
            if (number(ParseIntToken, iv)) {
                const int k = iv >= 1024 ? iv / 1024 : 1;
                m_nCMax = k * 1024;
            }
        } else if (EqualNoCase(token, "DumpDisplacement")) {
            int a = 0, b = 0, c = 0;
            if (number(ParseIntToken, a) && number(ParseIntToken, b) && number(ParseIntToken, c)) {
                m_nDumpFirst = a;
                m_nDumpLast = b;
                m_nDumpInterval = c;
            }
        } else if (EqualNoCase(token, "UserFile1"))
            readRest(m_strUserFile1);
        else if (EqualNoCase(token, "UserFile2"))
            readRest(m_strUserFile2);
        // Any other token is ignored.
        if (refused != NumberRead::Taken) return -1;
    }
}

int CDornoDoc::SkipToKeyword(std::FILE* f, const char* keyword) {
    char token[kLineCapacity];
    for (;;) {
        if (ReadToken(f, token, sizeof token) < 0) return 0;
        if (EqualNoCase(token, keyword)) return 1;
    }
}

int CDornoDoc::ReadGeometrySection(std::FILE* f) {
    char token[kLineCapacity];
    for (;;) {
        if (ReadToken(f, token, sizeof token) < 0) return 0;
        if (EqualNoCase(token, "<EndGeometry>")) return 1;
        if (EqualNoCase(token, "Format")) {
            // The number is dropped, but must be one.
            char value[kLineCapacity];
            int dropped = 0;
            if (ReadToken(f, value, sizeof value) < 0) return 0;
            const NumberRead read = ParseIntToken(value, dropped);
            if (read != NumberRead::Taken) {
                m_strMessage = RefusedNumberText(value, "Format", read);
                return -1;
            }
        } else if (EqualNoCase(token, "ObjectFileName")) {
            std::string name;
            ReadTextLine(f, name, kLineCapacity);
            ReplaceFEWithBlank(name);
            m_strObjectFileName = platform::NormalizeStoredPath(name);
        }
    }
}

int CDornoDoc::ReadModelFile(const std::string& path) {
    platform::ScopedCLocale cLocale;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return 0;

    DeleteContents();
    SetPathName(path);
    SetModifiedFlag(false);
    AllocMaterialList();
    AllocBoundaryConditionList();
    AllocSourceList();
    AllocReceiverList();
    for (CPlotData* plot :
         {&m_PlotReceiver, &m_PlotSpectrum, &m_PlotAttenuation, &m_PlotP, &m_PlotSpare})
        plot->ResetSettings();

    auto fail = [&](const char* format) {
        m_strMessage = Format(format, path);
        std::fclose(f);
        return 0;
    };
    // A value that is not a number: its text, then which file is refused.
    auto refuse = [&](const std::string& text) {
        m_strMessage = text + " The model file " + path + " cannot be opened.";
        std::fclose(f);
        return 0;
    };

    char token[kLineCapacity];
    if (ReadToken(f, token, sizeof token) < 0 ||
        (!EqualNoCase(token, "<<KelvaneModel>>") && !EqualNoCase(token, "<<KelvanePlusModel>>")))
        return fail("File '%s' is not a Kelvane model. To load a 3D object file, please use 'Load "
                    "Geometry' command under Wave -> Geometry menu.");
    if (EqualNoCase(token, "<<KelvanePlusModel>>"))
        return fail("'%s' is a Kelvane Plus model and can't be opened by Kelvane.");

    ResetJobParametersForRead();

    // A section keyword met by a section reader that lacked its end keyword is
    // handled as the next token, so that section's items are not lost.
    std::string pending;
    // Keywords the file spells in a way no section does (a misspelled
    // section): read on as ignored text, and said once when the file is read.
    std::string unknownKeywords;
    int unknownCount = 0;
    for (;;) {
        if (!pending.empty()) {
            std::snprintf(token, sizeof token, "%s", pending.c_str());
            pending.clear();
        } else if (ReadToken(f, token, sizeof token) < 0) {
            return fail("No keyword <<EndKelvaneModel>> in %s");
        }

        if (EqualNoCase(token, "<<EndKelvaneModel>>")) break;
        if (EqualNoCase(token, "<Version>")) {
            float version = 0;
            char value[kLineCapacity];
            if (ReadToken(f, value, sizeof value) < 0) continue;
            const NumberRead read = ParseFloatToken(value, version);
            if (read != NumberRead::Taken) return refuse(RefusedNumberText(value, token, read));
            if (version > m_fProgramVersion) {
                const int answer = ReportMessage(
                    std::string("The file was created by a newer version of this "
                                "program. ") +
                        "It may not be loaded correctly. " + "Do you want to load the file anyway?",
                    platform::MsgYesNo | platform::MsgIconQuestion);
                if (answer != platform::AnswerYes) {
                    std::fclose(f);
                    return 0;
                }
            }
            m_fFileVersion = version;
        } else if (EqualNoCase(token, "<Header>")) {
            if (!SkipToKeyword(f, "<EndHeader>")) return fail("No keyword <EndHeader> in %s");
        } else if (EqualNoCase(token, "<Comment>")) {
            if (!ReadCommentSection(f)) return fail("No keyword <EndComment> in %s");
        } else if (EqualNoCase(token, "<Geometry>")) {
            const int read = ReadGeometrySection(f);
            if (read < 0) return refuse(m_strMessage);
            if (!read) return fail("No keyword <EndGeometry> in %s");
        } else if (EqualNoCase(token, "<JobParameters>")) {
            const int read = ReadJobParameterSection(f);
            if (read < 0) return refuse(m_strMessage);
            if (!read) return fail("No keyword <EndJobParameters> in %s");
        } else {
            struct Section {
                const char* start;
                const char* end;
                const char* missing;
                int (CDornoDoc::*read)(std::FILE*, const char*, std::string&);
            };
            static const Section sections[] = {
                {"<MaterialProperties>", "<EndMaterialProperties>",
                 "No keyword <EndMaterialProperties> in %s", &CDornoDoc::ReadMaterialSection},
                {"<BoundaryConditions>", "<EndBoundaryConditions>",
                 "No keyword <EndBoundaryConditions> in %s",
                 &CDornoDoc::ReadBoundaryConditionSection},
                {"<Sources>", "<EndSources>", "No keyword <EndSources> in %s",
                 &CDornoDoc::ReadSourceSection},
                {"<Receivers>", "<EndReceivers>", "No keyword <EndReceivers> in %s",
                 &CDornoDoc::ReadReceiverSection},
            };
            if (IsUnknownKeyword(token)) {
                unknownKeywords += std::string(unknownCount++ ? ", '" : "'") + token + "'";
                continue;
            }
            for (const Section& s : sections) {
                if (!EqualNoCase(token, s.start)) continue;
                std::string met;
                m_strItemError.clear();
                if (!(this->*s.read)(f, s.end, met)) {
                    // A record stopped by a value that is not a number, with
                    // the file going on after it.
                    if (!m_strItemError.empty() && !std::feof(f)) return refuse(m_strItemError);
                    fail(s.missing);
                    // A record cut short says where; keep the section's text after it.
                    if (!m_strItemError.empty()) m_strMessage = m_strItemError + " " + m_strMessage;
                    return 0;
                }
                if (!met.empty()) {
                    // The section ended at another section's keyword: say so,
                    // and read that section as well.
                    ReportMessage(Format(s.missing, path), platform::MsgIconExclamation);
                    pending = met;
                }
                break;
            }
        }
    }
    std::fclose(f);

    if (unknownCount > 0)
        ReportMessage((unknownCount == 1 ? "Unknown keyword " : "Unknown keywords ") +
                          unknownKeywords + " in " + path +
                          ": the text up to the next known keyword is ignored.",
                      platform::MsgIconExclamation);
    if (!LoadObject() && !m_strMessage.empty())
        ReportMessage(m_strMessage, platform::MsgIconExclamation);
    SetModifiedFlag(false);
    CommentViewer& viewer = AutoDisplayCommentViewer();
    if (!m_pBatchLog && viewer && IsAutoDisplayComment(m_strComment)) viewer(*this);
    return 1;
}

void CDornoDoc::SetAutoDisplayCommentViewer(CommentViewer viewer) {
    AutoDisplayCommentViewer() = std::move(viewer);
}

int CDornoDoc::ReadMaterialSection(std::FILE* f, const char* end, std::string& met) {
    return ReadItemSection(f, m_Materials, end, met);
}
int CDornoDoc::ReadBoundaryConditionSection(std::FILE* f, const char* end, std::string& met) {
    return ReadItemSection(f, m_BoundaryConditions, end, met);
}
int CDornoDoc::ReadSourceSection(std::FILE* f, const char* end, std::string& met) {
    return ReadItemSection(f, m_Sources, end, met);
}
int CDornoDoc::ReadReceiverSection(std::FILE* f, const char* end, std::string& met) {
    return ReadItemSection(f, m_Receivers, end, met);
}

int CDornoDoc::OnOpenDocument(const std::string& path) {
    m_strMessage.clear();
    if (!ReadModelFile(path)) {
        ReportMessage(m_strMessage, platform::MsgIconInformation);
        return 0;
    }
    return 1;
}

// ---- Writing --------------------------------------------------------------------

int CDornoDoc::WriteModelFile(std::FILE* f) {
    int ok = 1;
    auto put = [&](int r) {
        if (r < 0) ok = 0;
    };
    put(std::fprintf(f, "<<KelvaneModel>>\n"));
    put(std::fprintf(f, "<Version> %.2f\n", m_fProgramVersion));
    m_fFileVersion = m_fProgramVersion;
    put(std::fprintf(f, "<Header>\nFormat %d\n", 1));
    put(std::fprintf(f, "Note: This is a Kelvane Plus generated file.  Please do not edit.\n"));
    put(std::fprintf(f, "<EndHeader>\n"));
    put(std::fprintf(f, "<Comment>\n"));
    if (!WriteCommentSection(f)) ok = 0;
    put(std::fprintf(f, "\n<EndComment>\n"));
    put(std::fprintf(f, "<Geometry>\nFormat %d\n", 1));
    put(std::fprintf(f, "ObjectFileName %s\n",
                     m_strObjectFileName.empty() ? "None" : m_strObjectFileName.c_str()));
    put(std::fprintf(f, "<EndGeometry>\n"));

    put(std::fprintf(f, "<MaterialProperties>\n"));
    if (m_Materials.Count() > 0 && !WriteMaterialSection(f)) ok = 0;
    put(std::fprintf(f, "<EndMaterialProperties>\n"));
    put(std::fprintf(f, "<BoundaryConditions>\n"));
    if (!WriteBoundaryConditionSection(f)) ok = 0;
    put(std::fprintf(f, "<EndBoundaryConditions>\n"));
    put(std::fprintf(f, "<Sources>\n"));
    if (!WriteSourceSection(f)) ok = 0;
    put(std::fprintf(f, "<EndSources>\n"));
    put(std::fprintf(f, "<Receivers>\n"));
    if (!WriteReceiverSection(f)) ok = 0;
    put(std::fprintf(f, "<EndReceivers>\n"));

    put(std::fprintf(f, "<JobParameters>\n"));
    put(std::fprintf(f, "TimeStepScale %e\n", m_fTimeStepScale));
    put(std::fprintf(f, "MaxFreq %e\n", m_fMaxFreq));
    put(std::fprintf(f, "MinWaveLength %e\n", m_fMinWaveLength));
    put(std::fprintf(f, "Duration %e\n", m_fDuration));
    put(std::fprintf(f, "DispFreq %d\n", m_nDispFreq));
    put(std::fprintf(f, "SaveFreq %d\n", m_nSaveFreq));
    put(std::fprintf(f, "InterfaceBright %d\n", m_nInterfaceBright));
    put(std::fprintf(f, "DispType %s\n", m_strDispType.c_str()));
    put(std::fprintf(f, "DispScale %f\n", m_fDispScale));
    put(std::fprintf(f, "PointPerCycle %d\n", m_nPointPerCycle));
    put(std::fprintf(f, "InfiniteBCIndex %d\n", m_nInfiniteBCIndex));
    put(std::fprintf(f, "InfiniteFactor %f\n", m_fInfiniteFactor));
    put(std::fprintf(f, "ThreadTotal %d\n", m_nThreadTotal));
    put(std::fprintf(f, "CMax %d\n", m_nCMax));
    if (m_nDumpInterval > 0)
        put(std::fprintf(f, "DumpDisplacement %d %d %d\n", m_nDumpFirst, m_nDumpLast,
                         m_nDumpInterval));
    if (m_strUserFile1 != "User1.wtf")
        put(std::fprintf(f, "UserFile1 %s\n", m_strUserFile1.c_str()));
    if (m_strUserFile2 != "User2.wtf")
        put(std::fprintf(f, "UserFile2 %s\n", m_strUserFile2.c_str()));
    put(std::fprintf(f, "<EndJobParameters>\n"));
    put(std::fprintf(f, "<<EndKelvaneModel>>\n"));
    return ok;
}

void CDornoDoc::OfferToSaveModifiedObject() {
    while (m_bObjectModified) {
        if (m_strObjectFileName != "None") {
            const std::string question =
                Format("Current geometry modification has not been saved to file '%s'. ",
                       m_strObjectFileName) +
                "Do you want to replace the geometry file? " +
                "(To save a new geometry file, click No.)";
            if (ReportMessage(question, platform::MsgYesNo | platform::MsgIconQuestion) ==
                platform::AnswerYes) {
                if (SaveObject()) break;
                ReportMessage(Format("Unable to replace file '%s'.", m_strObjectFileName),
                              platform::MsgIconInformation);
                if (ReportMessage("Geometry is not saved. Try to save again?",
                                  platform::MsgYesNo | platform::MsgIconQuestion) ==
                    platform::AnswerYes)
                    continue;
                break;
            }
        }
        platform::FileDialogRequest request;
        request.save = true;
        request.defaultExt = "wid";
        request.filter = "WID Files (*.wid)|*.wid|All Files (*.*)|*.*||";
        request.overwritePrompt = true;
        std::vector<std::string> chosen;
        if (platform::Ui().ChooseFile(request, chosen) && !chosen.empty())
            SaveObjectAs(chosen.front());
        break;
    }
}

int CDornoDoc::OnSaveDocument(const std::string& path) {
    OfferToSaveModifiedObject();

    platform::WaitCursor wait;
    platform::ScopedCLocale cLocale;
    // The model file replaces the old one only once it is complete, so a
    // failed write never leaves a half-written model in its place.
    platform::ReplacingFile out;
    if (!out.Open(path)) return 0;
    const float versionBefore = m_fFileVersion;
    const int written = WriteModelFile(out.Stream());
    if (!out.Finish(written != 0)) {
        m_fFileVersion = versionBefore;
        m_strMessage = Format("Unable to save the model file '%s'.", path);
        return 0;
    }
    SetModifiedFlag(false);
    return 1;
}
