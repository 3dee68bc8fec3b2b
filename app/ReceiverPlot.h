// Tools > Receiver Plot, and the loading of receiver output files into the
// receiver store that it shares with the signal-analysis commands.
#pragma once

#include <string>

class CDornoDoc;

namespace dialogs {
class DialogLauncher;
}

namespace app {

constexpr const char* kNoReceiverData = "No Receiver Data Available.";
// The receiver store's message once its curves came from output files.
constexpr const char* kRecordedDataLoaded = "Note: Recorded Receiver Data Are Loaded.";

// Adds the curves of every receiver that names an output file, in list
// order, to the receiver store (a file that cannot be read adds none).
// Returns 1 when the store then holds a curve.
int LoadReceiverOutputFiles(CDornoDoc& doc);

// Fills an empty receiver store from the receivers' output files; 1 when it
// holds curves (already, or now), else 0 after "No Receiver Data
// Available." (information icon). `loaded` tells whether files were read.
int EnsureReceiverCurves(CDornoDoc& doc, bool& loaded);

// Tools > Receiver Plot: fills an empty receiver store from the output
// files (titled after the document), opens the receiver plot window when
// the document has none and the plot options on the receiver store; OK
// updates every view. Allowed during a run (it watches the run's curves);
// refused silently while the document is busy.
void OnReceiverPlot(CDornoDoc& doc, dialogs::DialogLauncher& launcher);

} // namespace app
