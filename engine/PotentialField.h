// The electric potential node field of a run. Its values are never written:
// it is obtained zero-filled from the system (calloc), so its pages stay
// shared zero pages and cost no physical memory however large the grid.
#pragma once

#include "engine/NodeField.h"

// All or nothing; every value 0. Free only with FreeZeroNodeField.
NodeField AllocZeroNodeField(int I, int J, int K);
// Accepts null; returns null for the caller to store.
NodeField FreeZeroNodeField(NodeField field);
