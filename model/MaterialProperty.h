// Model item record CMaterialProperty: the elastic and viscous properties of
// the material that one gray level of the voxel object stands for, with its
// optional piezoelectric and orthotropic data. Its text form is an item of
// the model file and a record of the material library file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CMaterialProperty {
public:
    static constexpr int kPiezoCount = 18;
    static constexpr int kDielectricCount = 9;
    static constexpr int kStiffnessCount = 9;
    // Positions in m_fStiffness (C11, C12, C13, C22, C23, C33, C44, C55, C66).
    static constexpr int kC44 = 6, kC55 = 7, kC66 = 8;

    CMaterialProperty() = default;
    virtual ~CMaterialProperty() = default;

    // Every field, the three tables and both format numbers.
    void CopyFrom(const CMaterialProperty& other);

    // Writes the record's lines in the format m_nFormatWritten, ending with
    // "ItemEnd" from file version 2.0 on. Returns 1, 0 for a null stream or
    // a failed write.
    int WriteItem(std::FILE* stream, float fileVersion) const;
    // Reads the lines that follow the name line (already read by the
    // caller). Returns 1, or 0 for a null stream or when the file ends
    // inside the record; then *message (when given) says so.
    int ReadItem(std::FILE* stream, const std::string& name, float fileVersion,
                 std::string* message = nullptr);

    std::string m_strName;
    std::int16_t m_nFormatWritten = 3;
    std::int16_t m_nFormatRead = 3;
    float m_fMu = 0.0f;              // shear modulus, Pa
    float m_fLambda = 1.0f;          // first Lame constant, Pa
    float m_fEta = 0.0f;             // shear viscosity, Pa s
    float m_fPhi = 0.0f;             // second viscosity (phi'), Pa s
    float m_fDensity = 1.0f;         // kg/m^3
    int m_nDamping = 0;              // 1 = Kelvin-Voigt damping on
    std::uint8_t m_nGrayLevel = 255; // 255 = not assigned
    int m_nLibraryMark = 0;          // selection mark of the material library; not stored
    int m_nPiezoelectric = 0;
    float m_fPiezo[kPiezoCount] = {};
    float m_fDielectric[kDielectricCount] = {};
    int m_nOrthotropic = 0;
    float m_fStiffness[kStiffnessCount] = {}; // Pa
};
