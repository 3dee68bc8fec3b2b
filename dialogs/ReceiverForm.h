// The receiver dialog ("Receiver Configuration"): the document's receivers
// one at a time, each a disc placed on a face as sources are, with what it
// records (data type, phase type, longitudinal and shear outputs) and its
// output file.
#pragma once

#include "dialogs/FaceGeometry.h"
#include "dialogs/ListEditor.h"
#include "model/Receiver.h"

#include <string>
#include <vector>

namespace dialogs {

enum ReceiverControl : int {
    kRcvLocation = 1100, // editable combo of the FaceLocation texts (sorted)
    kRcvRadius,          // "Radius (mm)"
    kRcvHOffset,         // "H Center Offset (mm)"
    kRcvVOffset,         // "V Center Offset (mm)"
    kRcvDataType,        // "Data Type" (editable combo)
    kRcvPhaseType,       // "Phase Type"
    kRcvLongitudinal,    // "Longitudinal Mode"
    kRcvShear,           // "Shear Mode"
    kRcvSaveToFile,      // "Save to File": pressed when clicked
    kRcvOutputFile,      // the output file's path
    kRcvAdvanced,        // button "Ad&vanced"
};

class ReceiverForm : public ListEditor<DocumentListPort<CReceiver>> {
public:
    // outputFolder: where the file dialog of "Save to File" opens
    // (RecOutputDir).
    explicit ReceiverForm(CDornoDoc& doc, std::string outputFolder = std::string());

    int DialogId() const override { return 150; }
    std::string Title() const override { return "Receiver Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32797; }
    void OnInit() override;

    static std::vector<std::string> LocationEntries() { return SortedLocationTexts(); }
    static const std::vector<std::string>& DataTypeEntries();
    static const std::vector<std::string>& PhaseTypeEntries();

    // Shown values (lengths in mm).
    std::string m_strLocation, m_strRadius, m_strHOffset, m_strVOffset;
    std::string m_strDataType, m_strPhaseType;
    int m_nLongitudinal = 0, m_nShear = 0;
    int m_nSaveToFile = 0;
    std::string m_strOutputFile;

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CReceiver& record) override;
    void SaveFields(CReceiver& candidate, FieldReader& reader) override;
    void MakeNewItem(CReceiver& candidate) override;
    void ResetForEmptyList(CReceiver& record) override { record.ResetDefaults(); }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;
    // An output file that another receiver writes is cleared: the box shows
    // it at once.
    void ApplyRefused(const CReceiver& candidate) override;

private:
    FormResult Advanced(DialogLauncher& launcher);
    FormResult SaveToFile();

    CDornoDoc& m_doc;
    std::string m_strOutputFolder;
    ObjectExtents m_extents;
    double m_fTolerance = 0;
};

// Wave > Receiver Configuration: with an object and no run, the list
// allocated, the overlay of receivers shown, the dialog run.
void RunReceiverDialog(CDornoDoc& doc, DialogLauncher& launcher,
                       const std::string& outputFolder = std::string());

// The file dialog of an output file ("Save to File" of receivers and
// electrodes): a text file, the overwrite prompt; false when cancelled.
bool ChooseOutputFile(const std::string& folder, std::string& path);

} // namespace dialogs
