// The electrode dialogs: "Electrode Configuration" (the document's
// electrodes: a rectangle in a plane z = const with its output) and
// "Electrode Pair Configuration" (its electrode pairs: the rectangle, the
// gap, the two driving signals A and B and their delay). Both on the list
// editor; lengths in mm, the gain in dB, the delay in us.
#pragma once

#include "dialogs/ListEditor.h"
#include "dialogs/TimeFunctionChoice.h"
#include "model/Electrode.h"
#include "model/ElectrodePair.h"

#include <string>
#include <vector>

namespace dialogs {

// The rectangle boxes both dialogs share ("Location and Size (mm)").
enum ElectrodeRectangleControl : int {
    kElecX = 1100, // "Rectangle corner" "X", "Y", "Z"
    kElecY,
    kElecZ,
    kElecXSize, // "X Size", "Y Size"
    kElecYSize,
};

// The corner, the height and the two sizes of a rectangle, as shown (mm).
struct ElectrodeRectangle {
    std::string x, y, z, xSize, ySize;

    void Bind(FieldTable& table);
    // The whole face of the object at z = 0 (before the first item loads).
    void ShowWholeFace(double Lx, double Ly);
    void Load(float x0, float y0, float z0, float x1, float y1);
    // Into metres; false (with the refusal in reader) for a bad number.
    bool Save(FieldReader& reader, float& x0, float& y0, float& z0, float& x1, float& y1) const;
};

enum ElectrodeControl : int {
    kElecDataType = 1110, // "Output Parameters": "Data Type" (sorted editable combo)
    kElecGain,            // "Gain (dB)"
    kElecSaveToFile,      // "Save to File": pressed when clicked
    kElecOutputFile,      // the output file's path
};

class ElectrodeForm : public ListEditor<DocumentListPort<CElectrode>> {
public:
    // outputFolder: where the file dialog of "Save to File" opens.
    explicit ElectrodeForm(CDornoDoc& doc, std::string outputFolder = std::string());

    int DialogId() const override { return 194; }
    std::string Title() const override { return "Electrode Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32859; }
    void OnInit() override;

    // "Current", "Potential" (sorted); the data type is 0 for "Potential".
    static const std::vector<std::string>& DataTypeEntries();

    ElectrodeRectangle m_rect;
    std::string m_strDataType, m_strGain;
    int m_nSaveToFile = 0;
    std::string m_strOutputFile;

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CElectrode& record) override;
    void SaveFields(CElectrode& candidate, FieldReader& reader) override;
    void MakeNewItem(CElectrode& candidate) override;
    void ResetForEmptyList(CElectrode& record) override { record.ResetDefaults(); }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;

private:
    FormResult SaveToFile();

    CDornoDoc& m_doc;
    std::string m_strOutputFolder;
    std::string m_strLoadedGain;
};

enum ElectrodePairControl : int {
    kPairGap = 1110,    // "Gap"
    kPairATimeFunction, // "Signal Parameters": "Time Function" of A (editable, unsorted)
    kPairAGiven,        // "A-Given Potential"
    kPairADetail,       // "Detail" of A
    kPairBTimeFunction, // the same for B
    kPairBGiven,        // "B-Given Potential"
    kPairBDetail,       //
    kPairDelay,         // "Time Delay (us)"
    kPairUserFiles,     // button "Change User File"
    kPairADurationOnly, // "A Duration only", "B Duration only": never shown,
    kPairBDurationOnly, //   bound to nothing; the flags pass through
};

class ElectrodePairForm : public ListEditor<DocumentListPort<CElectrodePair>> {
public:
    explicit ElectrodePairForm(CDornoDoc& doc);

    int DialogId() const override { return 195; }
    std::string Title() const override { return "Electrode Pair Configuration"; }
    unsigned HelpId() const override { return 0x10000 + 32858; }
    void OnInit() override;
    bool IsShown(int control) const override;

    ElectrodeRectangle m_rect;
    std::string m_strGap, m_strDelay;
    TimeFunctionChoice m_A, m_B; // their texts are the combos'
    int m_nAGiven = 0, m_nBGiven = 0;

protected:
    void BindItemFields(FieldTable& table) override;
    void LoadFields(const CElectrodePair& record) override;
    void SaveFields(CElectrodePair& candidate, FieldReader& reader) override;
    void MakeNewItem(CElectrodePair& candidate) override;
    void ResetForEmptyList(CElectrodePair& record) override { record.ResetDefaults(); }
    FormResult ItemButton(int control, DialogLauncher& launcher) override;

private:
    FormResult Detail(bool b, DialogLauncher& launcher);

    CDornoDoc& m_doc;
};

// Wave > Electrode Configuration and Wave > Electrode Pair Configuration:
// with an object and no run, the list allocated, its overlay category set,
// the dialog run.
void RunElectrodeDialog(CDornoDoc& doc, DialogLauncher& launcher,
                        const std::string& outputFolder = std::string());
void RunElectrodePairDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
