// The job parameters dialog: the fifteen job parameters in dialog units
// (MHz, mm, us, CMax in units of 1024), with their ranges, the cap of the
// thread total at 8, and the "&WaveLength" button that runs the model check
// at the entered maximum frequency.
#pragma once

#include "dialogs/DialogLauncher.h"
#include "model/DornoDoc.h"

#include <string>
#include <vector>

namespace dialogs {

enum JobParametersControl : int {
    kJobTimeStepScale = 1400, // "Time Step Scale"
    kJobMaxFreq,              // "Max. Frequency (MHz)"
    kJobMinWaveLength,        // "Resolving Wavelength (mm)"
    kJobDuration,             // "Simulation Time (us)"
    kJobDispFreq,             // "Display Frequency"
    kJobPointPerCycle,        // "Point/Cycle"
    kJobDispType,             // "Display Type && Scale": editable combo
    kJobDispScale,            //   and the scale beside it
    kJobInterfaceBright,      // "Interface Brightness"
    kJobSaveFreq,             // "Save Image Frequency"
    kJobThreadTotal,          // "Total Threads"
    kJobCMax,                 // "Max. Grid Index (K)"
    kJobDumpFirst,            // "Dump Displacement": "Step Range", two boxes
    kJobDumpLast,             //
    kJobDumpInterval,         //   and "Frequency"
    kJobWaveLength,           // button "&WaveLength"
};

// The largest thread total a run takes, and the largest grid index in units
// of 1024 whose capacity an int holds.
constexpr int kMaxThreadTotal = 8;
constexpr unsigned kMaxGridIndexK = 2097151;

class JobParametersForm : public Form {
public:
    // The values start as the document's (GetJobParameters).
    explicit JobParametersForm(CDornoDoc& doc);

    int DialogId() const override { return 140; }
    std::string Title() const override { return "Job Parameters"; }
    unsigned HelpId() const override { return 0x10000 + 32788; }
    void BindFields(FieldTable& table) override;
    void OnInit() override { LoadExchange(); }
    FormResult OnOk() override { return SaveExchange(); }
    FormResult OnButton(int control, DialogLauncher& launcher) override;

    // The display-type list as the control shows it (unsorted).
    static std::vector<std::string> DisplayTypeEntries();

    // The values onto the controls; the texts into the values (nothing is
    // stored on a refusal). Both cap the thread total at 8, with a message,
    // rewriting that box only.
    void LoadExchange();
    FormResult SaveExchange();
    // Saves, writes the entered maximum frequency into the document and
    // shows the smallest wavelengths the model check finds at it.
    FormResult WaveLength();

    JobParameterValues m_values; // SI units, CMax in units of 1024

    std::string m_strTimeStepScale, m_strMaxFreq, m_strMinWaveLength, m_strDuration, m_strDispFreq,
        m_strPointPerCycle, m_strDispType, m_strDispScale, m_strInterfaceBright, m_strSaveFreq,
        m_strThreadTotal, m_strCMax, m_strDumpFirst, m_strDumpLast, m_strDumpInterval;

private:
    void CapThreads(JobParameterValues& values);
    CDornoDoc& m_doc;
};

// Wave > Job Parameters: with an object and no run, the dialog on the
// document's values; OK stores them (SetJobParameters).
void RunJobParametersDialog(CDornoDoc& doc, DialogLauncher& launcher);

} // namespace dialogs
