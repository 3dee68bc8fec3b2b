#include "app/FieldText.h"

#include "dialogs/FormFields.h"

#include <cfloat>
#include <climits>
#include <cmath>

// The viewers' boxes read and write numbers as the dialogs' fields do.
namespace app::field_text {

std::string FromInt(int value) {
    return dialogs::FormatInteger(value);
}

std::string FromFloat(float value) {
    return dialogs::FormatG(value);
}

bool ToInt(const std::string& text, int& value) {
    long long v = 0;
    if (!dialogs::ParseInteger(text, v) || v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool ToFloat(const std::string& text, float& value) {
    double v = 0;
    if (!dialogs::ParseNumber(text, v) || std::fabs(v) > FLT_MAX) return false;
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
    if (!ToInt(text, v) || v < low || v > high) return dialogs::IntegerRangeMessage(low, high);
    value = v;
    return {};
}

std::string ReadFloat(const std::string& text, float low, float high, float& value) {
    float v = 0.0f;
    if (!ToFloat(text, v)) return "Please enter a number.";
    if (v < low || v > high) return dialogs::NumberRangeMessage(low, high);
    value = v;
    return {};
}

} // namespace app::field_text
