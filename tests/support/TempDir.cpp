/*
 * Gives a test its own folder on disk and moves whole files in and out as unconverted bytes.
 */
#include "support/TempDir.h"

#include <fstream>
#include <random>
#include <sstream>

namespace testing_support {

TempDir::TempDir() {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        m_path = base / ("kelvane-test-" + std::to_string(rd()));
        // False means the folder already exists, so another number is drawn; other failures throw.
        if (std::filesystem::create_directory(m_path)) break;
    }
}

TempDir::~TempDir() {
    // With an error_code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

} // namespace testing_support
