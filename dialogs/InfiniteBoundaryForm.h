// The infinite boundary condition dialog: which faces of the domain absorb
// outgoing waves (the face bits of InfiniteBCIndex) and the absorbing factor.
#pragma once

#include "dialogs/DialogLauncher.h"

#include <cstdint>
#include <string>

class CDornoDoc;

namespace dialogs {

enum InfiniteBoundaryControl : int {
    kInfiniteFace = 1300, // + face: "Min. X", "Max. X", "Min. Y", "Max. Y", "Min. Z", "Max. Z"
    kInfiniteFactor = 1306,
    kInfiniteNote = 1307,
};

class InfiniteBoundaryForm : public Form {
public:
    InfiniteBoundaryForm(std::uint8_t faceBits, float factor);

    int DialogId() const override { return 155; }
    std::string Title() const override { return "Infinite Boundary Condition"; }
    unsigned HelpId() const override { return 0x20000 + 155; }
    void BindFields(FieldTable& table) override;
    void OnInit() override;
    FormResult OnOk() override;

    // What OK accepted: the bits of the ticked faces only, and the factor.
    std::uint8_t m_nFaceBits;
    float m_fFactor;

    int m_nFace[6] = {};
    std::string m_strFactor;
    std::string m_strNote;
};

// The "Infinite BC" button: with an object saved to a file and no run, the
// dialog on the document's absorbing faces; OK stores them, marks the
// document modified and shows the boundary-condition overlay.
void RunInfiniteBoundaryDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
