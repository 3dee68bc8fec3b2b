// User waveform files (.wtf, ReadUserTimeFunctionFile) and the waveform
// files that a "File<...>" time function reads into the document's cache.
#include "FuzzInput.h"
#include "model/DornoDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::QuietUi();
    const std::string path = fuzz_input::AsFile(data, size, ".wtf");
    CDornoDoc doc;
    doc.ReadUserTimeFunctionFile(1, path);
    // The cached reader, at its first evaluation after the delay and within
    // the signal.
    const std::string spec = "File<" + path + ">,1,1";
    doc.TimeFunctionValue(3, 1e-8f, 0.0f, 1e-7f, spec);
    return 0;
}
