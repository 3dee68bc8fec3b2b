// The commands of the imports, the measurements, the X-ray projection and
// the research tools of the hidden menu, as plain functions of the
// document: each tests its guard (returning silently when it fails), opens
// its dialog through the launcher, runs the document operation and shows
// its messages. The view's command table binds them to the menu and uses
// the rules below to enable the items.
#pragma once

#include "dialogs/DialogLauncher.h"
#include "tools/MeasurementForms.h"
#include "tools/SliceImportForm.h"
#include "tools/VolumeImportForms.h"

#include <string>

class CDornoDoc;

namespace tools {

enum AnalysisCommandId : int {
    kCmdTestA = 32771,
    kCmdTestB = 32772,
    kCmdTestC = 32773,
    kCmdXdrImport = 32785,
    kCmdCreateObjectFromSlices = 32786,
    kCmdVolumeFraction = 32817,
    kCmdWaveDataAnalysis = 32819,
    kCmdHilbertTransform = 32820,
    kCmdFitVfDensity = 32822,
    kCmdSplitChannelData = 32823,
    kCmdVffImport = 32834,
    kCmdCreateXrayImage = 32836,
    kCmdMeasureCylinderVolume = 32837,
    kCmdMeasureBlockVolume = 32862,
    kCmdMeasureSimBmd = 32867,
};

// The dialogs the view keeps for the program run (their values persist).
struct AnalysisForms {
    SliceImportForm sliceImport;
    VffImportForm vffImport;
    XdrImportForm xdrImport;
    XrayImageForm xrayImage;
    CylinderVolumeForm cylinderVolume;
    BlockVolumeForm blockVolume;
    BlockVolumeForm simBmd;
};
AnalysisForms& KeptAnalysisForms();

// What a command works on.
struct AnalysisCommand {
    CDornoDoc& doc;
    dialogs::DialogLauncher& launcher;
    AnalysisForms& forms = KeptAnalysisForms();
    bool playback = false; // the playback control is open
    std::string pcxDir;    // where Save Preview starts (PcxDir)
};

// ---- Update rules (also the handlers' guards) -------------------------------
// Not running, not busy, no playback: the imports, which replace the object.
bool ImportRule(const CDornoDoc& doc, bool playback);
// Not running, not busy, an object loaded and saved once, no playback:
// Volume Fraction, Create X-ray Image, Measure Cylinder and Block Volume.
bool MeasureRule(const CDornoDoc& doc, bool playback);
// Every other command of this file is always enabled; Test B and Test C,
// which change or replace the object, refuse while the document runs or is
// busy.

// ---- Handlers -----------------------------------------------------------------
void OnCreateObjectFromSlices(const AnalysisCommand& command);
void OnVffImport(const AnalysisCommand& command);
void OnXdrImport(const AnalysisCommand& command);

void OnVolumeFraction(const AnalysisCommand& command);
void OnCreateXrayImage(const AnalysisCommand& command);
void OnMeasureCylinderVolume(const AnalysisCommand& command);
void OnMeasureBlockVolume(const AnalysisCommand& command);
void OnMeasureSimBmd(const AnalysisCommand& command);

void OnTestA(const AnalysisCommand& command);
void OnTestC(const AnalysisCommand& command);
void OnWaveDataAnalysis(const AnalysisCommand& command);
void OnHilbertTransform(const AnalysisCommand& command);
void OnSplitChannelData(const AnalysisCommand& command);
void OnFitVfDensity(const AnalysisCommand& command);

// The fixed output files of the measurements and Test A, below the base
// folder (platform/DriveMap.h).
constexpr const char* kCylinderResultFile = "c:\\3D_BT&MIL.txt";
constexpr const char* kSimBmdResultFile = "d:\\3D_SimBMD.txt";
constexpr const char* kPulseSamplesFile = "c:\\result.txt";
constexpr const char* kPulseSummaryFile = "c:\\ntd.out";

} // namespace tools
