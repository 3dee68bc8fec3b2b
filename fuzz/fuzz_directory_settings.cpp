// The directory settings file (LoadDirectorySettings).
#include "FuzzInput.h"
#include "app/DirectorySettings.h"

// Silences the user interface first, then loads the input as a .dir file into fresh settings with
// a fixed base folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_input::QuietUi();
    const std::string path = fuzz_input::AsFile(data, size, ".dir");
    app::DirectorySettings settings;
    app::LoadDirectorySettings(settings, path, "/kelvane-fuzz-base");
    return 0;
}
