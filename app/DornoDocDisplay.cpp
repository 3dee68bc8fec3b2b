// The document's display image and bitmap. Until the desktop shell builds
// its display, showing a slice only checks that there is an object.
#include "model/DornoDoc.h"

#include <new>

std::uint8_t** CDornoDoc::ReallocDisplayImage(std::uint8_t** image, int columns, int rows) {
    if (image && m_nImageCols == columns && m_nImageRows == rows) return image;
    Free2DByteArray(m_nImageRows, image);
    m_nImageCols = columns;
    m_nImageRows = rows;
    if (columns < 1 || rows < 1) return nullptr;
    auto** table = new (std::nothrow) std::uint8_t*[static_cast<std::size_t>(rows)]();
    if (!table) return nullptr;
    for (int r = 0; r < rows; ++r) {
        table[r] = new (std::nothrow) std::uint8_t[static_cast<std::size_t>(columns)];
        if (!table[r]) return Free2DByteArray(rows, table);
    }
    return table;
}

int CDornoDoc::ShowObjectSlice(int, int) {
    return m_pObject ? 1 : 0;
}

int CDornoDoc::UpdateDib() {
    return 1;
}

void CDornoDoc::FreeDisplayBitmap() {
    delete[] m_pDib;
    m_pDib = nullptr;
    delete[] m_pPalette;
    m_pPalette = nullptr;
    for (std::uint8_t*& table : m_pColorTable) {
        delete[] table;
        table = nullptr;
    }
}

std::uint8_t** CDornoDoc::Free2DByteArray(int rows, std::uint8_t** image) {
    if (!image) return nullptr;
    for (int r = 0; r < rows; ++r) delete[] image[r];
    delete[] image;
    return nullptr;
}
