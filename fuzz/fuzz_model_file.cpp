// Model files (ReadModelFile): the sections, the item records, the job
// parameters and the version rules. The object a model names is read as
// well; a model naming a file of the harness's folder reads that.
#include "FuzzInput.h"
#include "model/DornoDoc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::QuietUi();
    const std::string path = fuzz_input::AsFile(data, size, ".kvl");
    CDornoDoc doc;
    doc.ReadModelFile(path);
    return 0;
}
