// The source dialog ("Source Configuration"): the document's sources one at
// a time, each a disc placed on a face of the voxel object by its centre
// offsets (or set directly in the advanced dialog), with its radius, its
// two modes and their time functions, and its companion receivers: the
// pulse-echo receiver "<name> Echo" on the source's disc and the
// through-transmission receiver "<name> Through" on the opposite face.
#pragma once

#include "dialogs/FaceGeometry.h"
#include "dialogs/ListEditor.h"
#include "dialogs/TimeFunctionChoice.h"
#include "model/Source.h"

#include <string>
#include <vector>

namespace dialogs {

enum SourceControl : int {
    kSrcLocation = 1100, // editable combo of the FaceLocation texts (sorted)
    kSrcRadius,          // "Radius (mm)"
    kSrcHOffset,         // "H Center Offset (mm)"
    kSrcVOffset,         // "V Center Offset (mm)"
    kSrcVoidBacking,     // "Void Backing"
    kSrcPointSource,     // "Point Source"
    kSrcSignalTypeLabel, // "Signal Type" and its combo: hidden, carried
    kSrcSignalType,
    kSrcLongitudinal,   // "Longitudinal Mode"
    kSrcShear,          // "Shear Mode"
    kSrcLTimeFunction,  // first "Time Function" combo (editable, unsorted)
    kSrcLDetail,        //   and its "Detail"
    kSrcSTimeFunction,  // second combo
    kSrcSDetail,        //   and its "Detail"
    kSrcPulseEcho,      // "Pulse Echo": pressed when clicked
    kSrcThrough,        // "Through Transmisson": pressed when clicked
    kSrcAdvanced,       // button "Ad&vanced"
    kSrcArrayTimeDelay, // button "Array &Time Delay" (array sources only)
    kSrcUserFiles,      // button "Change &User Files"
};

class SourceForm : public ListEditor<DocumentListPort<CSource>> {
public:
    explicit SourceForm(CDornoDoc& doc);

    int DialogId() const override { return 147; }
    std::string Title() const override { return "Source Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32798; }
    void OnInit() override;
    bool IsShown(int control) const override;
    bool IsEnabled(int control) const override;

    // The location list's entries as the control shows them (sorted).
    static std::vector<std::string> LocationEntries();
    static const std::vector<std::string>& SignalTypeEntries();

    // Shown values (lengths in mm).
    std::string m_strLocation, m_strRadius, m_strHOffset, m_strVOffset;
    int m_nVoidBacking = 0, m_nPointSource = 0;
    std::string m_strSignalType;
    int m_nLongitudinal = 0, m_nShear = 0;
    TimeFunctionChoice m_L, m_S; // their texts are the combos'
    int m_nPulseEcho = 0, m_nThrough = 0;

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CSource& record) override;
    void SaveFields(CSource& candidate, FieldReader& reader) override;
    void MakeNewItem(CSource& candidate) override;
    void ResetForEmptyList(CSource& record) override { record.ResetDefaults(); }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;
    bool ConfirmDelete(const CSource& candidate, const std::string& name) override;
    void ItemDeleted(const std::string& name) override;

private:
    FormResult Advanced(DialogLauncher& launcher);
    FormResult Detail(bool shear, DialogLauncher& launcher);
    FormResult Companion(bool echo);
    FormResult ArrayTimeDelay(DialogLauncher& launcher);
    // Saves into c; with an empty list refuses with "Please add source
    // before check this option.". False when the caller stops.
    bool SaveForNested(CSource& c, FormResult& refusal);

    CDornoDoc& m_doc;
    ObjectExtents m_extents;
    double m_fTolerance = 0;
    // The offsets of the last load or save, in metres: an "Advanced"
    // location keeps them.
    double m_dH = 0, m_dV = 0;
    bool m_bArrayTimeDelay = false;
    std::vector<std::string> m_companionsToDelete;
};

// Wave > Source Configuration: with an object and no run, the list
// allocated, the overlay of sources shown, the dialog run.
void RunSourceDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
