// Pieces of the per-step excitation that need no document: delays in whole
// time steps, the release test of duration-limited items, the traction of a
// pressure source at one node and the spherical shell of a point source.
#pragma once

#include <cstdint>

// The nearest whole step to delay / dt, in 64 bits so that long delays do not
// wrap. A NaN (a time step of 0) gives 0; values beyond the range saturate.
std::int64_t DelayInSteps(float delay, float dt);

// step - delaySteps, limited to the range of int.
int DelayedStep(std::int64_t step, std::int64_t delaySteps);

// Whether an item whose time is limited is over at time t. Orientation 1, 2,
// 3: each mode that is on must be past its limit. Orientation 0: with either
// mode on, t must be past both limits; with neither, at once. Other codes are
// never released (the caller refuses them).
bool IsReleased(int orientation, int longitudinal, int shear, float t, float limitL, float limitS);

// Axis (0, 1, 2) of the component of v whose magnitude exceeds the sum of the
// other two; -1 when there is none.
int StrictDominantAxis(const float v[3]);

// Stiffness of one cell around a node in units of 1e12 Pa (C21 = C12 and so
// on).
struct CellStiffness {
    float c[3][3] = {};
};

// The stiffness of a cell from its material: orthotropic materials give C11,
// C12, C13, C22, C23, C33 of their table, others lambda + 2 mu on the diagonal
// and lambda elsewhere; each times 1e-12.
CellStiffness IsotropicCellStiffness(float lambda, float mu);
CellStiffness OrthotropicCellStiffness(const float stiffness[6]);

// Side (+1 or -1) along axis (0, 1, 2) of the cell at position p (0 .. 7) in
// the eight-cell order x+y+z+, x-y+z+, x-y-z+, x+y-z+, then the same with z-.
int CellSide(int p, int axis);

// The node values a pressure source needs: its own U, V, W and, per axis k,
// the component along k at the neighbour k - 1 and k + 1 (the node's own
// value beyond the grid).
struct TractionNode {
    float own[3];
    float minus[3];
    float plus[3];
};

// Sums of C11, C22, C33 over the eight cells.
void StiffnessSums(const CellStiffness cells[8], float sums[3]);

// The traction offset of a node: the displacement along the dominant axis a
// that leaves the face free, given its neighbours.
float TractionOffset(const CellStiffness cells[8], const float sums[3], int a,
                     const TractionNode& v, const float h[3]);
// The traction factor of a node: 4 h_a n_a / S_a, halved for each other axis
// along which the node lies on the first or last node of the grid.
float TractionFactor(const float sums[3], int a, float na, const float h[3],
                     const bool onGridEdge[3]);

// Centre node, radius in node spacings plus one and the half width of the
// cube around the centre in which a point source's shell lies.
struct PointSourceGeometry {
    std::int64_t c[3];
    float rPrime;
    std::int64_t m;
};
PointSourceGeometry MakePointSourceGeometry(const float centre[3], float radius, const float h[3]);

// Integer part of v (toward zero), saturated to the 64-bit range; NaN gives 0.
std::int64_t TruncateToInt64(float v);
