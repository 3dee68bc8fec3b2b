// Model item record CElectrode.
#pragma once

#include <string>

class CElectrode {
public:
    CElectrode() = default;
    virtual ~CElectrode() = default;

    void CopyFrom(const CElectrode& other) { *this = other; }

    std::string m_strName;
};
