#include "dialogs/FormFields.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

namespace dialogs {

namespace {

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Drops a leading '+' unless another sign follows it.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

template <class T> std::string Shortest(T value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

std::string FormatNumber(float value) {
    return Shortest(value);
}

std::string FormatNumber(double value) {
    return Shortest(value);
}

std::string FormatInteger(long long value) {
    return Shortest(value);
}

std::string FormatG(double value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

bool ParseNumber(std::string_view text, double& value) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return false;
    double parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ParseInteger(std::string_view text, long long& value) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) return false;
    long long parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::string NumberRangeMessage(double low, double high) {
    return "Please enter a number between " + FormatG(low) + " and " + FormatG(high) + ".";
}

std::string IntegerRangeMessage(long long low, long long high) {
    return "Please enter an integer between " + FormatInteger(low) + " and " + FormatInteger(high) +
           ".";
}

bool FieldReader::Refuse(int control, std::string message) {
    if (ok()) m_result = FormResult::Refuse(std::move(message), control);
    return false;
}

bool FieldReader::Number(int control, const std::string& text, double low, double high,
                         double& out) {
    if (!ok()) return false;
    double value = 0;
    if (!ParseNumber(text, value) || value < low || value > high)
        return Refuse(control, NumberRangeMessage(low, high));
    out = value;
    return true;
}

bool FieldReader::Number(int control, const std::string& text, double low, double high,
                         float& out) {
    double value = 0;
    if (!Number(control, text, low, high, value)) return false;
    out = static_cast<float>(value);
    return true;
}

bool FieldReader::Number(int control, const std::string& text, float& out) {
    if (!ok()) return false;
    double value = 0;
    if (!ParseNumber(text, value) || std::fabs(value) > FLT_MAX)
        return Refuse(control, "Please enter a number.");
    out = static_cast<float>(value);
    return true;
}

bool FieldReader::Positive(int control, const std::string& text, double high, float& out) {
    if (!ok()) return false;
    double value = 0;
    // A value that would round to a float of 0 is not positive either.
    if (!ParseNumber(text, value) || !(static_cast<float>(value) > 0.0f) || value > high)
        return Refuse(control,
                      "Please enter a number greater than 0 and at most " + FormatG(high) + ".");
    out = static_cast<float>(value);
    return true;
}

namespace {

// An integer within [low, high] that T holds.
template <class T>
bool ReadInteger(FieldReader& reader, int control, const std::string& text, long long low,
                 long long high, T& out) {
    if (!reader.ok()) return false;
    long long value = 0;
    if (!ParseInteger(text, value) || value < low || value > high ||
        value < static_cast<long long>(std::numeric_limits<T>::min()) ||
        (value > 0 && static_cast<unsigned long long>(value) > std::numeric_limits<T>::max()))
        return reader.Refuse(control, IntegerRangeMessage(low, high));
    out = static_cast<T>(value);
    return true;
}

} // namespace

bool FieldReader::Integer(int control, const std::string& text, long long low, long long high,
                          int& out) {
    return ReadInteger(*this, control, text, low, high, out);
}

bool FieldReader::Integer(int control, const std::string& text, long long low, long long high,
                          unsigned& out) {
    return ReadInteger(*this, control, text, low, high, out);
}

bool FieldReader::Byte(int control, const std::string& text, std::uint8_t& out) {
    int value = 0;
    if (!Integer(control, text, 0, 255, value)) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool FieldReader::Text(int control, const std::string& text, int maxLength, std::string& out) {
    if (!ok()) return false;
    if (maxLength >= 0 && text.size() > static_cast<std::size_t>(maxLength))
        return Refuse(control, "Please enter no more than " + FormatInteger(maxLength) +
                                   (maxLength == 1 ? " character." : " characters."));
    out = text;
    return true;
}

const FieldBinding* FieldTable::Find(int control) const {
    for (const FieldBinding& b : m_bindings)
        if (b.control == control) return &b;
    return nullptr;
}

std::string FieldTable::Shown(const FieldBinding& binding) {
    if (binding.text) return *binding.text;
    return binding.value ? FormatInteger(*binding.value) : std::string();
}

} // namespace dialogs
