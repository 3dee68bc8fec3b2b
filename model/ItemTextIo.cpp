/*
 * Splits a stream into tokens between blanks and turns them into the fields of one item record,
 * one call per field in file order. The number reads go through NumberToken, which hands out no
 * more tokens once the file has ended, the end line was met or a value was refused. A caller can
 * therefore read a whole record unchecked and look at AtEnd and Refused afterwards.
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
    // Both strings must end together, so "ItemEn" does not match "ItemEnd".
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
        c = std::fgetc(stream);
    }
    return 1;
}

int SkipToItemEnd(std::FILE* stream) {
    std::string token;
    // A token cut at 16 characters is still longer than the seven of "ItemEnd", so the cut cannot
    // cause a false match.
    while (ReadItemToken(stream, token, 16))
        if (EqualsIgnoringCase(token, "ItemEnd")) return 1;
    return 0;
}

bool ItemTextReader::NumberToken(std::string& token) {
    if (m_bAtEnd || m_bEndLineMet || Refused()) return false;
    if (!ReadItemToken(m_pStream, token)) {
        m_bAtEnd = true;
        return false;
    }
    if (EqualsIgnoringCase(token, "ItemEnd")) {
        m_bEndLineMet = true;
        return false;
    }
    return true;
}

void ItemTextReader::Float(float& value) {
    std::string token;
    if (!NumberToken(token)) return;
    m_eRefused = ParseFloatToken(token, value);
    if (Refused()) m_strRefused = token;
}

void ItemTextReader::Int(int& value) {
    std::string token;
    if (!NumberToken(token)) return;
    m_eRefused = ParseIntToken(token, value);
    if (Refused()) m_strRefused = token;
}

void ItemTextReader::Int16(std::int16_t& value) {
    // When no number is read, v still holds the old value and the cast writes it back unchanged. A
    // token of 70000 is stored as 4464.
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
    if (m_bAtEnd || m_bEndLineMet || Refused()) return;
    std::string text;
    if (!ReadTextLine(m_pStream, text, capacity) && text.empty()) {
        m_bAtEnd = true;
        return;
    }
    ReplaceFEWithBlank(text);
    value = text;
}

int ItemTextReader::SkipToItemEnd() {
    // The end line is already consumed here; another skip would run into the next record.
    if (m_bEndLineMet) return 1;
    if (m_bAtEnd || Refused()) return 0;
    if (::SkipToItemEnd(m_pStream)) return 1;
    m_bAtEnd = true;
    return 0;
}

std::string ItemTextReader::RefusedText(const std::string& item) const {
    return RefusedNumberText(m_strRefused, item, m_eRefused);
}
