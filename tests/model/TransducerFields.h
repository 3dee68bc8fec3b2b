// Test helper for source and receiver records: the stored fields they share
// through CTransducer, compared one by one.
#pragma once

#include "model/Transducer.h"

#include <gtest/gtest.h>

namespace transducer_test {

// Both records come in by their common base, so one list serves sources and receivers. The EXPECT
// macros carry on after a mismatch, so one call reports the differing fields together. Strings and
// integers must be equal, while floats may lie up to 4 units in the last place apart.
inline void ExpectSameSharedStoredFields(const CTransducer& a, const CTransducer& b) {
    EXPECT_EQ(a.m_strName, b.m_strName);
    // The failure text shows only the expression with [k], so the streamed k is what tells which
    // component differs.
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(a.m_fCenter[k], b.m_fCenter[k]) << k;
        EXPECT_FLOAT_EQ(a.m_fNormal[k], b.m_fNormal[k]) << k;
        EXPECT_FLOAT_EQ(a.m_fShear[k], b.m_fShear[k]) << k;
        EXPECT_FLOAT_EQ(a.m_fChannelDivision[k], b.m_fChannelDivision[k]) << k;
        EXPECT_FLOAT_EQ(a.m_fReserved[k], b.m_fReserved[k]) << k;
    }
    EXPECT_EQ(a.m_nNormalAxis, b.m_nNormalAxis);
    EXPECT_EQ(a.m_nShearAxis, b.m_nShearAxis);
    EXPECT_EQ(a.m_nFormatRead, b.m_nFormatRead);
    EXPECT_FLOAT_EQ(a.m_fRadius, b.m_fRadius);
    EXPECT_EQ(a.m_strLWindow, b.m_strLWindow);
    EXPECT_EQ(a.m_strSWindow, b.m_strSWindow);
    EXPECT_EQ(a.m_nArray, b.m_nArray);
    EXPECT_EQ(a.m_nArray2, b.m_nArray2);
    EXPECT_EQ(a.m_nSquareRegion, b.m_nSquareRegion);
    EXPECT_EQ(a.m_nFocalType, b.m_nFocalType);
    EXPECT_EQ(a.m_nDelayMode, b.m_nDelayMode);
    EXPECT_EQ(a.m_nRegionGray, b.m_nRegionGray);
    // The law coefficients have five entries, so they need a loop of their own.
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(a.m_fLawCoef[i], b.m_fLawCoef[i]) << i;
    EXPECT_FLOAT_EQ(a.m_fReservedCoef[0], b.m_fReservedCoef[0]);
    EXPECT_FLOAT_EQ(a.m_fReservedCoef[1], b.m_fReservedCoef[1]);
    EXPECT_EQ(a.m_nReserved1, b.m_nReserved1);
    EXPECT_EQ(a.m_nReserved2, b.m_nReserved2);
    EXPECT_EQ(a.m_nReservedByte, b.m_nReservedByte);
    EXPECT_EQ(a.m_strReserved, b.m_strReserved);
}

} // namespace transducer_test
