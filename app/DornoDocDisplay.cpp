// The document's display image and bitmap: object slices cut into the image,
// the material colour tables, the packed bitmap and its palette built from
// the image, and the export of the image as a PCX file. Wave-field slices
// are cut by the engine (engine/DornoDocFrames.cpp) into the same image.
#include "app/Dib.h"
#include "app/ItemColors.h"
#include "app/Pcx.h"
#include "app/WorkingFolders.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {
// Image resolutions are in pixels per inch; this turns pixel counts into metres.
constexpr float kMetresPerInch = 0.0254f;
} // namespace

// Returns the image to use from now on; the caller must store it, since the old one may have been
// freed. An unchanged size gives back the same rows with their old pixels, and a side below 1 or a
// failed allocation gives null.
std::uint8_t** CDornoDoc::ReallocDisplayImage(std::uint8_t** image, int columns, int rows) {
    if (image && m_nImageCols == columns && m_nImageRows == rows) return image;
    // Must come before the members change: m_nImageRows still holds the row count of the old
    // image.
    Free2DByteArray(m_nImageRows, image);
    m_nImageCols = columns;
    m_nImageRows = rows;
    if (columns < 1 || rows < 1) return nullptr;
    // The trailing () sets all row pointers to null, so that after a failed row Free2DByteArray
    // can delete the whole table.
    auto** table = new (std::nothrow) std::uint8_t*[static_cast<std::size_t>(rows)]();
    if (!table) return nullptr;
    for (int r = 0; r < rows; ++r) {
        table[r] = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(columns)];
        if (!table[r]) return Free2DByteArray(rows, table);
    }
    return table;
}

std::uint8_t** CDornoDoc::Free2DByteArray(int rows, std::uint8_t** image) {
    if (!image) return nullptr;
    for (int r = 0; r < rows; ++r) delete[] image[r];
    delete[] image;
    return nullptr;
}

int CDornoDoc::GetDisplayPixel(int column, int row) const {
    if (!m_pDisplayImage || column < 0 || row < 0 || column >= m_nImageCols || row >= m_nImageRows)
        return -1;
    return m_pDisplayImage[row][column];
}

float CDornoDoc::GetDisplayWidth() const {
    // Wave-field pixels are grid nodes, so the width is the gaps between them: 101 nodes at 100
    // per inch span 100 gaps, or 0.0254 m. Voxels have a width of their own, so 100 columns of an
    // object slice give the same.
    const int spans = m_bWaveSlice ? m_nImageCols - 1 : m_nImageCols;
    return m_fImageResX > 0.0f ? static_cast<float>(spans) * kMetresPerInch / m_fImageResX : 0.0f;
}

float CDornoDoc::GetDisplayHeight() const {
    const int spans = m_bWaveSlice ? m_nImageRows - 1 : m_nImageRows;
    return m_fImageResY > 0.0f ? static_cast<float>(spans) * kMetresPerInch / m_fImageResY : 0.0f;
}

// Cuts one plane out of the volume, which is indexed [z][y][x]. The direction and flags are stored
// even when there is no volume and the result is 0.
int CDornoDoc::ExtractObjectSlice(VoxelVolume volume, int nx, int ny, int nz, int sliceIndex,
                                  int sliceDir) {
    if (sliceDir < 1 || sliceDir > 3) sliceDir = 3;
    m_nSliceDir = sliceDir;
    // Kept as asked, not clamped; the cut below uses the clamped index. With nx = 100, index 120
    // along x shows slice 99.
    m_nSliceIndex = sliceIndex;
    m_bWaveSlice = 0;
    m_b3DRendering = 0;
    if (!volume || nx < 1 || ny < 1 || nz < 1) return 0;
    const int axis = sliceDir == 1 ? nx : sliceDir == 2 ? ny : nz;
    const int index = std::clamp(sliceIndex, 0, axis - 1);
    // Columns and rows follow the cyclic axis order: y and z for direction 1, z and x for 2, x and
    // y for 3.
    const int cols = sliceDir == 1 ? ny : sliceDir == 2 ? nz : nx;
    const int rows = sliceDir == 1 ? nz : sliceDir == 2 ? nx : ny;
    m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, cols, rows);
    if (!m_pDisplayImage) return 0;
    for (int r = 0; r < rows; ++r) {
        std::uint8_t* line = m_pDisplayImage[r];
        if (sliceDir == 3) {
            // Along z an image row is a contiguous run of x voxels and can be copied whole; the
            // other directions gather voxel by voxel.
            std::memcpy(line, volume[index][r], static_cast<std::size_t>(cols));
        } else if (sliceDir == 1) {
            for (int c = 0; c < cols; ++c) line[c] = volume[r][c][index];
        } else {
            for (int c = 0; c < cols; ++c) line[c] = volume[c][index][r];
        }
    }
    // Each resolution belongs to the model axis shown along the columns or rows, so these must
    // match the choice of cols and rows above.
    m_fImageResX = sliceDir == 1 ? m_fResY : sliceDir == 2 ? m_fResZ : m_fResX;
    m_fImageResY = sliceDir == 1 ? m_fResZ : sliceDir == 2 ? m_fResX : m_fResY;
    return 1;
}

int CDornoDoc::ShowObjectSlice(int sliceIndex, int sliceDir) {
    return ExtractObjectSlice(m_pObject, m_nx, m_ny, m_nz, sliceIndex, sliceDir);
}

int CDornoDoc::ShowCurrentSlice() {
    if (ShowObjectSlice(m_nSliceIndex, m_nSliceDir) != 1) return 0;
    // The bitmap is rebuilt before the views are told, so that they find the new slice in it.
    UpdateDib();
    UpdateAllViews(nullptr, 'a');
    return 1;
}

int CDornoDoc::BuildMaterialColorTable() {
    for (std::uint8_t*& table : m_pColorTable) {
        if (!table) table = new (std::nothrow) std::uint8_t[256];
        if (!table) return 0;
        // Starts as the gray ramp on each call, so levels without a material stay gray and colours
        // of earlier materials vanish.
        for (int i = 0; i < 256; ++i) table[i] = static_cast<std::uint8_t>(i);
    }
    const int count = std::min<int>(m_Materials.Count(), m_Materials.m_nCapacity);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t gray = m_Materials[i].m_nGrayLevel;
        // Level 255 keeps its white from the ramp. For other levels shared by two materials, the
        // later one sets the colour.
        if (gray == 255) continue;
        const platform::Rgb color = app::ItemColor(i);
        m_pColorTable[0][gray] = color.r;
        m_pColorTable[1][gray] = color.g;
        m_pColorTable[2][gray] = color.b;
    }
    return 1;
}

void CDornoDoc::FreeDibAndPalette() {
    delete[] m_pDib;
    m_pDib = nullptr;
    delete[] m_pPalette;
    m_pPalette = nullptr;
}

// Rebuilds the bitmap and palette from the display image; run it after the image or the materials
// change. Without an image the old bitmap is left as it is, while a refused size leaves none.
int CDornoDoc::UpdateDib() {
    if (!m_pDisplayImage) return 0;
    FreeDibAndPalette();
    m_bMaterialColors = m_strDisplayKind == "MaterialProperties" ? 1 : 0;
    // Without memory for the colour tables the picture falls back to gray instead of failing.
    if (m_bMaterialColors && !BuildMaterialColorTable()) m_bMaterialColors = 0;
    // Refused before anything is allocated: the header's fields are 32-bit.
    if (app::DibBytes(m_nImageCols, m_nImageRows) < 0) {
        ReportMessage("DIB is too large", platform::MsgIconInformation);
        return 0;
    }
    m_pDib = m_bMaterialColors
                 ? app::CreateDib(m_nImageCols, m_nImageRows, m_pDisplayImage, m_pColorTable[0],
                                  m_pColorTable[1], m_pColorTable[2])
                 : app::CreateDib(m_nImageCols, m_nImageRows, m_pDisplayImage, nullptr, nullptr,
                                  nullptr);
    // Also called when CreateDib gave null; it then just leaves the palette null.
    BuildDibPalette();
    return m_pDib ? 1 : 0;
}

void CDornoDoc::BuildDibPalette() {
    delete[] m_pPalette;
    m_pPalette = nullptr;
    if (!m_pDib) return;
    if (app::DibWidth(m_pDib) < 0 || app::DibHeight(m_pDib) < 0) {
        FreeDibAndPalette();
        ReportMessage("DIB is too large", platform::MsgIconInformation);
        return;
    }
    // Read from the header, so the stored size describes the bitmap that the palette belongs to.
    m_nDibWidth = app::DibWidth(m_pDib);
    m_nDibHeight = app::DibHeight(m_pDib);
    m_pPalette = app::CreateDibPalette(m_pDib);
}

// Frees the colour tables too, which UpdateDib otherwise keeps for reuse; BuildMaterialColorTable
// allocates them again when needed.
void CDornoDoc::FreeDisplayBitmap() {
    FreeDibAndPalette();
    for (std::uint8_t*& table : m_pColorTable) {
        delete[] table;
        table = nullptr;
    }
}

int CDornoDoc::ExportDisplayImagePcx(const std::string& path) {
    if (!m_pDisplayImage) return 0;
    // Writes the image's gray levels; the material colours of the bitmap are not passed on.
    return WritePcxGray(m_nImageCols, m_nImageRows, m_pDisplayImage, path);
}

void CDornoDoc::OnToolsPcxExport() {
    if (!m_pDisplayImage) return;
    platform::FileDialogRequest request;
    request.save = true;
    request.defaultExt = "pcx";
    request.filter = "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||";
    request.initialFolder = app::WorkingFolders().PcxDir;
    request.overwritePrompt = true;
    std::vector<std::string> chosen;
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return;
    int ok;
    {
        // The inner block ends the wait cursor before a failure message is shown.
        platform::WaitCursor wait;
        // Set before the file is written, rounded to whole pixels per inch: 72.5 becomes 73.
        SetPcxResolution(std::lround(m_fImageResX), std::lround(m_fImageResY));
        ok = ExportDisplayImagePcx(chosen.front());
    }
    if (!ok) {
        m_strMessage = "Unable to save file '" + chosen.front() + "'.";
        ReportMessage(m_strMessage, platform::MsgIconInformation);
    }
}
