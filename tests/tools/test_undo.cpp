#include "GeometryFixture.h"

using geometry_tests::GeometryTest;
using geometry_tests::Voxels;

namespace {

class Undo : public GeometryTest {};

} // namespace

TEST_F(Undo, CopyStatesRunFromNoneToSavedAndBackOnce) {
    Give(4, 3, 2,
         [](int x, int y, int z) { return static_cast<std::uint8_t>(x + 4 * y + 12 * z); });
    const std::vector<std::uint8_t> original = Voxels(doc);
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_EQ(doc.SaveUndo(), 0);
    EXPECT_EQ(doc.RestoreUndo(), 0);

    EXPECT_EQ(doc.AllocUndo(), 1);
    EXPECT_EQ(doc.m_nUndoState, 0);
    EXPECT_EQ(doc.HasUndoCopy(), 0);
    EXPECT_EQ(doc.SaveUndo(), 1);
    EXPECT_EQ(doc.m_nUndoState, 1);
    EXPECT_EQ(doc.HasUndoCopy(), 1);

    doc.m_pObject[1][2][3] = 200;
    EXPECT_EQ(doc.RestoreUndo(), 1);
    EXPECT_EQ(Voxels(doc), original);
    EXPECT_EQ(doc.m_nUndoState, 0);
    EXPECT_EQ(doc.RestoreUndo(), 0); // only once
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Undo, RestoringMarksTheObjectModifiedAgain) {
    // Edit, save the object, undo: the object in memory differs from its
    // file, so saving the model must offer to save it.
    Give(3, 3, 3, 10);
    doc.ReplaceVoxelValue(10, 10, 20);
    doc.m_bObjectModified = 0;
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.RestoreUndo(), 1);
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(Undo, ACopyOfAnotherSizeIsReplacedAndNeverRestored) {
    // An object replaced without FreeObject (as a research command does)
    // leaves a saved copy of the old size behind.
    Give(4, 3, 2, 7);
    ASSERT_EQ(doc.TakeUndoCopy(), 1);
    Free3DByteArray(doc.m_nx, doc.m_ny, doc.m_nz, doc.m_pObject);
    doc.m_nx = 6, doc.m_ny = 5, doc.m_nz = 4;
    doc.m_pObject = Alloc3DByteArray(6, 5, 4);

    EXPECT_EQ(doc.HasUndoCopy(), 0);
    EXPECT_EQ(doc.RestoreUndo(), 0);
    EXPECT_EQ(doc.m_pObject[3][4][5], 0);
    // The next edit takes a copy of the new size (ASan sees any overrun).
    EXPECT_EQ(doc.ReplaceVoxelValue(0, 0, 9), 1);
    EXPECT_EQ(doc.m_nUndoNx, 6);
    EXPECT_EQ(doc.m_nUndoNz, 4);
    EXPECT_EQ(doc.RestoreUndo(), 1);
    EXPECT_EQ(doc.m_pObject[3][4][5], 0);
    doc.FreeObject(); // frees the copy with its own sizes
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(Undo, WithoutMemoryForTheCopyEditsSaySoAndGoOnOrStop) {
    struct Case {
        const char* name;
        std::function<int(CDornoDoc&)> edit;
        bool changes; // goes on without the copy
    };
    const char letters[3] = {'x', 'y', 'z'};
    const float angles[3] = {0, 0, 0};
    const std::vector<Case> cases = {
        {"replace", [](CDornoDoc& d) { return d.ReplaceVoxelValue(0, 255, 1); }, true},
        {"copy block",
         [](CDornoDoc& d) { return d.CopyBlock(0, 0, 0, 1e-4f, 1e-4f, 1e-4f, 2e-4f, 0, 0); }, true},
        {"block",
         [&](CDornoDoc& d) {
             return d.AddBlock(2e-4f, 2e-4f, 2e-4f, 4e-4f, 4e-4f, 4e-4f, letters, angles, 1, 0,
                               255);
         },
         true},
        {"reverse z", [](CDornoDoc& d) { return d.ReverseZ(); }, false},
        {"filter", [](CDornoDoc& d) { return d.DilationErosion(0, 0, 1, 1, 1, 1); }, false},
    };
    for (const Case& c : cases) {
        Give(4, 4, 4,
             [](int x, int, int z) { return static_cast<std::uint8_t>(x == 0 ? 0 : 50 + z); });
        doc.status.availPhysical = 16; // no room for a copy
        const std::vector<std::uint8_t> before = Voxels(doc);
        ui.messages.clear();
        const int result = c.edit(doc);
        ASSERT_EQ(ui.messages.size(), 1u) << c.name;
        EXPECT_EQ(ui.messages[0].text, "Unable to create backup for undo") << c.name;
        EXPECT_EQ(ui.messages[0].type, platform::MsgOk) << c.name;
        EXPECT_EQ(doc.m_nUndoState, -1) << c.name;
        EXPECT_EQ(Voxels(doc) != before, c.changes) << c.name;
        EXPECT_EQ(result, c.changes ? 1 : 0) << c.name;
    }
}
