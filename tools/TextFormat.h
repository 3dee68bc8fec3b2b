// printf-style formatting into a string, in the C numeric locale, for the
// messages and result lines of the tools.
#pragma once

#include <string>

std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));
