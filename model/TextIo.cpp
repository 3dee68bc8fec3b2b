#include "model/TextIo.h"

#include <cctype>
#include <strings.h>
#include <vector>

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
