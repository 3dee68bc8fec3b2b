/*
 * Runs the import, measurement and research commands on the document carried by an
 * AnalysisCommand. A typical handler checks that the command is allowed, asks for a file or runs a
 * kept dialog, calls the document or a tool function, and reports the outcome. Cancelling at any
 * stage ends the command without a message. The measurements also append a line to a fixed result
 * file, after the result has been shown. Lengths are held in metres and turned into millimetres
 * only for output.
 */
#include "tools/AnalysisCommands.h"

#include "model/DornoDoc.h"
#include "platform/CLocale.h"
#include "platform/DriveMap.h"
#include "tools/FitVfDensity.h"
#include "tools/LineMeasurement.h"
#include "tools/NumberTable.h"
#include "tools/PulseAnalysis.h"
#include "tools/SliceSeries.h"
#include "tools/TextFormat.h"
#include "tools/WaveData.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace tools {

namespace {

const char* const kRegionQuestion = "The square region is not zero, please make sure the whole "
                                    "area is inside the bone. Do you want to continue?";

// The current folder; false (with the message shown) when it cannot be had.
bool CurrentFolder(CDornoDoc& doc, const char* message, unsigned type, std::string& folder) {
    // The error_code form does not throw, for example when the current folder has been deleted, so
    // the failure can be reported as a message.
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::current_path(ec);
    if (ec) {
        doc.ReportMessage(message, type);
        return false;
    }
    folder = path.string();
    return true;
}

// An open-file chooser for an existing file; false when cancelled.
bool ChooseExisting(const std::string& defaultExt, const std::string& filter,
                    const std::string& folder, std::string& path) {
    platform::FileDialogRequest request;
    request.defaultExt = defaultExt;
    request.filter = filter;
    request.initialFolder = folder;
    request.mustExist = true;
    std::vector<std::string> chosen;
    // An accepted dialog with an empty list counts as cancelled, since front() needs at least one
    // entry. The caller's path is then left as it was.
    if (!platform::Ui().ChooseFile(request, chosen) || chosen.empty()) return false;
    path = chosen.front();
    return true;
}

// Appends a result line to a fixed output file; a file that cannot be
// opened is reported after the result.
void AppendResultLine(CDornoDoc& doc, const char* file, const std::string& line) {
    const std::string path = platform::MapDrivePath(file, true);
    // Append mode creates the file when it does not exist and keeps the lines of earlier
    // measurements.
    std::FILE* out = std::fopen(path.c_str(), "a+");
    const bool ok = out && std::fputs(line.c_str(), out) >= 0;
    // Output is buffered, so a full disk may show up only when the file is closed. Clearing the
    // pointer turns a failed close into the same message as a failed open or write.
    if (out && std::fclose(out) != 0) out = nullptr;
    if (!ok || !out) doc.ReportMessage("Unable to open output file " + path + ".", platform::MsgOk);
}

// The region question of the measurements; false when the user says No.
bool RegionAccepted(CDornoDoc& doc, float regionWidth) {
    // A width of 0 or less means no region, so the question is skipped and the measurement goes
    // on.
    return regionWidth <= 0 ||
           doc.ReportMessage(kRegionQuestion, platform::MsgYesNo | platform::MsgIconQuestion) ==
               platform::AnswerYes;
}

// The result of a line measurement, lengths in millimetres (the region
// width w given so).
std::string LineResultMessage(const LineMeasurement& r, float w) {
    // The lengths in r are in metres and are scaled here, but w arrives in millimetres already and
    // must not be scaled again. It appears twice because the region is a square.
    return FormatText(
        "VF=%f, BT mean=%f(mm), SD=%f(mm), regMean=%f(mm), regSD=%f(mm) over (%fx%f)\nL=%f(mm), "
        "meanCnt=%f, sdCnt=%f, MIL=%f(mm)",
        r.VolumeFraction(), r.thicknessMean * 1000, r.thicknessSd * 1000, r.regionalMean * 1000,
        r.regionalSd * 1000, w, w, r.extent * 1000, r.interfaceMean, r.interfaceSd,
        r.meanInterceptLength * 1000);
}

// The same values for the appended line: ", %f" each and a line feed.
std::string LineResultValues(const LineMeasurement& r, float w) {
    // Ten values for ten conversions: w is written once here, not twice as in the message. The
    // line starts with a comma because the caller puts the title, and for a block the direction,
    // in front of it. The order of the values is the column order of the result file, so a change
    // would mix two layouts in one file.
    return FormatText(", %f, %f, %f, %f, %f, %f, %f, %f, %f, %f\n", r.VolumeFraction(),
                      r.thicknessMean * 1000, r.thicknessSd * 1000, r.regionalMean * 1000,
                      r.regionalSd * 1000, w, r.extent * 1000, r.interfaceMean, r.interfaceSd,
                      r.meanInterceptLength * 1000);
}

// The chooser and the table of Wave Data Analysis and Split Channel Data,
// with the message that tells its size.
bool ChooseTable(CDornoDoc& doc, std::string& path, NumberTable& table) {
    std::string folder, message;
    // The folder is fetched first because the chooser starts in it. CurrentFolder has shown its
    // own message when it fails, and a cancelled chooser needs none, so both simply return false.
    if (!CurrentFolder(doc, "Unable to get the current path", platform::MsgOk, folder) ||
        !ChooseExisting("txt", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", folder, path))
        return false;
    if (!ReadNumberTable(path, table, message)) {
        doc.ReportMessage(message, platform::MsgOk);
        return false;
    }
    doc.ReportMessage(
        FormatText("Program detect %d columns and %d rows.", table.columns, table.rows),
        platform::MsgIconInformation);
    return true;
}

} // namespace

AnalysisForms& KeptAnalysisForms() {
    // Made at the first call and kept until the program ends, so a dialog opens again with the
    // values left in it. The forms outlive any document, so a handler that uses m_pDoc sets it
    // anew before each run.
    static AnalysisForms forms;
    return forms;
}

bool ImportRule(const CDornoDoc& doc, bool playback) {
    // An import replaces the object, so it must not start while a simulation runs, the document is
    // busy or a playback is on. The handlers return without a message when this is false.
    return !doc.m_bRunning && !doc.m_bBusy && !playback;
}

bool MeasureRule(const CDornoDoc& doc, bool playback) {
    // A measurement needs voxels to work on, and an object that has been saved.
    return ImportRule(doc, playback) && !doc.IsObjectEmpty() && !doc.IsObjectUnsaved();
}

// ---- Imports ------------------------------------------------------------------------

void OnCreateObjectFromSlices(const AnalysisCommand& c) {
    if (!ImportRule(c.doc, c.playback)) return;
    SliceImportForm& form = c.forms.sliceImport;
    // The form is kept between calls and may still hold the document and folder of an earlier one,
    // so both are set before it runs.
    form.m_pDoc = &c.doc;
    form.m_pcxDir = c.pcxDir;
    if (c.launcher.Run(form) != dialogs::ButtonOk) return;
    // Copies are passed on, so the window kept in the form stays as the user typed it, whatever
    // the call does with its arguments.
    unsigned low = form.m_nLow, high = form.m_nHigh;
    // The number of digits is taken from the last slice number, not the first.
    if (!c.doc.CreateObjectFromSlices(form.m_strFileName, DigitCount(form.m_nLast), form.m_nFirst,
                                      form.m_nLast, form.m_nSliceThickness, form.m_bBigEndian, 0,
                                      low, high, form.m_nWidth, form.m_nHeight, form.m_nHeaderSize,
                                      form.m_nBytesPerPixel)) {
        c.doc.ReportMessage("Failed to create an object", platform::MsgIconExclamation);
    }
}

void OnVffImport(const AnalysisCommand& c) {
    if (!ImportRule(c.doc, c.playback)) return;
    std::string folder, path;
    if (!CurrentFolder(c.doc, "Unable to get the current path.", platform::MsgIconExclamation,
                       folder) ||
        !ChooseExisting("vff", "VFF Files (*.vff)|*.vff|All Files (*.*)|*.*||", folder, path))
        return;
    VffImportForm& form = c.forms.vffImport;
    // The file is chosen before the window is asked for, and nothing in the document changes until
    // both have been accepted.
    if (c.launcher.Run(form) != dialogs::ButtonOk) return;
    if (!c.doc.ImportVff(path, form.m_nLow, form.m_nHigh))
        c.doc.ReportMessage("Failed to import the file.", platform::MsgIconExclamation);
}

void OnXdrImport(const AnalysisCommand& c) {
    if (!ImportRule(c.doc, c.playback)) return;
    std::string folder, path;
    if (!CurrentFolder(c.doc, "Unable to get the current path.", platform::MsgIconExclamation,
                       folder) ||
        !ChooseExisting("xdr", "XDR Files (*.xdr)|*.xdr|All Files (*.*)|*.*||", folder, path))
        return;
    XdrImportForm& form = c.forms.xdrImport;
    // Set before the dialog runs, so the form knows the file whose sizes and offset are being
    // entered.
    form.m_strPath = path;
    if (c.launcher.Run(form) != dialogs::ButtonOk) return;
    // The form asks for voxels per millimetre and the import takes voxels per inch: 10 per mm
    // becomes 10 x 25.4 = 254.
    if (!c.doc.ImportXdr(path, static_cast<int>(form.m_nSizeX), static_cast<int>(form.m_nSizeY),
                         static_cast<int>(form.m_nSizeZ), form.m_nHeaderOffset,
                         form.m_fVoxelsPerMm * 25.4f, form.m_nHighValue))
        c.doc.ReportMessage("Failed to import the file.", platform::MsgIconExclamation);
}

// ---- Measurements and X-ray ---------------------------------------------------------

void OnVolumeFraction(const AnalysisCommand& c) {
    if (!MeasureRule(c.doc, c.playback)) return;
    c.doc.MeasureVolumeFraction();
}

void OnCreateXrayImage(const AnalysisCommand& c) {
    if (!MeasureRule(c.doc, c.playback)) return;
    XrayImageForm& form = c.forms.xrayImage;
    form.m_pDoc = &c.doc;
    // The button is not looked at, unlike in the other handlers: nothing is left to do here after
    // the dialog closes, and the form has the document for its own work.
    c.launcher.Run(form);
}

void OnMeasureCylinderVolume(const AnalysisCommand& c) {
    if (!MeasureRule(c.doc, c.playback)) return;
    CylinderVolumeForm& form = c.forms.cylinderVolume;
    form.m_pDoc = &c.doc;
    // The order matters: the region question comes only after OK, and an answer other than Yes
    // ends the command before anything is measured or written.
    if (c.launcher.Run(form) != dialogs::ButtonOk || !RegionAccepted(c.doc, form.m_fRegionWidth))
        return;
    LineMeasurement r;
    // On failure the reason is read from m_strMessage, so the measurement has to set it before it
    // returns 0.
    if (!c.doc.MeasureCylinderVolume(form.m_fStartX, form.m_fStartY, form.m_fStartZ, form.m_fEndX,
                                     form.m_fEndY, form.m_fEndZ, form.m_fRadius, form.m_nLow,
                                     form.m_nHigh, form.m_fRegionWidth, r)) {
        c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgOk);
        return;
    }
    // Metres to millimetres, for both the message and the file: 0.005 becomes 5.
    const float w = form.m_fRegionWidth * 1000;
    c.doc.m_strMessage = LineResultMessage(r, w);
    c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgIconInformation);
    // The result is on screen before the file is touched, so a file that cannot be written costs
    // only the saved line.
    AppendResultLine(c.doc, kCylinderResultFile, c.doc.GetTitle() + LineResultValues(r, w));
}

void OnMeasureBlockVolume(const AnalysisCommand& c) {
    if (!MeasureRule(c.doc, c.playback)) return;
    BlockVolumeForm& form = c.forms.blockVolume;
    if (c.launcher.Run(form) != dialogs::ButtonOk || !RegionAccepted(c.doc, form.m_fRegionWidth))
        return;
    LineMeasurement r;
    if (!c.doc.MeasureBlockVolume(form.m_nDirection, form.m_nLow, form.m_nHigh, form.m_fRegionWidth,
                                  r)) {
        c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgOk);
        return;
    }
    const float w = form.m_fRegionWidth * 1000;
    c.doc.m_strMessage = LineResultMessage(r, w);
    c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgIconInformation);
    // Block lines go to the same file as cylinder lines, with the direction as an extra field
    // after the title. They have 12 fields where a cylinder line has 11, which anything reading
    // the file has to tell apart.
    AppendResultLine(c.doc, kCylinderResultFile,
                     c.doc.GetTitle() + FormatText(", %d", form.m_nDirection) +
                         LineResultValues(r, w));
}

void OnMeasureSimBmd(const AnalysisCommand& c) {
    c.doc.ReportMessage("Igonore the region width. The simulated BMD will calculate bone area in "
                        "projected plane (1 - x, 2 - y, 3 - z), have at least one bone voxel.",
                        platform::MsgOk);
    // The same type of form as for the block measurement but a separate object, so the two dialogs
    // keep their own values.
    BlockVolumeForm& form = c.forms.simBmd;
    if (c.launcher.Run(form) != dialogs::ButtonOk || !RegionAccepted(c.doc, form.m_fRegionWidth))
        return;
    float volume = 0, area = 0, mean = 0, sd = 0;
    // The region width is not passed on. It only decides whether the region question is asked.
    if (!c.doc.MeasureSimBmd(form.m_nDirection, form.m_nLow, form.m_nHigh, volume, area, mean,
                             sd)) {
        c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgOk);
        return;
    }
    // The factor follows the dimension: 1e9 for cubic metres to cubic millimetres, 1e6 for square
    // ones and 1e3 for lengths. A volume of 2e-9 is shown as 2. The file line below uses the same
    // factors.
    c.doc.m_strMessage = FormatText("Volume=%f(mm^3), Area=%f(mm^2), BT mean=%f(mm), SD=%f(mm)",
                                    volume * 1e9, area * 1e6, mean * 1e3, sd * 1e3);
    c.doc.ReportMessage(c.doc.m_strMessage, platform::MsgIconInformation);
    AppendResultLine(c.doc, kSimBmdResultFile,
                     FormatText("%s, %d, %f, %f, %f, %f\n", c.doc.GetTitle().c_str(),
                                form.m_nDirection, volume * 1e9, area * 1e6, mean * 1e3, sd * 1e3));
}

// ---- Research commands ----------------------------------------------------------------

void OnTestA(const AnalysisCommand& c) {
    // This command works from file to file and uses the document only to show a message, so it
    // does not ask whether an import or measurement is allowed. Success is silent.
    std::string path, message;
    if (!ChooseExisting("", "Data Files (*)|*|All Files (*.*)|*.*||", "", path)) return;
    if (!RunPulseAnalysis(path, platform::MapDrivePath(kPulseSamplesFile, true),
                          platform::MapDrivePath(kPulseSummaryFile, true), message))
        c.doc.ReportMessage(message, platform::MsgOk);
}

void OnTestC(const AnalysisCommand& c) {
    CDornoDoc& doc = c.doc;
    if (doc.m_bRunning || doc.m_bBusy || c.playback) return;
    if (!doc.CreateTestObject(100, 100, 60, 2)) {
        doc.ReportMessage("No enough memory to create 3D Object", platform::MsgIconExclamation);
        return;
    }
    std::error_code ec;
    // When the current folder cannot be had, current_path returns an empty path instead of
    // throwing, and the name is then plain "Test.wid".
    const std::string path = (std::filesystem::current_path(ec) / "Test.wid").string();
    // The header takes its sizes from the object just created, so this has to come after
    // CreateTestObject and before the save.
    doc.m_WidHeader.SetupFromVolume(254, 254, 254, doc.m_nx, doc.m_ny, doc.m_nz, doc.m_pObject, 1,
                                    1);
    if (!SaveWIDFile(doc.m_WidHeader, doc.m_pObject, path.c_str())) {
        doc.ReportMessage("Unable to save file '" + path + "'.", platform::MsgIconExclamation);
        return;
    }
    // Read back as Load Geometry reads a file: the object is then Test.wid.
    doc.m_strObjectFileName = path;
    if (!doc.LoadObject()) {
        doc.ReportMessage(doc.m_strMessage, platform::MsgIconExclamation);
        return;
    }
    // The model now names another object file, so it counts as changed. The voxels are those just
    // read from that file, so the object itself has nothing to save, and its flag is cleared last.
    doc.SetModifiedFlag(true);
    doc.m_bObjectModified = 0;
}

void OnWaveDataAnalysis(const AnalysisCommand& c) {
    std::string path, message;
    NumberTable table;
    if (!ChooseTable(c.doc, path, table)) return;
    // Created after the chooser and the size message, so those appear with the normal cursor and
    // only the computation shows the wait cursor.
    platform::WaitCursor wait;
    // The result is written beside the input with another extension: data.txt gives data.out.
    if (!WriteWaveDataAnalysis(table, PathWithoutExtension(path) + ".out", message))
        c.doc.ReportMessage(message, platform::MsgOk);
}

void OnHilbertTransform(const AnalysisCommand& c) {
    std::string message;
    // Both names are relative, so the files are looked for and written in the current folder. A
    // message appears only on failure.
    if (!WriteHilbertEnvelope("input.txt", "test.txt", message))
        c.doc.ReportMessage(message, platform::MsgOk);
}

void OnSplitChannelData(const AnalysisCommand& c) {
    std::string path, message;
    NumberTable table;
    if (!ChooseTable(c.doc, path, table)) return;
    platform::WaitCursor wait;
    if (!RunSplitChannelData(path, table, message)) c.doc.ReportMessage(message, platform::MsgOk);
}

void OnFitVfDensity(const AnalysisCommand& c) {
    std::string path, message;
    if (!ChooseExisting("txt", "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "", path)) return;
    std::vector<double> x0, x1, target;
    if (!ReadVfRows(path, x0, x1, target, message)) {
        c.doc.ReportMessage(message, platform::MsgOk);
        return;
    }
    // Declared outside the block so that it outlives the wait cursor. The block ends before the
    // message is shown, so the user answers it with the normal cursor.
    VfFit fit;
    {
        platform::WaitCursor wait;
        fit = FitVfDensity(x0, x1, target);
    }
    c.doc.ReportMessage(VfFitMessage(fit), platform::MsgOk);
}

} // namespace tools
