// Batch job lists (.kvj, LoadJobList).
#include "FuzzInput.h"
#include "app/BatchRunner.h"

// Loads the input as a .kvj file into an empty list; the result and message go unused.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_input::AsFile(data, size, ".kvj");
    std::vector<std::string> jobs;
    std::string message;
    app::LoadJobList(path, jobs, message);
    return 0;
}
