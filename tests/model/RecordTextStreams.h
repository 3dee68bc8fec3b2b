// Streams over text held in memory, for the record writer and reader tests.
#pragma once

#include <cstdio>
#include <string>

namespace record_text {

// Text that a writer produces into a temporary file.
template <class Write> std::string Capture(Write write) {
    std::FILE* f = std::tmpfile();
    if (!f) return {};
    write(f);
    std::string text;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

// A stream that reads the given text (also an empty one).
inline std::FILE* OpenText(const std::string& text) {
    std::FILE* f = std::tmpfile();
    if (!f) return nullptr;
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    return f;
}

// The text after the name line, as the model file's section reader hands
// it over.
inline std::string AfterNameLine(const std::string& text) {
    return text.substr(text.find('\n') + 1);
}

} // namespace record_text
