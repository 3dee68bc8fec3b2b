// The boundary condition dialog: the document's boundary conditions one at a
// time, each a rectangle placed on a face of the voxel object by its sizes
// and centre offsets (or by its four corners in the advanced dialog), with
// its two mode flags; and the infinite boundary condition dialog behind its
// "Infinite BC" button.
#pragma once

#include "dialogs/FaceGeometry.h"
#include "dialogs/ListEditor.h"
#include "model/BoundaryCondition.h"

#include <string>
#include <vector>

namespace dialogs {

enum BoundaryConditionControl : int {
    kBcLocation = 1100, // editable combo of the FaceLocation texts
    kBcHSize,           // "H Size (mm)"
    kBcVSize,           // "V Size (mm)"
    kBcHOffset,         // "H Center Offset (mm)"
    kBcVOffset,         // "V Center Offset (mm)"
    kBcLongitudinal,    // "Longitudinal Mode Fixed"
    kBcShear,           // "Shear Mode Fixed"
    kBcAdvanced,        // button "Advanced"
    kBcInfinite,        // button "Infinite BC"
};

class BoundaryConditionForm : public ListEditor<DocumentListPort<CBoundaryCondition>> {
public:
    explicit BoundaryConditionForm(CDornoDoc& doc);

    int DialogId() const override { return 136; }
    std::string Title() const override { return "Boundary Condition"; }
    unsigned HelpId() const override { return 0x10000 + 32782; }
    void OnInit() override;

    // The location list's entries as the control shows them (sorted).
    static std::vector<std::string> LocationEntries();

    // The location list closed on `selected`: the edits are saved, the
    // location takes the entry and, unless it is "Advanced", the question
    // whether the rectangle should cover the whole face; then the rectangle
    // goes onto that face and the controls show it again.
    FormResult OnLocationCloseUp(const std::string& selected);

    // Shown values, in mm.
    std::string m_strLocation, m_strHSize, m_strVSize, m_strHOffset, m_strVOffset;
    int m_nLongitudinal = 0, m_nShear = 0;
    // The corners as last loaded, in metres as the record holds them, kept
    // unseen: an "Advanced" location keeps them.
    float m_fCorners[4][3] = {};

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CBoundaryCondition& record) override;
    void SaveFields(CBoundaryCondition& candidate, FieldReader& reader) override;
    void MakeNewItem(CBoundaryCondition& candidate) override;
    void ResetForEmptyList(CBoundaryCondition& record) override { record.ResetDefaults(); }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;

private:
    FormResult Advanced(DialogLauncher& launcher);

    CDornoDoc& m_doc;
    ObjectExtents m_extents;
    double m_fTolerance = 0;
    // The rectangle of the last accepted save, in metres.
    struct Placement {
        double H = 0, V = 0, h = 0, v = 0;
    } m_saved;
};

enum AdvancedBoundaryControl : int {
    kAdvancedPoint = 1200, // + 3 x point (0..3) + axis (0..2): "Point 1 (mm)" X, Y, Z, ...
};

// The four corners of a record, edited directly in mm.
class BoundaryConditionAdvancedForm : public Form {
public:
    explicit BoundaryConditionAdvancedForm(CBoundaryCondition& record) : m_record(record) {}

    int DialogId() const override { return 142; }
    std::string Title() const override { return "Advanced Boundary Condition"; }
    unsigned HelpId() const override { return 0x10000 + 32826; }
    void BindFields(FieldTable& table) override;
    void OnInit() override;
    FormResult OnOk() override;

    std::string m_strPoint[4][3];

private:
    CBoundaryCondition& m_record;
};

// Wave > Boundary Condition: with an object and no run, the list allocated,
// the overlay of boundary conditions shown, the dialog run.
void RunBoundaryConditionDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
