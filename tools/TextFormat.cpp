/*
 * Formats in two passes, one to measure and one to write, both under the C locale.
 */
#include "tools/TextFormat.h"

#include "platform/CLocale.h"

#include <cstdarg>
#include <cstdio>

std::string FormatText(const char* format, ...) {
    platform::ScopedCLocale cLocale;
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string text;
    if (n > 0) {
        text.resize(static_cast<std::size_t>(n));
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
