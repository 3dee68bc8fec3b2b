// Model item record CBoundaryCondition.
#pragma once

#include <string>

class CBoundaryCondition {
public:
    CBoundaryCondition() = default;
    virtual ~CBoundaryCondition() = default;

    void CopyFrom(const CBoundaryCondition& other) { *this = other; }

    std::string m_strName;
};
