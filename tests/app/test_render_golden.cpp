// Renderings of a cube and a sphere compared byte for byte with the
// pictures committed under tests/app/golden/ (binary PGM). After a wanted
// change of the rendering, KELVANE_UPDATE_GOLDEN=1 writes them anew; look
// at them before committing.
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

constexpr float kDegree = 3.14159265358979f / 180.0f;

std::string Pgm(const CDornoDoc& doc) {
    std::string bytes = "P5\n" + std::to_string(doc.m_nImageCols) + " " +
                        std::to_string(doc.m_nImageRows) + "\n255\n";
    for (int r = 0; r < doc.m_nImageRows; ++r)
        bytes.append(reinterpret_cast<const char*>(doc.m_pDisplayImage[r]),
                     static_cast<std::size_t>(doc.m_nImageCols));
    return bytes;
}

// A 16^3 vacuum holding a cube of gray 100 (voxels 3..12) or a ball of
// radius 6.5 whose gray rises with z.
void MakeShape(CDornoDoc& doc, bool sphere) {
    test_models::GiveObject(doc, 16, 16, 16, [sphere](int x, int y, int z) -> std::uint8_t {
        if (!sphere) return x >= 3 && x <= 12 && y >= 3 && y <= 12 && z >= 3 && z <= 12 ? 100 : 255;
        const float dx = x - 7.5f, dy = y - 7.5f, dz = z - 7.5f;
        return dx * dx + dy * dy + dz * dz <= 6.5f * 6.5f ? 60 + 8 * z : 255;
    });
}

TEST(RendererGolden, CubeAndSphereAtTwoAnglesAndTwoSteps) {
    struct Case {
        const char* name;
        bool sphere;
        float tilt, first, last;
        int step, box;
    };
    const Case cases[] = {
        {"cube_default_step1", false, -90, 0, 90, 1, 0},
        {"cube_default_step2_box", false, -90, 0, 90, 2, 1},
        {"cube_oblique_step1", false, -60, 10, 20, 1, 0},
        {"cube_oblique_step2_box", false, -60, 10, 20, 2, 1},
        {"sphere_default_step1", true, -90, 0, 90, 1, 0},
        {"sphere_default_step2_box", true, -90, 0, 90, 2, 1},
        {"sphere_oblique_step1", true, -60, 10, 20, 1, 0},
        {"sphere_oblique_step2_box", true, -60, 10, 20, 2, 1},
    };
    const bool update = std::getenv("KELVANE_UPDATE_GOLDEN") != nullptr;
    testing_support::FakeUi ui;
    for (const Case& c : cases) {
        CDornoDoc doc;
        MakeShape(doc, c.sphere);
        // The box crops a corner off: x from 2, z up to 12.
        doc.m_nCropMin[0] = 2;
        doc.m_nCropMax[2] = 12;
        ASSERT_EQ(doc.RenderView3D(c.tilt * kDegree, c.first * kDegree, c.last * kDegree, 1, c.box,
                                   c.step),
                  1)
            << c.name;
        const std::string path =
            std::string(KELVANE_TEST_SOURCE_DIR) + "/app/golden/render_" + c.name + ".pgm";
        const std::string picture = Pgm(doc);
        if (update) {
            testing_support::WriteFileBytes(path, picture);
            continue;
        }
        const std::string golden = testing_support::ReadFileBytes(path);
        if (golden == picture) continue;
        // Where they differ, and the new picture in the temporary folder.
        std::size_t first = 0;
        while (first < golden.size() && first < picture.size() && golden[first] == picture[first])
            ++first;
        const std::string actual = testing::TempDir() + c.name + ".actual.pgm";
        testing_support::WriteFileBytes(actual, picture);
        ADD_FAILURE() << c.name << ": the rendering differs from " << path << " from byte " << first
                      << " on (" << golden.size() << " and " << picture.size()
                      << " bytes); it is written to " << actual;
    }
}

} // namespace
