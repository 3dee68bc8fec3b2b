// The texts of the edit boxes of the viewers and the playback panel: a
// number as the box shows it, and the reading of what the user typed, with
// the message of a refused value. Numbers are read and written in the C
// numeric locale.
#pragma once

#include <string>

namespace app::field_text {

// "12", "-3".
std::string FromInt(int value);
// Six significant digits ("10", "22.5", "1e+06").
std::string FromFloat(float value);

// Blanks around the number are allowed, nothing else. False when the text
// is not a whole number that an int holds.
bool ToInt(const std::string& text, int& value);
// False when the text is not a finite number.
bool ToFloat(const std::string& text, float& value);

// The text of a value refused by a check of a field: empty when the value
// was taken into `value`.
std::string ReadInt(const std::string& text, int& value);
std::string ReadInt(const std::string& text, int low, int high, int& value);
std::string ReadFloat(const std::string& text, float low, float high, float& value);

} // namespace app::field_text
