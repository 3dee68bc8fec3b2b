// Reads the values of one item record in a model file and notes whether the
// file ended before the record was complete. A value that cannot be read
// leaves its field unchanged; only the end of the file counts as a failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class ItemTokenReader {
public:
    // Longest token or line kept; the rest of a longer one is read and dropped.
    static constexpr int kCapacity = 8192;

    explicit ItemTokenReader(std::FILE* stream) : m_pStream(stream) {}

    // One "%d" or "%f" value. The narrow forms keep the low bits of the
    // integer read, as a 16-bit or 8-bit field of the record stores it.
    void Int(int& value);
    void Int16(std::int16_t& value);
    void Byte(std::uint8_t& value);
    void Float(float& value);
    // The rest of a line through ReadTextLine, with 0xFE bytes made blanks.
    void Line(std::string& text);
    // Reads and drops tokens until one equals "ItemEnd" ignoring case.
    // Returns 1 when it was found, 0 when the file ended first.
    int SkipToItemEnd();

    // 1 when the file ended before a value that was asked for.
    int Ended() const { return m_bEnded; }

private:
    // Next white-space separated token, at most kCapacity - 1 characters;
    // returns 0 at the end of the file when no character was read.
    int Token(std::string& token);

    std::FILE* m_pStream;
    int m_bEnded = 0;
};
