// Text files are read and written in the C numeric locale whatever the
// user's locale, so that 0.5 never becomes 0,5. Hold one of these around
// every formatted read or write of a file.
#pragma once

#include <clocale>
#include <locale.h>

namespace platform {

class ScopedCLocale {
public:
    ScopedCLocale() {
        static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
        m_old = c ? uselocale(c) : static_cast<locale_t>(0);
    }
    ~ScopedCLocale() {
        if (m_old) uselocale(m_old);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_old;
};

} // namespace platform
