// WID voxel files (ReadWIDFile): header checks, run-length decoding and
// palette unpacking. The memory a file may claim is kept to 64 MB, so that
// a header that the file's bytes could describe still loads quickly.
#include "FuzzInput.h"
#include "model/WidHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz_input::AsFile(data, size, ".wid");
    WidHeader header;
    std::string reason;
    VoxelVolume v = ReadWIDFile(header, path.c_str(), &reason, 64u << 20);
    if (v) Free3DByteArray(header.m_nx, header.m_ny, header.m_nz, v);
    return 0;
}
