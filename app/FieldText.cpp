#include "app/FieldText.h"

#include "platform/CLocale.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app::field_text {

namespace {

bool OnlyBlanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return *p == '\0';
}

} // namespace

std::string FromInt(int value) {
    return std::to_string(value);
}

std::string FromFloat(float value) {
    platform::ScopedCLocale cLocale;
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
    return text;
}

bool ToInt(const std::string& text, int& value) {
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(start, &end, 10);
    if (end == start || errno == ERANGE || v < INT_MIN || v > INT_MAX || !OnlyBlanks(end))
        return false;
    value = static_cast<int>(v);
    return true;
}

bool ToFloat(const std::string& text, float& value) {
    platform::ScopedCLocale cLocale;
    const char* start = text.c_str();
    while (*start == ' ' || *start == '\t') ++start;
    if (*start == '\0') return false;
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    if (end == start || !OnlyBlanks(end) || !std::isfinite(v) || std::fabs(v) > 3.4e38)
        return false;
    value = static_cast<float>(v);
    return true;
}

std::string ReadInt(const std::string& text, int& value) {
    int v = 0;
    if (!ToInt(text, v)) return "Please enter an integer.";
    value = v;
    return {};
}

std::string ReadInt(const std::string& text, int low, int high, int& value) {
    int v = 0;
    if (!ToInt(text, v) || v < low || v > high)
        return "Please enter an integer between " + FromInt(low) + " and " + FromInt(high) + ".";
    value = v;
    return {};
}

std::string ReadFloat(const std::string& text, float low, float high, float& value) {
    float v = 0.0f;
    if (!ToFloat(text, v)) return "Please enter a number.";
    if (v < low || v > high)
        return "Please enter a number between " + FromFloat(low) + " and " + FromFloat(high) + ".";
    value = v;
    return {};
}

} // namespace app::field_text
