#include "GeometryFixture.h"

using geometry_tests::GeometryTest;
using geometry_tests::PaintedWith;
using geometry_tests::Voxels;

namespace {

class ObjectEdits : public GeometryTest {};

// Millimetres as the operations take them.
constexpr float mm(double v) {
    return static_cast<float>(v / 1000.0);
}

} // namespace

TEST_F(ObjectEdits, CopyBlockMovesTheVoxelsItCovers) {
    // The 6 x 6 x 6 corner block, each voxel its own value, copied 1 mm
    // along x onto vacuum.
    const auto corner = [](int x, int y, int z) {
        return static_cast<std::uint8_t>(x < 6 && y < 6 && z < 6 ? x + 6 * y + 36 * z : 250);
    };
    Give(20, 8, 8, corner);
    EXPECT_EQ(
        doc.CopyBlock(mm(0.02), mm(0.02), mm(0.02), mm(0.52), mm(0.52), mm(0.52), mm(1), 0, 0), 1);
    for (int z = 0; z < 8; ++z)
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool copied = x >= 10 && x <= 15 && y < 6 && z < 6;
                ASSERT_EQ(doc.m_pObject[z][y][x], copied ? corner(x - 10, y, z) : corner(x, y, z))
                    << x << ' ' << y << ' ' << z;
            }
    EXPECT_EQ(doc.m_nUndoState, 1);
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_TRUE(doc.IsModified());

    // An end corner below the start along one axis copies nothing.
    Give(20, 8, 8, corner);
    EXPECT_EQ(
        doc.CopyBlock(mm(0.02), mm(0.52), mm(0.02), mm(0.52), mm(0.02), mm(0.52), mm(1), 0, 0), 1);
    EXPECT_EQ(PaintedWith(doc, 250).count, 20 * 8 * 8 - 216);
}

TEST_F(ObjectEdits, CopyBlockOverItselfReadsTheVoxelsAsTheyWere) {
    // The row 1, 2, 3, 4, 5 copied 0.1 mm along itself: every source voxel
    // is read before it is overwritten, with or without an undo copy.
    for (bool undo : {true, false}) {
        Give(5, 1, 1, [](int x, int, int) { return static_cast<std::uint8_t>(x + 1); });
        if (!undo) doc.status.availPhysical = 4;
        EXPECT_EQ(doc.CopyBlock(mm(0.02), mm(0.02), mm(0.02), mm(0.34), mm(0.02), mm(0.02), mm(0.1),
                                0, 0),
                  1);
        EXPECT_EQ(Voxels(doc), (std::vector<std::uint8_t>{1, 1, 2, 3, 4})) << undo;
        EXPECT_EQ(doc.m_nUndoState, undo ? 1 : -1);
    }
}

TEST_F(ObjectEdits, ReplaceTakesTheRangeAndTheCommandRaisesAnEndBelowTheStart) {
    Give(4, 1, 1,
         [](int x, int, int) { return static_cast<std::uint8_t>(5 * x + 5); }); // 5 10 15 20
    EXPECT_EQ(doc.ReplaceVoxelValue(10, 15, 99), 1);
    EXPECT_EQ(Voxels(doc), (std::vector<std::uint8_t>{5, 99, 99, 20}));

    // "Old value from" 10 to 5: only 10 is replaced, and the dialog then
    // offers 10 to 10.
    Give(4, 1, 1, [](int x, int, int) { return static_cast<std::uint8_t>(5 * x + 5); });
    launcher.Answer({{tools::ReplaceVoxelValueForm::kFrom, "10"},
                     {tools::ReplaceVoxelValueForm::kTo, "5"},
                     {tools::ReplaceVoxelValueForm::kNew, "0"}});
    tools::OnReplaceVoxelValue(Command());
    EXPECT_EQ(Voxels(doc), (std::vector<std::uint8_t>{5, 0, 15, 20}));
    tools::OnReplaceVoxelValue(Command());
    EXPECT_EQ(launcher.opened.back().shown.at(tools::ReplaceVoxelValueForm::kTo), "10");
}

TEST_F(ObjectEdits, ReverseZTwiceOrUndoRestores) {
    Give(2, 2, 3, [](int x, int y, int z) { return static_cast<std::uint8_t>(x + 2 * y + 4 * z); });
    const std::vector<std::uint8_t> original = Voxels(doc);
    EXPECT_EQ(doc.ReverseZ(), 1);
    EXPECT_EQ(doc.m_pObject[0][1][1], 3 + 8);
    EXPECT_EQ(doc.m_pObject[2][0][1], 1);
    EXPECT_EQ(doc.ReverseZ(), 1);
    EXPECT_EQ(Voxels(doc), original);
    EXPECT_EQ(doc.ReverseZ(), 1);
    tools::OnUndo(Command());
    EXPECT_EQ(Voxels(doc), original);
    doc.m_pObject[0][0][0] = 77;
    tools::OnUndo(Command()); // no second undo
    EXPECT_EQ(doc.m_pObject[0][0][0], 77);
}

TEST_F(ObjectEdits, DebrisIsolatedVoxelsGoAndMaterialStays) {
    // Range [96, 254], new value 64, through the command with radius 8
    // (radii 4 and 8).
    struct Case {
        const char* name;
        std::function<std::uint8_t(int, int, int)> gray;
        int x, y, z; // the voxel looked at
        std::uint8_t after;
    };
    const std::vector<Case> cases = {
        {"isolated", [](int x, int y, int z) { return x == 20 && y == 21 && z == 19 ? 100 : 255; },
         20, 21, 19, 64},
        {"in a block",
         [](int x, int y, int z) {
             return x >= 8 && x < 32 && y >= 8 && y < 32 && z >= 8 && z < 32 ? 100 : 255;
         },
         20, 21, 19, 100},
    };
    for (const Case& c : cases) {
        Give(40, 40, 40, c.gray);
        launcher.Answer({});
        tools::OnRemoveIsolatedDebris(Command());
        EXPECT_EQ(doc.m_pObject[c.z][c.y][c.x], c.after) << c.name;
    }
    EXPECT_EQ(PaintedWith(doc, 100).count, 24 * 24 * 24);
}

TEST_F(ObjectEdits, DebrisOfOneRadiusProbesItsGrid) {
    // Radius 8 alone: centres from 8 in steps of 2, probes 4 apart, so only
    // voxels with all indices even are found.
    struct Case {
        int x, y, z;
        std::uint8_t after;
    };
    for (const Case& c : {Case{20, 20, 20, 64}, Case{22, 18, 16, 64}, Case{21, 20, 20, 100},
                          Case{20, 20, 19, 100}}) {
        Give(40, 40, 40,
             [&](int x, int y, int z) { return x == c.x && y == c.y && z == c.z ? 100 : 255; });
        EXPECT_EQ(doc.RemoveIsolatedDebris(1, 96, 254, 64, 8), 1);
        EXPECT_EQ(doc.m_pObject[c.z][c.y][c.x], c.after) << c.x << ' ' << c.y << ' ' << c.z;
    }
}

TEST_F(ObjectEdits, DebrisRadiiAndItsOneUndoCopy) {
    const auto speck = [](int x, int y, int z) {
        return static_cast<std::uint8_t>(x == 20 && y == 20 && z == 20 ? 100 : 255);
    };
    // Radius 3 runs no radius at all.
    Give(40, 40, 40, speck);
    forms.removeIsolatedDebris.values.radius = 3;
    launcher.Answer({});
    tools::OnRemoveIsolatedDebris(Command());
    EXPECT_EQ(doc.m_pObject[20][20][20], 100);
    EXPECT_EQ(doc.m_nUndoState, -1);

    // Radius 12: radii 4, 8 and 12 with one copy, taken before radius 4.
    launcher.Answer({{tools::RemoveIsolatedDebrisForm::kRadius, "12"}});
    tools::OnRemoveIsolatedDebris(Command());
    EXPECT_EQ(doc.m_pObject[20][20][20], 64);
    EXPECT_NE(ui.progressText.find("Radius = 12"), std::string::npos);
    tools::OnUndo(Command());
    EXPECT_EQ(doc.m_pObject[20][20][20], 100);
}

TEST_F(ObjectEdits, DebrisRadiiOfHalfTheSizeOrMoreAreSkipped) {
    // No centre lies R inside every face: nothing is built or changed.
    Give(40, 16, 40, [](int x, int y, int z) {
        return static_cast<std::uint8_t>(x == 8 && y == 8 && z == 8 ? 100 : 255);
    });
    EXPECT_EQ(doc.RemoveIsolatedDebris(1, 96, 254, 64, 8), 1);
    EXPECT_EQ(doc.m_pObject[8][8][8], 100);
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_EQ(doc.m_bObjectModified, 0);
    EXPECT_EQ(ui.pumps, 0);

    // Through the command a huge radius runs only the radii that fit.
    launcher.Answer({{tools::RemoveIsolatedDebrisForm::kRadius, "2000000000"}});
    tools::OnRemoveIsolatedDebris(Command());
    EXPECT_EQ(doc.m_pObject[8][8][8], 64);
    EXPECT_EQ(ui.progressText.substr(0, 10), "Radius = 4");
}

TEST_F(ObjectEdits, FilterMarksTheFaceNeighboursOfTheRange) {
    // Range [0, 0] to 7: every voxel next to a 0 (and not itself 0) along
    // an active direction; a 0 on a face has no neighbour beyond it.
    const auto zeros = [](int x, int y, int z) {
        return static_cast<std::uint8_t>(
            (x == 2 && y == 2 && z == 2) || (x == 0 && y == 2 && z == 4) ? 0 : 9);
    };
    struct Case {
        const char* name;
        int x, y, z;
        long sevens;
    };
    for (const Case& c : {Case{"all", 1, 1, 1, 6 + 4}, Case{"z", 0, 0, 1, 2 + 1},
                          Case{"x", 1, 0, 0, 2 + 1}, Case{"none", 0, 0, 0, 0}}) {
        Give(5, 5, 5, zeros);
        EXPECT_EQ(doc.DilationErosion(0, 0, 7, c.x, c.y, c.z), 1);
        EXPECT_EQ(PaintedWith(doc, 7).count, c.sevens) << c.name;
        EXPECT_EQ(PaintedWith(doc, 0).count, 2) << c.name;
    }
    EXPECT_EQ(doc.m_pObject[2][2][1], 9); // "none" changed nothing

    Give(5, 5, 5, zeros);
    ASSERT_EQ(doc.DilationErosion(0, 0, 7, 0, 0, 1), 1);
    EXPECT_EQ(doc.m_pObject[1][2][2], 7);
    EXPECT_EQ(doc.m_pObject[3][2][2], 7);
    EXPECT_EQ(doc.m_pObject[3][2][0], 7);
    EXPECT_EQ(doc.m_pObject[2][2][3], 9);

    // The command raises a high end below the low one.
    Give(5, 5, 5, zeros);
    launcher.Answer({{tools::RhombusFilterForm::kLow, "9"},
                     {tools::RhombusFilterForm::kHigh, "0"},
                     {tools::RhombusFilterForm::kNew, "5"},
                     {tools::RhombusFilterForm::kY, "0"}});
    tools::OnDilationErosion(Command());
    EXPECT_EQ(forms.rhombusFilter.values.high, 9);
    EXPECT_EQ(doc.m_pObject[2][2][1], 9);
    EXPECT_EQ(doc.m_pObject[2][2][2], 5);
    EXPECT_EQ(doc.m_pObject[4][2][0], 5);
    EXPECT_EQ(PaintedWith(doc, 5).count, 2);
}

TEST_F(ObjectEdits, InterpolationFillsEmptySlicesBetweenFilledOnes) {
    // Slices: empty, 100, empty, empty, 200, empty.
    Give(2, 2, 6, [](int, int, int z) {
        return static_cast<std::uint8_t>(z == 1 ? 100 : z == 4 ? 200 : 255);
    });
    EXPECT_EQ(doc.InterpolateEmptySlices(), 1);
    const std::uint8_t expected[6] = {255, 100, 133, 167, 200, 255};
    for (int z = 0; z < 6; ++z) EXPECT_EQ(doc.m_pObject[z][1][0], expected[z]) << z;
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_EQ(doc.m_bObjectModified, 0);

    Give(1, 1, 2, [](int, int, int z) { return static_cast<std::uint8_t>(z ? 255 : 10); });
    EXPECT_EQ(doc.InterpolateEmptySlices(), 1);
    EXPECT_EQ(doc.m_pObject[1][0][0], 255);
}
