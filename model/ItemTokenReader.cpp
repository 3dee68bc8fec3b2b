/*
 * Reads the fields of one record and sets an end flag when the stream runs out; nothing here
 * clears that flag again. Text that is not a number leaves both the field and the flag as they
 * were, and stays in the stream for the next read.
 */
#include "model/ItemTokenReader.h"

#include "model/TextIo.h"

#include <cctype>
#include <strings.h>

void ItemTokenReader::Int(int& value) {
    int v = 0;
    const int r = std::fscanf(m_pStream, "%d", &v);
    if (r == 1)
        value = v;
    else if (r == EOF)
        m_bEnded = 1;
}

void ItemTokenReader::Int16(std::int16_t& value) {
    // Int leaves v alone on failure, so the old value survives the round trip.
    int v = value;
    Int(v);
    value = static_cast<std::int16_t>(v);
}

void ItemTokenReader::Byte(std::uint8_t& value) {
    int v = value;
    Int(v);
    // Only the low byte is kept: 300 becomes 44.
    value = static_cast<std::uint8_t>(v & 0xFF);
}

void ItemTokenReader::Float(float& value) {
    float v = 0;
    const int r = std::fscanf(m_pStream, "%f", &v);
    if (r == 1)
        value = v;
    else if (r == EOF)
        m_bEnded = 1;
}

void ItemTokenReader::Line(std::string& text) {
    std::string line;
    const int more = ReadTextLine(m_pStream, line, kCapacity);
    // A last line without its line feed still counts; nothing at all does not.
    if (!more && line.empty()) {
        m_bEnded = 1;
        return;
    }
    ReplaceFEWithBlank(line);
    text = line;
}

int ItemTokenReader::Token(std::string& token) {
    token.clear();
    int c;
    do {
        c = std::fgetc(m_pStream);
    } while (c != EOF && std::isspace(c));
    if (c == EOF) return 0;
    while (c != EOF && !std::isspace(c)) {
        // Characters past 8191 are dropped, but reading goes on so that the next call starts at a
        // new token.
        if (static_cast<int>(token.size()) < kCapacity - 1) token.push_back(static_cast<char>(c));
        c = std::fgetc(m_pStream);
    }
    return 1;
}

int ItemTokenReader::SkipToItemEnd() {
    std::string token;
    while (Token(token))
        if (strcasecmp(token.c_str(), "ItemEnd") == 0) return 1;
    m_bEnded = 1;
    return 0;
}
