// The option dialogs of the VFF and XDR imports.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <string>

class CDornoDoc;

namespace tools {

// The intensity window that maps the 16-bit samples of a VFF volume to 8 bits.
class VffImportForm : public dialogs::Form {
public:
    enum Control : int { kLow = 1401, kHigh, kNote };

    int DialogId() const override { return 170; }
    std::string Title() const override { return "VFF Import Option"; }
    unsigned HelpId() const override { return 0x10000 + 32834; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;

    unsigned m_nLow = 0;
    unsigned m_nHigh = 65535;

private:
    std::string m_lowText, m_highText, m_noteText;
};

// The layout of an XDR volume: sizes, header offset, resolution, and the
// value that the ones of two-valued data take; View Header shows the file.
class XdrImportForm : public dialogs::Form {
public:
    enum Control : int {
        kResolution = 1501,
        kSizeX,
        kSizeY,
        kSizeZ,
        kHighValue,
        kHeaderOffset,
        kViewHeader,
    };

    int DialogId() const override { return 166; }
    std::string Title() const override { return "XDR Import Options"; }
    unsigned HelpId() const override { return 0x10000 + 32785; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;

    float m_fVoxelsPerMm = 10.0f;
    unsigned m_nSizeX = 0, m_nSizeY = 0, m_nSizeZ = 0;
    std::uint8_t m_nHighValue = 0;
    unsigned m_nHeaderOffset = 0;
    std::string m_strPath; // the chosen file (set by the command)

private:
    dialogs::FormResult ReadControls();
    std::string m_resolutionText, m_xText, m_yText, m_zText, m_highText, m_offsetText;
};

} // namespace tools
