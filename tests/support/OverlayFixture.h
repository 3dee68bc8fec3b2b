// The slice overlay's fixture: 10 x 8 x 6 voxels of 0.1 mm, shown as z
// slice 2. Boundary conditions: "Floor" in the plane z = 0.2 mm (voxels x
// 1..4, y 1..3) and "Wall", the plane x = 0.6 mm across the whole object;
// absorbing faces Min X and Max Y. Source "Probe": a disc parallel to the
// slice, centre (0.51, 0.41, 0.2) mm, radius 0.205 mm, 2 x 2 channels.
// Receiver "Side": a disc on the Min X face, centre (0, 0.4, 0.3) mm,
// radius 0.2 mm, crossing the slice.
#pragma once

#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"
#include "support/ModelBuilders.h"

#include <string>

namespace test_models {

inline constexpr float mm = 1e-3f;

// A 0.2 mm square on the object's far z face (z = 0.6 mm).
inline const float kFarFace[4][3] = {
    {0, 0, 0.6f}, {0.2f, 0, 0.6f}, {0.2f, 0.2f, 0.6f}, {0, 0.2f, 0.6f}};

inline void SetCorners(CBoundaryCondition& bc, const float corners[4][3]) {
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) bc.m_fCorners[i][k] = corners[i][k] * mm;
    bc.ComputeNormal();
}

inline void SetDisc(CTransducer& t, const std::string& name, float cx, float cy, float cz,
                    float radius, float nx, float ny, float nz) {
    t.m_strName = name;
    t.m_fCenter[0] = cx * mm;
    t.m_fCenter[1] = cy * mm;
    t.m_fCenter[2] = cz * mm;
    t.m_fRadius = radius * mm;
    t.m_fNormal[0] = nx;
    t.m_fNormal[1] = ny;
    t.m_fNormal[2] = nz;
    t.m_fShear[0] = nz;
    t.m_fShear[1] = 0;
    t.m_fShear[2] = nx;
    t.NormalizeDirections();
}

inline void MakeOverlayFixture(CDornoDoc& d) {
    test_models::MakeObject(d, 10, 8, 6, 0);
    d.AllocBoundaryConditionList();
    const float floor[4][3] = {
        {0.1f, 0.1f, 0.2f}, {0.4f, 0.1f, 0.2f}, {0.4f, 0.3f, 0.2f}, {0.1f, 0.3f, 0.2f}};
    const float wall[4][3] = {{0.6f, 0, 0}, {0.6f, 0.8f, 0}, {0.6f, 0.8f, 0.6f}, {0.6f, 0, 0.6f}};
    d.m_BoundaryConditions[0].m_strName = "Floor";
    SetCorners(d.m_BoundaryConditions[0], floor);
    d.m_BoundaryConditions[1].m_strName = "Wall";
    SetCorners(d.m_BoundaryConditions[1], wall);
    d.m_BoundaryConditions.m_nCount = 2;
    d.m_nInfiniteBCIndex = FaceMinX | FaceMaxY;
    d.AllocSourceList();
    SetDisc(d.m_Sources[0], "Probe", 0.51f, 0.41f, 0.2f, 0.205f, 0, 0, 1);
    d.m_Sources[0].m_fChannelDivision[0] = 2;
    d.m_Sources[0].m_fChannelDivision[1] = 2;
    d.m_Sources.m_nCount = 1;
    d.AllocReceiverList();
    SetDisc(d.m_Receivers[0], "Side", 0, 0.4f, 0.3f, 0.2f, 1, 0, 0);
    d.m_Receivers.m_nCount = 1;
    d.ShowObjectSlice(2, 3);
}

} // namespace test_models
