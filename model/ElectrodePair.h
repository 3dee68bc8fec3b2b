// Model item record CElectrodePair.
#pragma once

#include <string>

class CElectrodePair {
public:
    CElectrodePair() = default;
    virtual ~CElectrodePair() = default;

    void CopyFrom(const CElectrodePair& other) { *this = other; }

    std::string m_strName;
};
