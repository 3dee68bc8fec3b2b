/*
 * Splits a stream into lines, swaps blanks and byte 0xFE in names, and turns whole tokens into
 * numbers. The functions share no state; only the stream position carries over from one call to
 * the next. The two number parsers report a NumberRead and leave the output value untouched on
 * refusal, and RefusedNumberText words that result for a message.
 */
#include "model/TextIo.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <strings.h>
#include <vector>

// A last line without a line feed returns 0 although its text is stored, so 0 does not mean that
// nothing was read. Empty lines are skipped with the leading blanks.
int ReadTextLine(std::FILE* stream, char* buffer, int capacity) {
    if (capacity > 0) buffer[0] = '\0';
    int c;
    do {
        c = std::fgetc(stream);
    } while (c == ' ' || c == '\t' || c == '\r' || c == '\n');
    int n = 0;
    while (c != EOF && c != '\n') {
        if (n < capacity - 1) buffer[n++] = static_cast<char>(c);
        c = std::fgetc(stream);
    }
    if (capacity > 0) {
        // A CRLF line end leaves a '\r' at the end of the text.
        if (n > 0 && buffer[n - 1] == '\r') --n;
        buffer[n] = '\0';
    }
    return c == EOF ? 0 : 1;
}

int ReadTextLine(std::FILE* stream, std::string& text, int capacity) {
    std::vector<char> buf(capacity > 0 ? static_cast<std::size_t>(capacity) : 1u);
    const int r = ReadTextLine(stream, buf.data(), static_cast<int>(buf.size()));
    // The assignment stops at the first null byte, so text after one is lost.
    text = buf.data();
    return r;
}

void ReplaceFEWithBlank(std::string& text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) == 0xFE) ch = ' ';
}

void ReplaceFEWithBlank(char* text) {
    for (; *text; ++text)
        if (static_cast<unsigned char>(*text) == 0xFE) *text = ' ';
}

void ReplaceBlankWithFE(std::string& text) {
    for (char& ch : text)
        if (ch == ' ') ch = static_cast<char>(0xFE);
}

bool IsAutoDisplayComment(const std::string& comment) {
    std::size_t i = 0;
    while (i < comment.size() && std::isspace(static_cast<unsigned char>(comment[i]))) ++i;
    std::size_t end = i;
    while (end < comment.size() && !std::isspace(static_cast<unsigned char>(comment[end]))) ++end;
    return strcasecmp(comment.substr(i, end - i).c_str(), "<AutoDisplay>") == 0;
}

NumberRead ParseFloatToken(const std::string& token, float& value) {
    if (token.empty()) return NumberRead::NotANumber;
    char* end = nullptr;
    errno = 0;
    const float v = std::strtof(token.c_str(), &end);
    // For "3.0e-\xCD7" strtof stops at the 'e', short of the token's end, so the token is refused.
    if (end != token.c_str() + token.size()) return NumberRead::NotANumber;
    // Underflow gives the nearest float, as scanf does; overflow no number.
    if (errno == ERANGE && std::isinf(v)) return NumberRead::OutOfRange;
    value = v;
    return NumberRead::Taken;
}

NumberRead ParseIntToken(const std::string& token, int& value) {
    if (token.empty()) return NumberRead::NotANumber;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(token.c_str(), &end, 10);
    if (end != token.c_str() + token.size()) return NumberRead::NotANumber;
    // Both tests are needed: where long has 64 bits, 3000000000 raises no ERANGE but exceeds
    // INT_MAX.
    if (errno == ERANGE || v < INT_MIN || v > INT_MAX) return NumberRead::OutOfRange;
    value = static_cast<int>(v);
    return NumberRead::Taken;
}

std::string RefusedNumberText(const std::string& token, const std::string& what, NumberRead why) {
    std::string shown;
    for (char ch : token) {
        // Where char is signed, byte 0xCD would be negative and print as more than two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7F) {
            shown.push_back(ch);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        }
    }
    return "The value '" + shown + "' of " + what +
           (why == NumberRead::OutOfRange ? " is out of range." : " is not a number.");
}
