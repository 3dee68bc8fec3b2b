// Receiver output files read back into a curve store (LoadReceiverFile),
// with at most 256 MB for the curves.
#include "FuzzInput.h"
#include "model/PlotData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_input::AsFile(data, size, ".txt");
    CPlotData plot;
    plot.LoadReceiverFile(0.0f, 0.0f, 0.0f, path, "R", 256u << 20);
    return 0;
}
