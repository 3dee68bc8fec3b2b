// The raw geometry dump and loading a geometry (WID) file.
#include "model/DornoDoc.h"
#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <cstdio>

namespace {

constexpr int kDumpHeaderSize = 96;

} // namespace

int CDornoDoc::ExportGeometry(const std::string& path) {
    const std::string failed = "Unable to save file '" + path + "'.";
    if (!m_pObject) {
        m_strMessage = failed;
        return 0;
    }
    platform::WaitCursor wait;
    char header[160];
    int length = 0;
    {
        platform::ScopedCLocale locale;
        length = std::snprintf(header, sizeof header,
                               "header= %d, x= %10d, y= %10d, z= %10d, res= %12.4f voxel/mm,  "
                               "end-header",
                               kDumpHeaderSize, m_nx, m_ny, m_nz, m_fResX / 25.4);
    }
    // Readers skip exactly 96 bytes: a longer header (a resolution of more
    // than twelve characters) would shift every voxel.
    if (length != kDumpHeaderSize) {
        m_strMessage = failed + " The resolution does not fit the 96-byte header.";
        return 0;
    }
    platform::ReplacingFile file;
    bool ok = file.Open(path);
    if (ok) ok = std::fwrite(header, 1, kDumpHeaderSize, file.Stream()) == kDumpHeaderSize;
    for (int z = 0; ok && z < m_nz; ++z)
        for (int y = 0; ok && y < m_ny; ++y)
            ok = std::fwrite(m_pObject[z][y], 1, static_cast<std::size_t>(m_nx), file.Stream()) ==
                 static_cast<std::size_t>(m_nx);
    if (!file.Finish(ok)) {
        m_strMessage = failed;
        return 0;
    }
    return 1;
}

int CDornoDoc::LoadGeometry(const std::string& path) {
    const std::string previous = m_strObjectFileName;
    m_strObjectFileName = path;
    const int result = LoadObject();
    if (result != 1) {
        m_strObjectFileName = previous;
        return result;
    }
    m_bObjectModified = 0;
    // Another file: the model now names it.
    if (path != previous) SetModifiedFlag(true);
    return 1;
}
