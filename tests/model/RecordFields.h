// Test helpers for item records: a table of a record's fields (name, text of
// its value, default), and text streams in memory.
#pragma once

#include "model/TextIo.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace records_test {

inline std::string Text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}
inline std::string Text(int v) {
    return std::to_string(v);
}
inline std::string Text(const std::string& v) {
    return "'" + v + "'";
}
inline std::string Text(const float* v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += Text(v[i]) + " ";
    return s;
}

// The text of n zero floats.
inline std::string Zeros(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "0 ";
    return s;
}

template <class T> struct Field {
    const char* name;
    std::function<std::string(const T&)> value;
    std::string defaultValue;
    bool copied = true; // CopyFrom carries it over
};

template <class T> void ExpectDefaults(const T& record, const std::vector<Field<T>>& fields) {
    for (const Field<T>& f : fields) EXPECT_EQ(f.value(record), f.defaultValue) << f.name;
}

// source must hold a non-default value in every field of the table.
template <class T>
void ExpectCopied(const T& source, const T& copy, const std::vector<Field<T>>& fields) {
    for (const Field<T>& f : fields) {
        EXPECT_NE(f.value(source), f.defaultValue) << f.name << " (test fill)";
        if (f.copied)
            EXPECT_EQ(f.value(copy), f.value(source)) << f.name;
        else
            EXPECT_EQ(f.value(copy), f.defaultValue) << f.name;
    }
}

// A temporary stream holding text, positioned at its start.
class TextStream {
public:
    explicit TextStream(const std::string& text = "") : m_fp(std::tmpfile()) {
        if (!text.empty()) std::fwrite(text.data(), 1, text.size(), m_fp);
        std::rewind(m_fp);
    }
    ~TextStream() {
        if (m_fp) std::fclose(m_fp);
    }
    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

    std::FILE* get() const { return m_fp; }
    // Everything written so far; leaves the stream at its start.
    std::string Contents() {
        std::fflush(m_fp);
        std::rewind(m_fp);
        std::string s;
        int c;
        while ((c = std::fgetc(m_fp)) != EOF) s.push_back(static_cast<char>(c));
        std::rewind(m_fp);
        return s;
    }
    // The name line that the model file's section reader consumes.
    std::string ReadNameLine() {
        std::string name;
        ReadTextLine(m_fp, name, 8192);
        return name;
    }

private:
    std::FILE* m_fp;
};

} // namespace records_test
