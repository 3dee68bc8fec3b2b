// Model item record CSource.
#pragma once

#include <string>

class CSource {
public:
    CSource() = default;
    virtual ~CSource() = default;

    void CopyFrom(const CSource& other) { *this = other; }

    std::string m_strName;
};
