// The wave field as gray levels: the mapping of a node's displacement to a
// gray level (with the automatic scale, the contrast table and the
// brightening of interface nodes), the wave-field slice of the display
// image, and the playback frames, WID files of one gray level per grid node
// that the playback control loads in place of the voxel object.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr float kMetresPerInch = 0.0254f;

// The displayed quantity of a node by DispType, x 200.
float DisplayValue(const std::string& type, float u, float v, float w) {
    if (type == "U only") return std::fabs(u) * 200.0f;
    if (type == "V only") return std::fabs(v) * 200.0f;
    if (type == "W only") return std::fabs(w) * 200.0f;
    // "U, V and W", "U and V", and any other text: the magnitude.
    return std::sqrt(u * u + v * v + w * w) * 200.0f;
}

} // namespace

std::uint8_t CDornoDoc::DisplacementToGray(NodeField U, NodeField V, NodeField W, int x, int y,
                                           int z) {
    // Automatic scale: the largest value of the last step scales this one.
    if (m_nStep != m_nGrayStep) {
        m_nGrayStep = m_nStep;
        if (m_fGrayRunningMax > 0.0f) m_fGrayFrameMax = m_fGrayRunningMax;
        m_fGrayRunningMax = 0.0f;
    }
    if (m_pNodeFlags && (m_pNodeFlags[z][y][x] & NodeFlagHoldMask) != 0) return 255;
    const std::int32_t index = m_pCoefIndex ? m_pCoefIndex[z][y][x] : 0;
    if (index == kVoidCoefIndex) return 255;

    float value = DisplayValue(m_strDispType, U[z][y][x], V[z][y][x], W[z][y][x]);
    if (value > 255.0f) value = 255.0f;
    if (value > m_fGrayRunningMax) m_fGrayRunningMax = value;

    float scaled;
    if (m_fDispScale != 0.0f)
        scaled = value * m_fDispScale;
    else
        // Before a step has passed there is no frame maximum yet: black.
        scaled = m_fGrayFrameMax > 0.0f ? value * 255.0f / m_fGrayFrameMax : 0.0f;
    if (scaled > 255.0f) scaled = 255.0f;
    if (!(scaled > 0.0f)) scaled = 0.0f; // a negative scale shows black
    int gray = static_cast<int>(scaled);

    if (m_bContrastEnhance == 1)
        gray = static_cast<int>(255.0 * std::log(1.0 + 50.0 * gray / 255.0) / std::log(51.0));
    if (index >= m_Materials.m_nCapacity) {
        const float bright = static_cast<float>(gray) + static_cast<float>(m_nInterfaceBright);
        gray = bright > 255.0f ? 255 : static_cast<int>(bright);
    }
    return static_cast<std::uint8_t>(std::clamp(gray, 0, 255));
}

std::string CDornoDoc::PlaybackFrameName(int step) const {
    std::string path = GetPathName();
    if (path.empty()) return path;
    // The extension is cut from the file name only, never from a folder.
    const auto slash = path.find_last_of('/');
    const auto dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    return path + "#" + std::to_string(step) + ".WID";
}

int CDornoDoc::SaveWaveFieldAsObject(const std::string& path) {
    if (!m_U || !m_V || !m_W) {
        m_strMessage = "Fail to save the object.";
        return 0;
    }
    const int nx = m_nI + 1, ny = m_nJ + 1, nz = m_nK + 1;
    VoxelVolume volume = Alloc3DByteArray(nx, ny, nz);
    if (!volume) {
        m_strMessage = "Unable to allocate space for 3D object.";
        return 0;
    }
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x)
                volume[z][y][x] = DisplacementToGray(m_U, m_V, m_W, x, y, z);
    WidHeader header;
    std::string reason = "The grid's sizes cannot be stored in a WID file.";
    const int ok = header.SetupFromVolume(kMetresPerInch / m_hx, kMetresPerInch / m_hy,
                                          kMetresPerInch / m_hz, nx, ny, nz, volume, 1, 0) == 1 &&
                   SaveWIDFile(header, volume, path.c_str(), &reason) == 1;
    Free3DByteArray(nx, ny, nz, volume);
    if (!ok) {
        m_strMessage = "Fail to save the object. " + reason;
        return 0;
    }
    return 1;
}

int CDornoDoc::LoadPlaybackFrame(int n) {
    const std::string path = n == -1 ? m_strObjectFileName : PlaybackFrameName(n);
    if (path.empty()) return 0;
    VoxelVolume volume;
    WidHeader header;
    {
        platform::WaitCursor wait;
        // The object is replaced only by a frame that could be read.
        volume = ReadWIDFile(header, path.c_str());
    }
    if (!volume) return 0;
    FreeObject();
    m_pObject = volume;
    m_WidHeader = header;
    m_nx = header.m_nx;
    m_ny = header.m_ny;
    m_nz = header.m_nz;
    m_fResX = header.m_fResX;
    m_fResY = header.m_fResY;
    m_fResZ = header.m_fResZ;
    if (ShowObjectSlice(m_nSliceIndex, m_nSliceDir)) {
        UpdateDib();
        UpdateAllViews(nullptr, 'm');
    }
    return 1;
}

int CDornoDoc::ExtractWaveSlice(NodeField U, NodeField V, NodeField W, int nodesX, int nodesY,
                                int nodesZ, int sliceIndex, int sliceDir) {
    m_nSliceDir = sliceDir;
    m_nSliceIndex = sliceIndex;
    m_bWaveSlice = 1;
    if (!U || !V || !W) return 0;
    if (sliceDir < 1 || sliceDir > 3) return 1; // the image stays as it was
    const int axisNodes = sliceDir == 1 ? nodesX : sliceDir == 2 ? nodesY : nodesZ;
    const int index = std::clamp(sliceIndex, 0, std::max(0, axisNodes - 1));
    const int cols = sliceDir == 1 ? nodesY : sliceDir == 2 ? nodesZ : nodesX;
    const int rows = sliceDir == 1 ? nodesZ : sliceDir == 2 ? nodesX : nodesY;
    m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, cols, rows);
    if (!m_pDisplayImage) return 0;
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* line = m_pDisplayImage[r];
        for (int c = 0; c < cols; ++c) {
            if (sliceDir == 1)
                line[c] = DisplacementToGray(U, V, W, index, c, r);
            else if (sliceDir == 2)
                line[c] = DisplacementToGray(U, V, W, r, index, c);
            else
                line[c] = DisplacementToGray(U, V, W, c, r, index);
        }
    }
    if (m_hx > 0.0f) m_fImageResX = kMetresPerInch / m_hx;
    if (m_hx > 0.0f) m_fImageResY = kMetresPerInch / m_hx;
    return 1;
}

int CDornoDoc::ShowWaveSlice(int sliceIndex, int sliceDir) {
    return ExtractWaveSlice(m_U, m_V, m_W, m_nI + 1, m_nJ + 1, m_nK + 1, sliceIndex, sliceDir);
}
