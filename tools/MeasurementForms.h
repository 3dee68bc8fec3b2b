// The dialogs of the measurements and the X-ray projection.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <cstdint>
#include <string>
#include <vector>

class CDornoDoc;

namespace tools {

// Create X-ray Image: the axis (a radio group; a change goes to OnButton
// with kOrientation), the slice range, the intensity window and the
// reduction scale. Create Density projects into the display image and may
// be pressed again and again.
class XrayImageForm : public dialogs::Form {
public:
    enum Control : int {
        kOrientation = 1201, // choice 0 x, 1 y, 2 z
        kEnd,
        kStart,
        kHigh,
        kLow,
        kScale,
        kCreateDensity,
    };

    int DialogId() const override { return 172; }
    std::string Title() const override { return "Create X-ray image"; }
    unsigned HelpId() const override { return 0x10000 + 32836; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;

    CDornoDoc* m_pDoc = nullptr;
    int m_nOrientation = 1; // 1 x, 2 y, 3 z
    int m_nEnd = 0;
    int m_nStart = 0;
    std::uint8_t m_nHigh = 255;
    std::uint8_t m_nLow = 1;
    int m_nScale = 1;

private:
    // Sets the axis and End to the last voxel index along it.
    void SetOrientation(int orientation);
    dialogs::FormResult ReadControls();
    int m_choice = 0;
    std::string m_endText, m_startText, m_highText, m_lowText, m_scaleText;
};

// Measure Cylinder Volume: lengths kept in metres and shown in millimetres.
// The two combo boxes list "S:" + every source and then "R:" + every
// receiver; choosing an entry (a change goes to OnButton with kStartItem or
// kEndItem) sets that end point to the item's centre and the radius to its
// radius. Opening the dialog selects the first entries without using them.
class CylinderVolumeForm : public dialogs::Form {
public:
    enum Control : int {
        kEndX = 1101,
        kEndY,
        kEndZ,
        kStartX,
        kStartY,
        kStartZ,
        kHigh,
        kLow,
        kRadius,
        kEndItem,   // choice in Entries()
        kStartItem, // choice in Entries()
        kRegionWidth,
    };

    int DialogId() const override { return 176; }
    std::string Title() const override { return "Measure Cylinder Volume"; }
    unsigned HelpId() const override { return 0x10000 + 32837; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;
    dialogs::FormResult OnButton(int control, dialogs::DialogLauncher& launcher) override;
    const std::vector<std::string>& Entries() const { return m_entries; }

    CDornoDoc* m_pDoc = nullptr;
    float m_fEndX = 0, m_fEndY = 0, m_fEndZ = 0;
    float m_fStartX = 0, m_fStartY = 0, m_fStartZ = 0;
    std::uint8_t m_nHigh = 255;
    std::uint8_t m_nLow = 1;
    float m_fRadius = 0;
    std::string m_strEndItem, m_strStartItem;
    float m_fRegionWidth = 0;
    float m_fScale = 1000.0f; // shown units per metre

private:
    std::string Shown(float metres) const;
    void ShowValues();
    // The centre and radius of entry i; false when there is none.
    bool ItemAt(int i, float centre[3], float& radius) const;
    std::vector<std::string> m_entries;
    int m_endChoice = 0, m_startChoice = 0;
    std::string m_text[9]; // end x, y, z, start x, y, z, radius, region width (mm)
    std::string m_highText, m_lowText;
};

// Measure Block Volume and Measure simBMD (two kept instances): the
// intensity window, the region width (metres, shown as they are) and the
// direction 1 x, 2 y, 3 z. No Help button.
class BlockVolumeForm : public dialogs::Form {
public:
    enum Control : int { kLow = 1301, kHigh, kRegionWidth, kDirection };

    int DialogId() const override { return 192; }
    std::string Title() const override { return "Measure Block Volume"; }
    void BindFields(dialogs::FieldTable& table) override;
    void OnInit() override;
    dialogs::FormResult OnOk() override;

    std::uint8_t m_nLow = 1;
    std::uint8_t m_nHigh = 255;
    float m_fRegionWidth = 0;
    std::uint8_t m_nDirection = 1;

private:
    std::string m_lowText, m_highText, m_widthText, m_directionText;
};

} // namespace tools
