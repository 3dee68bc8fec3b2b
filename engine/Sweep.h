// The plane sweep of a time step: every node of one z-plane advanced to the
// next time level with the update kernel that its coefficient index and its
// flags select. Plain arrays only, so that several threads may sweep
// different planes (or different row bands of one plane) of the same fields
// at once.
#pragma once

#include "engine/NodeField.h"

#include <cstdint>

// The next level may be the previous level's buffers (Up == Um and so on)
// when no node is damped: every other kernel reads a node's previous value
// at that node alone, just before writing its next value there.
struct SweepArrays {
    NodeField U, Um, Up; // current, previous, next level of each component
    NodeField V, Vm, Vp;
    NodeField W, Wm, Wp;
    NodeField P;            // potential field, read by the potential kernels only
    NodeByteMap flags;      // NodeFlags per node
    NodeIndexMap coefIndex; // coefficient set per node, kVoidCoefIndex for a void node
    float* const* coefU;    // coefficient sets by coefficient index
    float* const* coefV;
    float* const* coefW;
    int materialCapacity; // indices below it are homogeneous sets
    int I, J, K;          // cells along x, y, z
};

// How a sweep runs through a row. Vector: runs of homogeneous nodes along x
// with one coefficient set, the same flags and no hold bits go through a
// vector loop; every other node through its per-node kernel. PerNode: every
// node through its kernel. Both give bit-identical fields: the vector loop
// does the kernels' float operations in the kernels' order.
enum class SweepMode { Vector, PerNode };

// Advances every non-void node of plane z. A void node is skipped; a held
// component (NodeFlagHoldU/V/W) keeps its next-level value. Piezoelectric
// nodes (NodeFlagPiezo) take the potential kernels, damped nodes
// (NodeFlagDamping) the viscoelastic ones; indices at or above the material
// capacity take the interface kernels with the node's face mask.
void SweepPlane(const SweepArrays& a, int z);
// The same for the rows y0 to y1 (inclusive) of plane z.
void SweepRows(const SweepArrays& a, int z, int y0, int y1, SweepMode mode = SweepMode::Vector);
