// Fit vf Density: a five-parameter least-squares fit by grid search of
// target = a + b (X1 - c) + d X0 X1 + e X0, with X0 = c3 and X1 = c2 - c3
// from rows (c1, c2, c3, c4 = target) of a text file.
#pragma once

#include <string>
#include <vector>

struct VfFit {
    double error = 1e30; // the sum of squared residuals
    double a = 0, b = 0, c = 0, d = 0, e = 0;
};

constexpr int kFitRows = 100;

// Five passes of 20 values per parameter around the best point so far,
// starting from 0 +- 10 in steps of 1, each pass a tenth of the last.
VfFit FitVfDensity(const std::vector<double>& x0, const std::vector<double>& x1,
                   const std::vector<double>& target);

// Reads up to 100 rows of four values. 1, or 0 with "Unable to open %s".
int ReadVfRows(const std::string& path, std::vector<double>& x0, std::vector<double>& x1,
               std::vector<double>& target, std::string& message);

// "Err=%f a=%f, b=%f, c=%f, d=%f e=%f"
std::string VfFitMessage(const VfFit& fit);
