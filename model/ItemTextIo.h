// Reading and writing the text forms of model items: numbers that remember
// whether the file ended, bounded tokens, the skip to an item's end line,
// and the "None" that stands for an empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/TextIo.h"

// Longest token the item readers keep; longer tokens are read whole but
// only this many characters are stored.
constexpr std::size_t kItemTokenMax = 8191;

// Skips white space, then reads one token up to the next white space or the
// end of the file, storing at most maxLength characters of it. Returns 0
// when the file ended before a token began.
int ReadItemToken(std::FILE* stream, std::string& token, std::size_t maxLength = kItemTokenMax);

// Reads and drops tokens until one equals "ItemEnd" ignoring case. Returns
// 1 when it was found, 0 when the file ended first.
int SkipToItemEnd(std::FILE* stream);

// The text an item writes for a text field: "None" when it is empty.
inline const char* ItemTextOrNone(const std::string& text) {
    return text.empty() ? "None" : text.c_str();
}

// Reads of an item's fields, each number from one whole token. A token
// that is not wholly a number is refused: its field and every later one
// stay as they were, and Refused() tells the reader so. The end line
// "ItemEnd" met where a number was expected ends the record early (the
// remaining fields keep their values). Once the file has ended every
// further read leaves its field alone, and AtEnd() tells the reader that
// the record is cut.
class ItemTextReader {
public:
    explicit ItemTextReader(std::FILE* stream) : m_pStream(stream) {}

    void Float(float& value);
    void Int(int& value);
    // The low 16 bits of a decimal number.
    void Int16(std::int16_t& value);
    // The low byte of a decimal number.
    void Byte(std::uint8_t& value);
    // The rest of a line (ReadTextLine), with 0xFE bytes made blanks. An
    // empty line at the end of the file counts as the file's end.
    void Line(std::string& value, int capacity = 8192);
    // SkipToItemEnd on the stream; the file ending first counts as the end.
    // Returns 1 when the end line was found.
    int SkipToItemEnd();

    bool AtEnd() const { return m_bAtEnd; }
    bool Refused() const { return m_eRefused != NumberRead::Taken; }
    // The message of a refused value of the named item ("material 'Steel'").
    std::string RefusedText(const std::string& item) const;

private:
    // The next number's token; false (and no token) when the record has
    // ended, a value was refused or the file ended.
    bool NumberToken(std::string& token);

    std::FILE* m_pStream;
    bool m_bAtEnd = false;
    bool m_bEndLineMet = false;
    NumberRead m_eRefused = NumberRead::Taken;
    std::string m_strRefused;
};
