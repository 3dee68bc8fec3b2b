// Building the voxel object from a series of numbered image slices (PCX,
// DICOM and raw images), or previewing one image in the display image.
#include "model/DornoDoc.h"

#include "app/Pcx.h"
#include "platform/Ui.h"
#include "tools/DicomHeader.h"
#include "tools/SliceSeries.h"
#include "tools/TextFormat.h"

#include <climits>
#include <cstring>
#include <memory>
#include <new>

namespace {

const char* const kSliceRangeNote =
    "File name must end with a number that is within the Slices Range below.";

// The bytes of one raw image: rows of width x bytes-per-pixel bytes in one
// block, kept while the images of a series keep their size.
class RawRows {
public:
    bool Resize(int width, int height, int bytesPerPixel) {
        if (m_block && width == m_width && height == m_height) return true;
        m_block.reset();
        m_rows.reset();
        m_width = m_height = 0;
        const std::size_t rowBytes =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel);
        m_block.reset(new (std::nothrow) std::uint8_t[rowBytes * static_cast<std::size_t>(height)]);
        m_rows.reset(new (std::nothrow) std::uint8_t*[static_cast<std::size_t>(height)]);
        if (!m_block || !m_rows) return false;
        for (int r = 0; r < height; ++r) m_rows[r] = m_block.get() + rowBytes * r;
        m_width = width;
        m_height = height;
        return true;
    }
    std::uint8_t** Rows() { return m_rows.get(); }

private:
    std::unique_ptr<std::uint8_t[]> m_block;
    std::unique_ptr<std::uint8_t*[]> m_rows;
    int m_width = 0, m_height = 0;
};

struct SampleRange {
    unsigned low = 65535, high = 0; // smallest and largest sample met
};

// Turns the raw rows into gray levels of the display image.
void MapRawRows(std::uint8_t** raw, std::uint8_t** image, int width, int height, int bytesPerPixel,
                int bigEndian, unsigned low, unsigned high, SampleRange& met) {
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = raw[y];
        std::uint8_t* out = image[y];
        if (bytesPerPixel == 1) {
            std::memcpy(out, in, static_cast<std::size_t>(width));
            continue;
        }
        for (int x = 0; x < width; ++x, in += 2) {
            const unsigned v = bigEndian ? (in[0] << 8 | in[1]) : (in[1] << 8 | in[0]);
            if (v < met.low) met.low = v;
            if (v > met.high) met.high = v;
            out[x] = MapSample16(v, low, high);
        }
    }
}

} // namespace

int CDornoDoc::ReadPcxImage(const std::string& path) {
    int width = 0, height = 0;
    std::uint8_t** rows = ReadPcxGray(width, height, path);
    if (!rows) return 0;
    m_pDisplayImage = Free2DByteArray(m_nImageRows, m_pDisplayImage);
    m_pDisplayImage = rows;
    m_nImageCols = width;
    m_nImageRows = height;
    return 1;
}

int CDornoDoc::CreateObjectFromSlices(const std::string& sample, int digits, unsigned first,
                                      unsigned last, int thickness, int bigEndian, int preview,
                                      unsigned& low, unsigned& high, int width, int height,
                                      unsigned headerSize, int bytesPerPixel) {
    if (sample.empty()) {
        ReportMessage("Error: No file name.", platform::MsgOk);
        return 0;
    }
    if (sample.size() <= 4) {
        ReportMessage(FormatText("Unable to load file: '%s'.\n\nNote: File name must have an "
                                 "extension",
                                 sample.c_str()),
                      platform::MsgOk);
        return 0;
    }
    const int T = preview ? 0 : (thickness < 1 ? 1 : thickness);
    if (preview) first = last = 0;
    // A range that names no file, or a name too short for its numbers,
    // would leave an empty object or cut names wrongly.
    if (last < first || !SliceNameFits(sample, digits, first, last)) {
        ReportMessage(kSliceRangeNote, platform::MsgIconExclamation);
        return 0;
    }
    bytesPerPixel = bytesPerPixel < 1 ? 1 : bytesPerPixel > 2 ? 2 : bytesPerPixel;
    const std::uint64_t files = static_cast<std::uint64_t>(last) - first + 1;
    const std::uint64_t nz = files * static_cast<std::uint64_t>(T);
    if (nz > INT_MAX || width < 1 || height < 1) return 0;

    platform::WaitCursor wait;
    const SliceKind kind = SliceKindOf(sample);
    // A PCX series takes its size from the sample, whatever was asked.
    if (kind == SliceKind::Pcx && !ReadPcxImage(sample)) return 0;
    if (kind == SliceKind::Pcx) {
        width = m_nImageCols;
        height = m_nImageRows;
    } else {
        m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, width, height);
        if (!m_pDisplayImage) return 0;
    }
    m_bWaveSlice = 0;
    m_b3DRendering = 0;
    m_fImageResX = m_fImageResY = 254.0f;
    m_nSliceIndex = 1;
    m_nSliceDir = 3;

    // The new object stays apart until every file was read: the current one
    // is kept should anything fail before.
    VoxelVolume volume = nullptr;
    if (T >= 1) {
        volume = Alloc3DByteArray(width, height, static_cast<int>(nz));
        if (!volume) return 0;
        for (std::uint64_t z = 0; z < nz; ++z)
            std::memset(volume[z][0], 255, static_cast<std::size_t>(width) * height);
    }

    RawRows raw;
    CDCMHeader dicom;
    SampleRange met;
    std::int64_t header = headerSize;
    int failed = 0;
    std::uint64_t cursor = 0;
    for (std::uint64_t n = first; n <= last; ++n, cursor += static_cast<std::uint64_t>(T)) {
        const std::string name =
            SliceFileName(sample, digits, first, last, static_cast<unsigned>(n));
        // Each image is read at its own size; the object takes the part
        // that overlaps its own, and the rest stays vacuum.
        int w = width, h = height;
        if (kind == SliceKind::Dicom) {
            if (!dicom.Read(name)) {
                ReportMessage(FormatText("Unable to load file '%s'.", name.c_str()),
                              platform::MsgOk);
            } else if (dicom.HasImage()) {
                if (dicom.m_nColumns != width || dicom.m_nRows != height) {
                    ReportMessage(FormatText("Image size mismatched for file '%s'.", name.c_str()),
                                  platform::MsgOk);
                    w = dicom.m_nColumns;
                    h = dicom.m_nRows;
                }
                header = dicom.m_nPixelDataOffset;
            }
        }
        bool read = false;
        if (kind == SliceKind::Pcx) {
            read = ReadPcxImage(name);
            w = m_nImageCols;
            h = m_nImageRows;
        } else {
            m_pDisplayImage = ReallocDisplayImage(m_pDisplayImage, w, h);
            read = m_pDisplayImage && raw.Resize(w, h, bytesPerPixel) &&
                   ReadRawSlice(w, h, raw.Rows(), name, header, bytesPerPixel);
            if (read)
                MapRawRows(raw.Rows(), m_pDisplayImage, w, h, bytesPerPixel, bigEndian, low, high,
                           met);
        }
        if (!read) {
            // Nothing of this file shows, nor stays from the one before.
            ++failed;
            for (int y = 0; m_pDisplayImage && y < m_nImageRows; ++y)
                std::memset(m_pDisplayImage[y], 0, static_cast<std::size_t>(m_nImageCols));
            continue;
        }
        if (!volume) continue;
        const int cw = w < width ? w : width;
        const int ch = h < height ? h : height;
        for (int t = 0; t < T; ++t)
            for (int y = 0; y < ch; ++y)
                std::memcpy(volume[cursor + static_cast<std::uint64_t>(t)][y], m_pDisplayImage[y],
                            static_cast<std::size_t>(cw));
    }
    if (preview) {
        low = met.low;
        high = met.high;
    }

    if (volume) {
        TakeImportedObject(volume, width, height, static_cast<int>(nz), 254.0f, 254.0f, 254.0f);
        if (ShowObjectSlice(m_nSliceIndex, m_nSliceDir) == 1) UpdateDib();
    } else {
        UpdateDib();
    }
    UpdateAllViews(nullptr, 'm');
    if (failed > 0)
        ReportMessage(FormatText("There are %d image files that cannot be loaded.", failed),
                      platform::MsgOk);
    return 1;
}
