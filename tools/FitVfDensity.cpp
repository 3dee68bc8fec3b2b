/*
 * Reads rows of numbers into three parallel vectors, searches five coefficients for the smallest
 * sum of squared residuals and formats the outcome as text. The search is exhaustive within a
 * pass, and each later pass narrows the grid around the best point found so far. No state is kept
 * between calls: the vectors filled by the reader are what the fit takes, and its result is what
 * the message prints.
 */
#include "tools/FitVfDensity.h"

#include "platform/CLocale.h"
#include "tools/TextFormat.h"

#include <cstdio>

namespace {
// The cost grows with the fifth power: 20 values make 3.2 million points per pass, each summed
// over all rows.
constexpr int kValues = 20; // per parameter and pass
constexpr int kPasses = 5;
} // namespace

// x0 and x1 must be at least as long as target, whose size alone sets the row count.
VfFit FitVfDensity(const std::vector<double>& x0, const std::vector<double>& x1,
                   const std::vector<double>& target) {
    const std::size_t n = target.size();
    double centre[5] = {}, half = 10.0;
    VfFit best;
    for (int pass = 0; pass < kPasses; ++pass, half /= 10) {
        // Values counted with integers, so that every pass has 20 of them.
        const double step = half / 10;
        double p[5];
        // The upper end is left out: the first pass tries -10 to 9, and i = 10 falls on the
        // centre.
        auto value = [&](int k, int i) { return centre[k] - half + i * step; };
        for (int ia = 0; ia < kValues; ++ia) {
            p[0] = value(0, ia);
            for (int ib = 0; ib < kValues; ++ib) {
                p[1] = value(1, ib);
                for (int ic = 0; ic < kValues; ++ic) {
                    p[2] = value(2, ic);
                    for (int id = 0; id < kValues; ++id) {
                        p[3] = value(3, id);
                        for (int ie = 0; ie < kValues; ++ie) {
                            p[4] = value(4, ie);
                            double sum = 0;
                            for (std::size_t r = 0; r < n; ++r) {
                                const double model = p[0] + p[1] * (x1[r] - p[2]) +
                                                     p[3] * x0[r] * x1[r] + p[4] * x0[r];
                                sum += (target[r] - model) * (target[r] - model);
                            }
                            // Strictly less, so the first of several equal points wins. With no
                            // rows the very first point gives 0 and stays.
                            if (sum < best.error) best = {sum, p[0], p[1], p[2], p[3], p[4]};
                        }
                    }
                }
            }
        }
        centre[0] = best.a;
        centre[1] = best.b;
        centre[2] = best.c;
        centre[3] = best.d;
        centre[4] = best.e;
    }
    return best;
}

int ReadVfRows(const std::string& path, std::vector<double>& x0, std::vector<double>& x1,
               std::vector<double>& target, std::string& message) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) {
        message = "Unable to open " + path;
        return 0;
    }
    platform::ScopedCLocale cLocale;
    x0.clear();
    x1.clear();
    target.clear();
    float c1, c2, c3, c4;
    // The size test comes first, so no row is consumed past the limit. Reading ends at the first
    // incomplete or non-numeric row, and the rows before it are kept.
    while (target.size() < kFitRows && std::fscanf(file, "%f%f%f%f", &c1, &c2, &c3, &c4) == 4) {
        x0.push_back(c3);
        // For c2 = 5 and c3 = 2 the row stores x0 = 2 and x1 = 3; c1 is read only to step over it.
        x1.push_back(double(c2) - c3);
        target.push_back(c4);
    }
    std::fclose(file);
    return 1;
}

std::string VfFitMessage(const VfFit& fit) {
    return FormatText("Err=%f a=%f, b=%f, c=%f, d=%f e=%f", fit.error, fit.a, fit.b, fit.c, fit.d,
                      fit.e);
}
