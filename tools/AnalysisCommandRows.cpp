// The imports of Wave > Geometry and "...", the measurements, the X-ray
// projection and the research commands of the hidden menu "...", attached
// to the view's command rows. Each runs its handler of
// tools/AnalysisCommands.h on the active document with the program's
// launcher, the kept dialogs, the playback state and the working folders.
#include "app/CommandTable.h"
#include "app/WorkingFolders.h"
#include "tools/AnalysisCommands.h"

namespace tools {

namespace {

const app::ViewCommandRows<void (*)(const AnalysisCommand&)> kRows(
    {
        {kCmdXdrImport, OnXdrImport},
        {kCmdCreateObjectFromSlices, OnCreateObjectFromSlices},
        {kCmdVffImport, OnVffImport},
        {kCmdVolumeFraction, OnVolumeFraction},
        {kCmdCreateXrayImage, OnCreateXrayImage},
        {kCmdMeasureCylinderVolume, OnMeasureCylinderVolume},
        {kCmdMeasureBlockVolume, OnMeasureBlockVolume},
        {kCmdMeasureSimBmd, OnMeasureSimBmd},
        {kCmdTestA, OnTestA},
        {kCmdTestB, OnTestB},
        {kCmdTestC, OnTestC},
        {kCmdWaveDataAnalysis, OnWaveDataAnalysis},
        {kCmdHilbertTransform, OnHilbertTransform},
        {kCmdSplitChannelData, OnSplitChannelData},
        {kCmdFitVfDensity, OnFitVfDensity},
    },
    [](app::CommandContext& c, void (*handler)(const AnalysisCommand&)) {
        handler(AnalysisCommand{*c.doc, dialogs::ProgramLauncher(), KeptAnalysisForms(),
                                c.app && c.app->playbackActive, app::WorkingFolders().ObjectDir,
                                app::WorkingFolders().PcxDir});
    });

} // namespace

} // namespace tools
