// The dialog of Create 3D Object From Slices: the sample file of a series,
// the slice range and thickness, the raw image layout (width, height, header
// size, bytes per pixel, byte order) and the 16-bit intensity window, with
// Select (reads a DICOM header and offers its values), View header, Preview,
// Save Preview and Auto set. Its buttons store what the controls show, as
// the command then uses it.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;

namespace tools {

class SliceImportForm : public dialogs::Form {
public:
    enum Control : int {
        kFileName = 1001,
        kSliceThickness,
        kWidth,
        kHeight,
        kHigh,
        kLow,
        kHeaderSize,
        kBytesPerPixel,
        kInfo,
        kLast,
        kFirst,
        kBigEndian,
        kNote,
        kSelect,
        kViewHeader,
        kPreview,
        kSavePreview,
        kAutoSet,
    };
    static constexpr unsigned kCommand = 32786;

    int DialogId() const override { return 168; }
    std::string Title() const override { return "Create 3D Object from Slices"; }
    unsigned HelpId() const override { return 0x10000 + kCommand; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;
    // Auto set: while a DICOM header gave columns, rows and an offset.
    bool IsEnabled(int control) const override;

    CDornoDoc* m_pDoc = nullptr;
    std::string m_pcxDir; // where Save Preview starts (PcxDir)

    std::string m_strFileName;
    int m_nSliceThickness = 1;
    int m_nWidth = 512;
    int m_nHeight = 512;
    unsigned m_nHigh = 65535;
    unsigned m_nLow = 0;
    unsigned m_nHeaderSize = 0;
    int m_nBytesPerPixel = 2;
    std::string m_strInfo;
    unsigned m_nLast = 1;
    unsigned m_nFirst = 1;
    int m_bBigEndian = 0;
    unsigned m_nPreviewLow = 0, m_nPreviewHigh = 65535;
    int m_nDcmOffset = -1, m_nDcmColumns = 0, m_nDcmRows = 0;

private:
    // The controls into the stored values (refused as a whole).
    dialogs::FormResult ReadControls();
    void ShowValues();
    dialogs::FormResult OnSelect();
    dialogs::FormResult OnViewHeader();
    dialogs::FormResult OnPreview();
    dialogs::FormResult OnSavePreview();
    void OnAutoSet();

    std::string m_fileText, m_thicknessText, m_widthText, m_heightText, m_highText, m_lowText,
        m_headerText, m_bytesText, m_lastText, m_firstText, m_noteText;
};

} // namespace tools
