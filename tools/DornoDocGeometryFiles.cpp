// The raw geometry dump, loading a geometry (WID) file and the PCX slice
// series.
#include "app/Pcx.h"
#include "model/DornoDoc.h"
#include "platform/CLocale.h"
#include "platform/ReplacingFile.h"
#include "platform/Ui.h"

#include <climits>
#include <cmath>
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

std::string CDornoDoc::PcxSeriesBase(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    const std::size_t dot = name.find_last_of('.');
    // A '.' in a folder's name (/data/run.v2/scan) is not an extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

int CDornoDoc::ExportObjectToPcx(const std::string& name, unsigned firstSlice, unsigned lastSlice,
                                 unsigned firstNumber) {
    if (!m_pObject) {
        m_strMessage = "There is no 3D object.";
        return 0;
    }
    const std::string base = PcxSeriesBase(name);
    platform::WaitCursor wait;
    for (unsigned long long i = firstSlice; i <= lastSlice; ++i) {
        // An index beyond the object shows its last slice.
        const int index =
            i > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(i);
        if (ShowObjectSlice(index, 3) != 1) continue;
        SetPcxResolution(std::lround(m_fImageResX), std::lround(m_fImageResY));
        char number[32];
        std::snprintf(number, sizeof number, "%04lld",
                      static_cast<long long>(i) + firstNumber - static_cast<long long>(firstSlice));
        const std::string path = base + number + ".pcx";
        if (!ExportDisplayImagePcx(path))
            ReportMessage("Unable to save file '" + path + "'.", platform::MsgIconInformation);
    }
    return 1;
}
