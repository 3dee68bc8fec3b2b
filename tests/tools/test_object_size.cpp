/*
 * Runs the operations that resize, resample, rotate, relabel or replace the voxel object, mostly
 * through their menu commands and sometimes straight on doc. A case lays down a known object with
 * Give, queues what the user types in launcher and what the choosers and questions return in ui,
 * runs the command, then reads the result back from doc, launcher and ui. The answers have to be
 * queued before the command, because the dialog takes them while the command runs. Voxels are
 * addressed [z][y][x] and are 0.1 mm wide at the fixture's 254 dots per inch; dialogs take
 * millimetres, the operations metres.
 */
#include "GeometryFixture.h"

#include "support/TempDir.h"

using geometry_tests::GeometryTest;
using geometry_tests::PaintedWith;
using geometry_tests::Voxels;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::Typed;
using tools::Create3DObjectForm;
using tools::ImageResolutionForm;
using tools::Resample3DObjectForm;
using tools::Resize3DObjectForm;

namespace {

class ObjectSize : public GeometryTest {
protected:
    // The end of the range comes from the current m_nx, so comparing the result with an expected
    // vector checks the row's length as well as its values. Nothing checks y and z, which must lie
    // inside the object.
    std::vector<std::uint8_t> Row(int y = 0, int z = 0) const {
        return {doc.m_pObject[z][y], doc.m_pObject[z][y] + doc.m_nx};
    }
};

// The gray value is the column number, so after a move the value of a voxel tells which column it
// came from. This holds for widths up to 256, beyond which the cast wraps.
std::uint8_t ByX(int x, int, int) {
    return static_cast<std::uint8_t>(x);
}

} // namespace

TEST_F(ObjectSize, CreateMakesANewUnsavedObjectAndOffersToSaveIt) {
    Give(3, 3, 3, 1);
    // Without this copy the later check that m_nUndoState is -1 would prove nothing, since there
    // would be no copy to discard.
    doc.ReplaceVoxelValue(1, 1, 2); // an undo copy of the old object
    launcher.Answer({{Create3DObjectForm::kGray, "7"}});
    ui.chosenFiles.push_back(""); // Save Geometry's chooser cancelled
    tools::OnCreate3DObject(Command());

    EXPECT_EQ(doc.m_nx, 100);
    EXPECT_EQ(doc.m_ny, 100);
    EXPECT_EQ(doc.m_nz, 100);
    // The sides are 100 voxels of 0.1 mm: 10 voxels per mm times 25.4 mm per inch gives 254.
    EXPECT_FLOAT_EQ(doc.m_fResX, 254);
    EXPECT_FLOAT_EQ(doc.m_fResZ, 254);
    EXPECT_EQ(PaintedWith(doc, 7).count, 1000000);
    EXPECT_EQ(doc.m_strObjectFileName, "None");
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_nUndoState, -1);
    EXPECT_EQ(doc.m_WidHeader.m_nx, 100);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, tools::SaveNewObjectPrompt());
    // The text is compared with a literal as well as with SaveNewObjectPrompt(), so a change of
    // wording inside that function fails here even though the check above would follow it.
    EXPECT_EQ(ui.messages[0].text,
              "It is required to save the new object before further settings.\nDo you want to "
              "save it now?\n\n(Otherwise use 'Wave->Geometry->Save Geometry' to do so later.)");
    EXPECT_EQ(ui.messages[0].type, platform::MsgYesNo | platform::MsgIconQuestion);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "wid");
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "/objects");
    // The object is not saved, so the commands that need a saved one are off.
    EXPECT_FALSE(tools::CommonRule(doc, false));
    // Saving has to stay available, or a user who cancelled the chooser could not bring the other
    // commands back.
    EXPECT_TRUE(tools::SaveRule(doc, false));
}

TEST_F(ObjectSize, ResizeShiftsByRoundedVoxelOffsets) {
    struct Case {
        const char* offset; // mm along x
        int shift;
    };
    // Offsets are divided by the 0.1 mm voxel: 1 mm is 10 voxels. -0.27 mm is -2.7 voxels and must
    // give -2, as adding a half and cutting toward zero does (-2.2 becomes -2); rounding to the
    // nearest whole number would give -3.
    for (const Case& c : {Case{"1", 10}, Case{"-0.27", -2}, Case{"0", 0}}) {
        Give(20, 2, 2, ByX);
        launcher.Answer(
            {{Resize3DObjectForm::kOffsetX, c.offset}, {Resize3DObjectForm::kGray, "99"}});
        tools::OnResize3DObject(Command());
        ASSERT_EQ(doc.m_nx, 20) << c.offset;
        // The dialog opens with the present size, 20 voxels of 0.1 mm, so typing only an offset
        // leaves the voxel count alone.
        EXPECT_EQ(launcher.opened.back().shown.at(Resize3DObjectForm::kSizeX), "2");
        for (int x = 0; x < 20; ++x) {
            const int from = x - c.shift;
            // A voxel takes the value shift columns before it, or the fill if that column does not
            // exist. With shift 10, x = 12 reads column 2 and x = 5 would read -5, so it gets 99;
            // with shift -2, x = 17 reads 19 and x = 18 gets 99.
            EXPECT_EQ(doc.m_pObject[1][1][x], from >= 0 && from < 20 ? from : 99) << c.offset;
        }
    }
    // A new size keeps the origin and fills the new part.
    Give(20, 2, 2, ByX);
    // Sizes are in metres here: 0.0025 is 25 voxels, 0.0001 is 1 and 0.0002 is 2. So x grows, y
    // shrinks and z stays, and columns 20 to 24 take the fill value 5.
    EXPECT_EQ(doc.ResizeObject(0.0025f, 0.0001f, 0.0002f, 0, 0, 0, 5), 1);
    EXPECT_EQ(doc.m_nx, 25);
    EXPECT_EQ(doc.m_ny, 1);
    EXPECT_EQ(Row()[19], 19);
    EXPECT_EQ(Row()[20], 5);
    EXPECT_EQ(doc.m_nUndoState, -1);
}

TEST_F(ObjectSize, ResampleTakesTheNearestSourceVoxel) {
    struct Case {
        const char* ratio;
        int count;
        std::vector<std::uint8_t> row;
        float dpi;
    };
    // The count is the old one times the ratio, rounded: 6 x 0.3 = 1.8 gives 2. Ratio 2 repeats
    // each source voxel; 0.5 keeps the second of each pair and 0.3 the last of each three. The
    // resolution scales by the typed ratio and not by the rounded count: 254 x 0.3 = 76.2.
    for (const Case& c : {Case{"2", 12, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5}, 508},
                          Case{"0.5", 3, {1, 3, 5}, 127}, Case{"0.3", 2, {2, 5}, 76.2f}}) {
        Give(6, 2, 1, ByX);
        launcher.Answer({{Resample3DObjectForm::kRatioX, c.ratio}});
        tools::OnResample3DObject(Command());
        EXPECT_EQ(doc.m_nx, c.count) << c.ratio;
        EXPECT_EQ(doc.m_ny, 2) << c.ratio;
        // The row at y = 1 is read, so a copy that filled only the first row would be noticed.
        EXPECT_EQ(Row(1), c.row) << c.ratio;
        // Every axis takes the x ratio's resolution.
        EXPECT_FLOAT_EQ(doc.m_fResZ, c.dpi) << c.ratio;
    }
    // A vacuum fill copies nothing; the gray box is hidden in the dialog.
    Give(6, 2, 1, ByX);
    EXPECT_EQ(doc.ResampleObject(1, 1, 1, 255), 1);
    EXPECT_EQ(PaintedWith(doc, 255).count, 12);
    tools::Resample3DObjectForm form;
    EXPECT_FALSE(form.IsShown(Resample3DObjectForm::kGray));
}

TEST_F(ObjectSize, RotationTurnsEachSliceAboutThePoint) {
    // A quarter turn about z through the centre of a 5 x 5 slice (2.5
    // voxels): new (a, b) takes old (5 - b, a); the row b = 0 has no source.
    const auto gray = [](int x, int y, int z) {
        // Within 5 x 5 x 2 the values run from 1 to 145 and are distinct, so none can pass for
        // another or for the fill 250. The 4 x 3 x 5 object below exceeds 255 and wraps, which
        // does no harm there because it is compared with its own earlier voxels.
        return static_cast<std::uint8_t>(10 * x + y + 1 + 100 * z);
    };
    Give(5, 5, 2, gray);
    launcher.Answer({{tools::Rotate3DObjectForm::kAxis, "2"},
                     {tools::Rotate3DObjectForm::kAngle, "90"},
                     {tools::Rotate3DObjectForm::kGray, "250"}});
    tools::OnRotate3DObject(Command());
    // The point starts at the middle of the object: 5 voxels are 0.5 mm, half of that 0.25 mm.
    EXPECT_EQ(launcher.opened.back().shown.at(tools::Rotate3DObjectForm::kPointX), "0.25");
    for (int z = 0; z < 2; ++z)
        for (int b = 0; b < 5; ++b)
            for (int a = 0; a < 5; ++a)
                EXPECT_EQ(doc.m_pObject[z][b][a], b == 0 ? 250 : gray(5 - b, a, z))
                    << a << ' ' << b << ' ' << z;
    EXPECT_EQ(doc.m_nUndoState, 1);
    tools::OnUndo(Command());
    // This voxel tells the two states apart: after the turn it held gray(5 - 3, 2, 1) = 123, and
    // the undo must bring back 124.
    EXPECT_EQ(doc.m_pObject[1][3][2], gray(2, 3, 1));

    // Zero degrees about every axis is the identity, last column and row
    // included.
    for (int axis = 1; axis <= 3; ++axis) {
        // Three different side lengths give a different slice shape for each axis, so a mix-up of
        // rows and columns would show. The point given below lies off the centre, which must not
        // matter at zero degrees.
        Give(4, 3, 5, gray);
        const std::vector<std::uint8_t> before = Voxels(doc);
        EXPECT_EQ(doc.RotateObject(0.00013f, 0.0001f, 0.00021f, 0, axis, 250), 1);
        EXPECT_EQ(Voxels(doc), before) << axis;
    }
    EXPECT_EQ(doc.RotateObject(0, 0, 0, 10, 4, 0), 0);
    EXPECT_EQ(ui.messages.back().text, "The direction must be 1, 2, or 3.");
    // A refused call must clear the busy flag too, not only one that runs to its end.
    EXPECT_EQ(doc.m_bBusy, 0);
}

TEST_F(ObjectSize, RotationLeavesTheDisplayImageItsOwnSize) {
    // An image of another size than the slices: after the rotation the
    // size the document records is still that of the image it holds.
    Give(6, 4, 3, ByX);
    // 7 by 2 matches none of the slices of a 6 x 4 x 3 object (6 x 4, 6 x 3, 4 x 3), so a size
    // overwritten by the rotation would differ from the image's own.
    doc.m_pDisplayImage = doc.ReallocDisplayImage(nullptr, 7, 2);
    EXPECT_EQ(doc.RotateObject(0.0002f, 0.0002f, 0.0001f, 30, 1, 0), 1);
    ASSERT_NE(doc.m_pDisplayImage, nullptr);
    for (int r = 0; r < doc.m_nImageRows; ++r)
        for (int c = 0; c < doc.m_nImageCols; ++c) doc.m_pDisplayImage[r][c] = 1; // ASan: in bounds
    EXPECT_EQ(doc.ShowObjectSlice(1, 3), 1);
}

TEST_F(ObjectSize, SetResolutionRelabelsTheVoxels) {
    Give(4, 4, 4, ByX);
    // Set to something other than empty so that the clearing of the display kind can be observed.
    doc.m_strDisplayKind = "Sources";
    launcher.Answer({{ImageResolutionForm::kVoxelsPerMm, "20"}});
    tools::OnSetResolution(Command());
    EXPECT_EQ(launcher.opened[0].shown.at(ImageResolutionForm::kVoxelsPerMm), "10");
    // 20 voxels per mm times 25.4 is 508; the dialog opened with 10, which is 254 / 25.4.
    EXPECT_FLOAT_EQ(doc.m_fResX, 508);
    EXPECT_FLOAT_EQ(doc.m_fResY, 508);
    EXPECT_FLOAT_EQ(doc.m_fResZ, 508);
    EXPECT_FLOAT_EQ(doc.m_fImageResX, 508);
    EXPECT_EQ(doc.m_pObject[3][3][3], 3);
    EXPECT_EQ(doc.m_strDisplayKind, "");
    EXPECT_EQ(doc.m_strObjectFileName, "None");
    EXPECT_TRUE(doc.IsModified());
    // The document counts as modified while the object's own flag stays 0, because only the labels
    // changed and not the voxels.
    EXPECT_EQ(doc.m_bObjectModified, 0);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Please use 'Save Geometry' to save the geometry.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
    EXPECT_FALSE(tools::CommonRule(doc, false));
}

TEST_F(ObjectSize, RefusedSizesLeaveTheObjectAndItsCopy) {
    using Handler = void (*)(const tools::GeometryCommand&);
    struct Case {
        Handler command;
        Typed typed;
        std::string message;
    };
    const std::string counts =
        "Please enter a size between 1 and 2147483647 voxels along each axis.";
    const std::string positive = "Please enter a number greater than 0 and at most 1e+20.";
    // A number can fail at two stages: its own range first, then the voxel count it leads to. 2e11
    // mm is out of range as an offset, while a size of 1e11 mm passes the range but makes 1e12
    // voxels. At the low end, 0.04 mm is 0.4 voxel and ratio 0.01 of 20 voxels is 0.2, and both
    // round to none.
    const std::vector<Case> cases = {
        {tools::OnCreate3DObject, {Create3DObjectForm::kSizeY, "0"}, counts},
        {tools::OnCreate3DObject, {Create3DObjectForm::kSizeZ, "-5"}, counts},
        {tools::OnCreate3DObject, {Create3DObjectForm::kSizeX, "1e11"}, counts},
        {tools::OnCreate3DObject, {Create3DObjectForm::kVoxelsPerMm, "0"}, positive},
        {tools::OnCreate3DObject, {Create3DObjectForm::kVoxelsPerMm, "nan"}, positive},
        {tools::OnCreate3DObject,
         {Create3DObjectForm::kGray, "256"},
         "Please enter an integer between 0 and 255."},
        {tools::OnResize3DObject, {Resize3DObjectForm::kSizeX, "0"}, counts},
        {tools::OnResize3DObject, {Resize3DObjectForm::kSizeX, "0.04"}, counts},
        {tools::OnResize3DObject,
         {Resize3DObjectForm::kSizeZ, "-1"},
         "Please enter a number between 0 and 1e+11."},
        {tools::OnResize3DObject, {Resize3DObjectForm::kSizeY, "1e11"}, counts},
        {tools::OnResize3DObject,
         {Resize3DObjectForm::kOffsetX, "2e11"},
         "Please enter a number between -1e+11 and 1e+11."},
        {tools::OnResample3DObject, {Resample3DObjectForm::kRatioX, "0"}, positive},
        {tools::OnResample3DObject, {Resample3DObjectForm::kRatioY, "-2"}, positive},
        {tools::OnResample3DObject, {Resample3DObjectForm::kRatioZ, "inf"}, positive},
        {tools::OnResample3DObject, {Resample3DObjectForm::kRatioX, "0.01"}, counts},
        {tools::OnResample3DObject, {Resample3DObjectForm::kRatioX, "1e10"}, counts},
        {tools::OnSetResolution, {ImageResolutionForm::kVoxelsPerMm, "0"}, positive},
        {tools::OnSetResolution, {ImageResolutionForm::kVoxelsPerMm, "1e21"}, positive},
    };
    for (const Case& c : cases) {
        Give(20, 4, 4, ByX);
        // Leaves 33 in the object and 3 in the undo copy at x = 3, so the last check in the loop
        // can tell the old copy from one taken again during the refused command.
        doc.ReplaceVoxelValue(3, 3, 33);
        const std::vector<std::uint8_t> before = Voxels(doc);
        launcher.Answer({c.typed});
        ui.messages.clear();
        c.command(Command());
        // Asserted rather than expected, since back() on an empty vector is undefined.
        ASSERT_FALSE(ui.messages.empty()) << c.typed.text;
        EXPECT_EQ(ui.messages.back().text, c.message) << c.typed.text;
        EXPECT_EQ(launcher.refusals.back().control, c.typed.control) << c.typed.text;
        EXPECT_EQ(Voxels(doc), before) << c.typed.text;
        EXPECT_EQ(doc.m_strObjectFileName, "saved.wid");
        EXPECT_FLOAT_EQ(doc.m_fResX, 254);
        ASSERT_EQ(doc.HasUndoCopy(), 1) << c.typed.text;
        EXPECT_EQ(doc.m_pUndoObject[0][0][3], 3) << c.typed.text;
    }
    // The operations refuse such sizes themselves too.
    EXPECT_EQ(doc.CreateObject3D(0, 5, 5, 254, 254, 254, 0), 0);
    EXPECT_EQ(doc.CreateObject3D(5, 5, 5, 0, 254, 254, 0), 0);
    EXPECT_EQ(doc.ResampleObject(0, 1, 1, 0), 0);
    EXPECT_EQ(doc.ResizeObject(-1, 1, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(doc.SetResolution(254, -1, 254), 0);
    // The object is still the 20 x 4 x 4 one of the last case, so none of the refused calls above
    // replaced it.
    EXPECT_EQ(doc.m_nx, 20);
}

TEST_F(ObjectSize, WithoutMemoryTheOldObjectStays) {
    struct Case {
        void (*command)(const tools::GeometryCommand&);
        const char* message;
    };
    for (const Case& c : {Case{tools::OnCreate3DObject, "Failed to create an object"},
                          Case{tools::OnResize3DObject, "Failed to resize the 3D object."},
                          Case{tools::OnResample3DObject, "Failed to resize the 3D object."}}) {
        Give(20, 4, 4, ByX);
        const std::vector<std::uint8_t> before = Voxels(doc);
        doc.status.availPhysical = 500; // less than any of the new objects
        // One control number serves the three dialogs. The old object has 20 x 4 x 4 = 320
        // one-byte voxels; doubling one axis makes 640, already above the 500 bytes on offer.
        launcher.Answer({{1001, c.command == tools::OnResample3DObject ? "2" : "10"}});
        ui.messages.clear();
        c.command(Command());
        ASSERT_EQ(ui.messages.size(), 1u) << c.message;
        EXPECT_EQ(ui.messages[0].text.substr(0, ui.messages[0].text.find('\n')), c.message);
        EXPECT_NE(ui.messages[0].text.find("Not enough memory for an object of"),
                  std::string::npos);
        EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
        // The memory test therefore has to come before the old voxels are given up.
        EXPECT_EQ(Voxels(doc), before) << c.message;
        EXPECT_EQ(doc.m_strObjectFileName, "saved.wid");
    }
}

TEST_F(ObjectSize, CreateResizeResampleAndLoadDiscardTheCopyRotateRefillsIt) {
    TempDir dir;
    const std::string file = dir.File("object.wid");
    using Handler = void (*)(const tools::GeometryCommand&);
    struct Case {
        const char* name;
        Handler command;
        std::vector<Typed> typed;
        int state;
    };
    // Rotate must stay the last entry: the undo after the loop works on the document as the final
    // case left it.
    const std::vector<Case> cases = {
        {"create", tools::OnCreate3DObject, {{Create3DObjectForm::kSizeX, "0.5"}}, -1},
        {"resize", tools::OnResize3DObject, {}, -1},
        {"resample", tools::OnResample3DObject, {}, -1},
        {"load", tools::OnLoadGeometry, {}, -1},
        {"rotate", tools::OnRotate3DObject, {{tools::Rotate3DObjectForm::kAngle, "90"}}, 1},
    };
    for (const Case& c : cases) {
        Give(5, 5, 5, ByX);
        ASSERT_EQ(doc.SaveObjectAs(file), 1);
        // Turns column 0 into 9 and creates the undo copy whose fate is checked. The file was
        // written before this, so it still holds 0 there.
        doc.ReplaceVoxelValue(0, 0, 9);
        ASSERT_EQ(doc.m_nUndoState, 1);
        launcher.Answer(c.typed);
        ui.chosenFiles = {file};
        // Assigned afresh in each round, like the chosen file, so an answer that one command did
        // not use cannot reach the next.
        ui.answers = {platform::AnswerNo}; // no save after Create
        c.command(Command());
        EXPECT_EQ(doc.m_nUndoState, c.state) << c.name;
        EXPECT_EQ(tools::UndoRule(doc, false), c.state == 1) << c.name;
    }
    // Undo after the rotation gives the object before it.
    tools::OnUndo(Command());
    // 9 and not 0: the rotation refilled the copy with the object as it stood just before the
    // turn, after the replacement.
    EXPECT_EQ(doc.m_pObject[2][2][0], 9);
    EXPECT_EQ(doc.m_pObject[2][2][4], 4);
}
