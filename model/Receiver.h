// Model item record CReceiver.
#pragma once

#include <string>

class CReceiver {
public:
    CReceiver() = default;
    virtual ~CReceiver() = default;

    void CopyFrom(const CReceiver& other) { *this = other; }

    std::string m_strName;
    std::string m_strOutputFile;
};
