// Model item record CMaterialProperty.
#pragma once

#include <cstdint>
#include <string>

class CMaterialProperty {
public:
    CMaterialProperty() = default;
    virtual ~CMaterialProperty() = default;

    void CopyFrom(const CMaterialProperty& other) { *this = other; }

    std::string m_strName;
    std::uint8_t m_nGrayLevel = 255;
};
