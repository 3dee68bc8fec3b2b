/*
 * Reads the values of an item from a text stream one after the other, with a flag that stays set
 * once the file has ended. The numeric reads go through fscanf, while tokens are gathered byte by
 * byte. The narrow integer reads are built on Int and so share its end handling.
 */
#include "model/ItemTextIo.h"

#include "model/TextIo.h"

#include <cctype>

namespace {
bool IsBlank(int c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

bool EqualsIgnoringCase(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both texts must end together, so neither "Item" nor "ItemEnd2" equals "ItemEnd".
    return i == a.size() && b[i] == '\0';
}
} // namespace

int ReadItemToken(std::FILE* stream, std::string& token, std::size_t maxLength) {
    token.clear();
    int c;
    do {
        c = std::fgetc(stream);
    } while (c != EOF && IsBlank(c));
    if (c == EOF) return 0;
    while (c != EOF && !IsBlank(c)) {
        if (token.size() < maxLength) token.push_back(static_cast<char>(c));
        // The white space that ends the token is consumed too.
        c = std::fgetc(stream);
    }
    return 1;
}

int SkipToItemEnd(std::FILE* stream) {
    std::string token;
    // 16 characters are enough: a longer token is cut to 16 and cannot match the 7 of "ItemEnd".
    while (ReadItemToken(stream, token, 16))
        if (EqualsIgnoringCase(token, "ItemEnd")) return 1;
    return 0;
}

void ItemTextReader::Float(float& value) {
    if (m_bAtEnd) return;
    float v;
    const int r = std::fscanf(m_pStream, "%f", &v);
    if (r == 1)
        value = v;
    else if (r == EOF)
        m_bAtEnd = true;
}

void ItemTextReader::Int(int& value) {
    if (m_bAtEnd) return;
    int v;
    const int r = std::fscanf(m_pStream, "%d", &v);
    if (r == 1)
        value = v;
    else if (r == EOF)
        m_bAtEnd = true;
}

void ItemTextReader::Int16(std::int16_t& value) {
    // Starting from the present value lets a failed read write the same value back.
    int v = value;
    Int(v);
    value = static_cast<std::int16_t>(v);
}

void ItemTextReader::Byte(std::uint8_t& value) {
    int v = value;
    Int(v);
    value = static_cast<std::uint8_t>(v & 0xFF);
}

void ItemTextReader::Line(std::string& value, int capacity) {
    if (m_bAtEnd) return;
    std::string text;
    if (!ReadTextLine(m_pStream, text, capacity) && text.empty()) {
        m_bAtEnd = true;
        return;
    }
    ReplaceFEWithBlank(text);
    value = text;
}

int ItemTextReader::SkipToItemEnd() {
    if (m_bAtEnd) return 0;
    // The scope operator is needed because this member hides the free function of the same name.
    if (::SkipToItemEnd(m_pStream)) return 1;
    m_bAtEnd = true;
    return 0;
}
