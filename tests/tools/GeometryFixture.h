// A document with a small saved voxel object at 254 dpi (0.1 mm voxels),
// the fake user interface and launcher, and fresh kept dialogs.
#pragma once

#include "model/DornoDoc.h"
#include "tools/GeometryCommands.h"

#include "support/FakeLauncher.h"
#include "support/FakeUi.h"
#include "support/ModelBuilders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace geometry_tests {

// A document whose available memory the test sets.
class MemoryDoc : public CDornoDoc {
public:
    platform::MemoryStatus GetMemoryStatus() override { return status; }
    platform::MemoryStatus status{1ull << 40, 1ull << 46};
};

// The object's voxels, z, y, x fastest.
inline std::vector<std::uint8_t> Voxels(const CDornoDoc& d) {
    std::vector<std::uint8_t> v;
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            v.insert(v.end(), d.m_pObject[z][y], d.m_pObject[z][y] + d.m_nx);
    return v;
}

// How many voxels hold the value, and the box they span.
struct Painted {
    long count = 0;
    int low[3] = {INT_MAX, INT_MAX, INT_MAX};
    int high[3] = {-1, -1, -1};
    int Span(int axis) const { return count ? high[axis] - low[axis] + 1 : 0; }
};

inline Painted PaintedWith(const CDornoDoc& d, std::uint8_t value) {
    Painted p;
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            for (int x = 0; x < d.m_nx; ++x) {
                if (d.m_pObject[z][y][x] != value) continue;
                ++p.count;
                const int i[3] = {x, y, z};
                for (int k = 0; k < 3; ++k) {
                    p.low[k] = std::min(p.low[k], i[k]);
                    p.high[k] = std::max(p.high[k], i[k]);
                }
            }
    return p;
}

class GeometryTest : public testing::Test {
protected:
    // An nx x ny x nz object saved as a WID file (so the common rule holds).
    void Give(int nx, int ny, int nz, const std::function<std::uint8_t(int, int, int)>& gray) {
        test_models::GiveObject(doc, nx, ny, nz, gray);
        doc.m_strObjectFileName = "saved.wid";
        doc.m_bObjectModified = 0;
        doc.SetModifiedFlag(false);
    }
    void Give(int nx, int ny, int nz, std::uint8_t gray) {
        Give(nx, ny, nz, [gray](int, int, int) { return gray; });
    }

    tools::GeometryCommand Command() { return {doc, launcher, forms, false, "/objects", "/pcx"}; }

    testing_support::FakeUi ui;
    MemoryDoc doc;
    testing_support::FakeLauncher launcher;
    tools::GeometryForms forms;
};

} // namespace geometry_tests
