// Stability limit of the explicit update. The update of a node is
// u(next) = 2u - u(prev) - dt^2 A u - dt B (u - u(prev)), where A (elastic)
// and B (viscous) are sums over the grid cells of one 24 x 24 stiffness
// matrix per cell (its eight corner nodes, three components) divided by the
// node masses (the mean density of the node's eight cells, of which each
// cell contributes density / 8). The step is stable while
// dt^2 A + 2 dt B stays below 4 in the mass norm. Because stiffness and mass
// both split over the cells, the largest eigenvalue over the whole model is
// at most the largest one of a single cell with its own mass, whatever the
// geometry: interior, faces, edges, corners and interfaces between
// materials alike. A cell alone in vacuum reaches that bound exactly, and
// the corners of every body come close to it.
#pragma once

// Stiffness matrix of one cell with the constants (st, sh) in the roles of
// (lambda, mu), unit spacing: rows and columns are corner * 3 + component,
// corner = ox + 2 oy + 4 oz for the corner at offsets (ox, oy, oz).
void CellStiffnessMatrix(double m[24][24], double st, double sh);

// Largest eigenvalue of a symmetric 24 x 24 matrix.
double LargestEigenvalue24(const double m[24][24]);

// The largest dt for which the update of any node whose cells hold only
// this material is stable: dt^2 A + 2 dt B <= 4 over a cell of spacing h.
// Returns 0 for a density not above 0.
double CellStableTimeStep(double h, double density, double lambda, double mu, double phi,
                          double eta);
