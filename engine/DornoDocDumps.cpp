// Displacement dumps (.frm): the three displacement components of every grid
// node, either binary (int32 I, J, K, then per z and y the rows of U, V and
// W as little-endian float32) or as text lines "x y z U V W".
#include "model/DornoDoc.h"

#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Writes the current or previous displacement fields to a dump file and builds the file names for
// scheduled dumps. The dump folder is one program-wide string, so a change through any document
// applies to all of them. DumpDisplacement writes through a ReplacingFile and keeps a single ok
// flag that stops the loops at the first failed write. Binary rows are gathered in a reused byte
// buffer before they are written.
std::string g_strDumpFrameDir;

// Appends n floats as little-endian float32.
void AppendFloats(std::vector<std::uint8_t>& out, const float* values, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const auto u = std::bit_cast<std::uint32_t>(values[i]);
        for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
    }
}

void AppendI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    // The shift is done on the unsigned value, so a negative number gives its two's complement
    // bytes, lowest first, whatever the byte order of the machine.
    const auto u = static_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(u >> (8 * b)));
}

} // namespace

void CDornoDoc::SetDumpFrameDir(const std::string& folder) {
    g_strDumpFrameDir = folder;
}

std::string CDornoDoc::GetDumpFrameDir() {
    return g_strDumpFrameDir;
}

std::string CDornoDoc::ScheduledDumpPath(int step) const {
    std::string title = GetTitle();
    // Only the last extension goes: with no folder set, title "a.b.mod" at step 40 gives
    // "./a.bS40.frm".
    const auto dot = title.find_last_of('.');
    if (dot != std::string::npos) title.erase(dot);
    std::string folder = g_strDumpFrameDir.empty() ? std::string(".") : g_strDumpFrameDir;
    if (folder.back() != '/') folder += '/';
    return folder + title + "S" + std::to_string(step) + ".frm";
}

int CDornoDoc::DumpDisplacement(const std::string& path, char component, int binary) {
    const std::string failed = "Unable to save file '" + path + "'.";
    // Any component other than 'm' selects the current level.
    const bool previous = component == 'm';
    NodeField U = previous ? m_Um : m_U;
    NodeField V = previous ? m_Vm : m_V;
    NodeField W = previous ? m_Wm : m_W;
    if (!U || !V || !W) {
        m_strMessage = failed;
        return 0;
    }

    platform::ReplacingFile out;
    if (!out.Open(path)) {
        m_strMessage = failed;
        return 0;
    }
    std::FILE* f = out.Stream();
    platform::WaitCursor wait;
    platform::ScopedCLocale cLocale;
    bool ok = true;
    std::vector<std::uint8_t> bytes;
    // A row has one node more than there are cells, while the header stores cell counts. With I =
    // J = K = 1 the binary file is 12 + 8 * 3 * 4 = 108 bytes.
    const auto row = static_cast<std::size_t>(m_nI) + 1;
    if (binary) {
        AppendI32(bytes, m_nI);
        AppendI32(bytes, m_nJ);
        AppendI32(bytes, m_nK);
        ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    for (int z = 0; ok && z <= m_nK; ++z) {
        // A grid of one plane has nothing left to do after it.
        const int percent = m_nK > 0 ? 100 * z / m_nK : 100;
        char text[64];
        std::snprintf(text, sizeof text, "Dump frame...%d%%.", percent);
        m_strProgressText = text;
        ShowProgressText();
        for (int y = 0; ok && y <= m_nJ; ++y) {
            if (binary) {
                bytes.clear();
                for (NodeField c : {U, V, W}) AppendFloats(bytes, c[z][y], row);
                ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            } else {
                for (int x = 0; ok && x <= m_nI; ++x)
                    ok = std::fprintf(
                             f, "%d %d %d %f %f %f\n", x, y, z, static_cast<double>(U[z][y][x]),
                             static_cast<double>(V[z][y][x]), static_cast<double>(W[z][y][x])) > 0;
            }
        }
    }
    // Finish runs after a failed write too and is told the outcome, so its result decides success.
    if (!out.Finish(ok)) {
        m_strMessage = failed;
        return 0;
    }
    return 1;
}
