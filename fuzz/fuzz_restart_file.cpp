// Restart files (LoadRestartFile) of a tiny prepared run (the tests' tiny
// model: a 1 mm steel cube on an 11 x 11 x 11 node grid with a disc source
// and a receiver). The input
// is what follows the first two lines (the tag and the model's path), which
// the harness writes itself, so that the fuzzer works on the binary part.
#include "FuzzInput.h"
#include "model/DornoDoc.h"
#include "support/ModelBuilders.h"

#include <cstdlib>

namespace {

// The path the seed files hold.
const char kModel[] = "/kelvane-fixture/tiny.kvl";

CDornoDoc& PreparedRun() {
    static CDornoDoc* doc = [] {
        fuzz_input::QuietUi();
        auto* d = new CDornoDoc;
        test_models::MakeTinyRun(*d, kModel, "");
        if (!d->PrepareRun() || !d->SetUpReceiverPlot()) std::abort();
        return d;
    }();
    return *doc;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDornoDoc& doc = PreparedRun();
    std::string bytes = std::string("<<KelvaneRestart>>\n") + kModel + "\n";
    bytes.append(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz_input::AsFile(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size(), ".res");
    doc.LoadRestartFile(path);
    return 0;
}
