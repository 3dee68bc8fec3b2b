// The geometry commands' dialogs on the desktop: each opens from its
// command over a small object, shows its form's values, takes what is typed
// into it, leaves document and offered values alone on Cancel and changes
// the document on OK.
#include "app/Pcx.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtUi.h"
#include "tools/GeometryCommands.h"

#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include "DialogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

using dialog_test::Click;
using dialog_test::FormDialog;
using tools::GeometryCommand;

namespace {

using Gray = std::function<std::uint8_t(int, int, int)>;
using Voxels = std::vector<std::uint8_t>;

// Flattens the object slice by slice and row by row, x running fastest, into a copy that stays
// valid when the document's object is replaced. The sizes are not part of the result, so objects
// of 2 x 3 x 1 and 3 x 2 x 1 voxels can compare equal.
Voxels VoxelsOf(const CDornoDoc& d) {
    Voxels v;
    for (int z = 0; z < d.m_nz; ++z)
        for (int y = 0; y < d.m_ny; ++y)
            v.insert(v.end(), d.m_pObject[z][y], d.m_pObject[z][y] + d.m_nx);
    return v;
}

// Reads the texts from the live widgets, not from the form, keyed by control number. Two openings
// of a dialog can then be compared as whole maps, whatever the order of the bindings.
std::map<int, std::string> AllShown(FormDialog& d) {
    std::map<int, std::string> shown;
    for (const dialogs::FieldBinding& b : d.Binder().Table().Bindings())
        shown[b.control] = dialog_test::Shown(d.Binder().Widget(b.control));
    return shown;
}

// An object whose every voxel holds `value`, save one: `special` at `at`.
Gray OneVoxel(std::uint8_t value, int x, int y, int z, std::uint8_t special) {
    // Captures by value, since the returned function is called long after the parameters are gone.
    return [=](int i, int j, int k) { return i == x && j == y && k == z ? special : value; };
}

// One text to enter into a control, written as a user would type it, in the dialog's own units:
// "2.02" is millimetres, while the document takes metres.
struct Typed {
    int control;
    QString text;
};

// Needed ahead of its definition: the callbacks of DialogCase take the fixture, and the fixture's
// Run takes a DialogCase.
class GeometryDialogs;

// One dialog: the object it opens over, what it shows on opening, what the
// user types and clicks, the answer to the message boxes that follow OK,
// and what OK must have done.
struct DialogCase {
    // Put into the failure trace by Run, so that a failed expectation tells which case of the
    // table it belongs to. The cases are filled in by position, so the order of these fields
    // matters.
    const char* name;
    void (*handler)(const GeometryCommand&);
    int nx, ny, nz;
    Gray gray;
    // Needs to name just the controls of interest; Run compares these and ignores the others. A
    // check box reads as "1" or "0".
    std::map<int, std::string> opened;
    // Entered in this order, in the Cancel pass and again in the OK pass.
    std::vector<Typed> typed;
    // Runs after the typing in both passes, so it must work twice from the same starting state.
    // May be empty.
    std::function<void(FormDialog&, GeometryDialogs&)> act = {};
    // The caption of the button to press, with its ampersand, as in "&No". The Cancel pass expects
    // no message box at all.
    QString answer = QStringLiteral("OK");
    // Runs after the OK pass; `said` holds the message box texts of that pass alone. May be empty.
    std::function<void(GeometryDialogs&, const QStringList& said)> check = {};
};

// Holds the document, launcher and forms that the cases of one test share. GoogleTest builds a new
// fixture for each TEST_F, so nothing carries over from one test to the next, but state can carry
// over between the cases inside a test.
class GeometryDialogs : public ::testing::Test {
public:
    // The platform layer gets a pointer to a member of this fixture, so TearDown has to clear it
    // before the member is destroyed.
    void SetUp() override { platform::SetUi(&ui); }
    void TearDown() override { platform::SetUi(nullptr); }

    // Takes x, y, z but indexes the object as [z][y][x], the order in which it is stored.
    std::uint8_t At(int x, int y, int z) const { return doc.m_pObject[z][y][x]; }
    std::string Folder() const { return dir.path().string(); }
    // A directory iterator gives entries in no specified order, so the names are sorted to make
    // two listings comparable.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Opens the dialog twice: typing and Cancel, then typing and OK.
    void Run(const DialogCase& c) {
        SCOPED_TRACE(c.name);
        // Gives the shared document this case's own object, so the voxels left by the case before
        // do not matter.
        test_models::GiveObject(doc, c.nx, c.ny, c.nz, c.gray);
        // Known values from which a change can be seen: creating an object, for one, must turn
        // this name into "None".
        doc.m_strObjectFileName = "saved.wid";
        doc.m_bObjectModified = 0;
        // Clears the flag after the setup above, so that IsModified() after Cancel speaks for the
        // dialog alone.
        doc.SetModifiedFlag(false);
        const Voxels before = VoxelsOf(doc);
        const std::vector<std::string> filesBefore = Files();

        std::map<int, std::string> first, second;
        std::vector<int> mismatches;
        // Shared by both passes, so Cancel and OK see the same input and differ in the final
        // click.
        auto enter = [&](FormDialog& d) {
            for (const Typed& t : c.typed) dialog_test::Retype(d, t.control, t.text);
            if (c.act) c.act(d, *this);
        };
        {
            // The inner block ends this answerer before the OK pass makes its own, which keeps the
            // messages of the two passes apart.
            dialog_test::MessageBoxAnswerer answers(c.answer);
            // Arranged before the handler is called, because the dialog opens and closes inside
            // that call and its results are read as soon as it returns.
            dialog_test::WhenDialog([&](FormDialog& d) {
                // Compared before anything is typed, while the controls still show what the form
                // gave them.
                mismatches = dialog_test::Mismatches(d);
                first = AllShown(d);
                enter(d);
                Click(&d, QStringLiteral("Cancel"));
            });
            c.handler(Command());
            EXPECT_TRUE(answers.said.isEmpty()) << answers.said.join('|').toStdString();
        }
        // An empty map means that the callback never ran. ASSERT leaves Run alone, so the loop in
        // the test goes on with the next case.
        ASSERT_FALSE(first.empty()) << "the dialog did not open";
        EXPECT_TRUE(mismatches.empty()) << "a control shows another value than its form's";
        // Indexing adds an empty text for a control that is not bound. Such an entry would then
        // make `first` differ from `second` further down, so a wrong control number is noticed
        // even where "" is expected.
        for (const auto& [control, text] : c.opened) EXPECT_EQ(first[control], text) << control;
        EXPECT_EQ(VoxelsOf(doc), before) << "Cancel changed the object";
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(Files(), filesBefore);

        dialog_test::MessageBoxAnswerer answers(c.answer);
        dialog_test::WhenDialog([&](FormDialog& d) {
            // Taken before the second typing, so it holds what the dialog offers after a cancelled
            // visit.
            second = AllShown(d);
            enter(d);
            Click(&d, QStringLiteral("OK"));
        });
        c.handler(Command());
        // The values typed before Cancel must not come back as the offered ones.
        EXPECT_EQ(second, first) << "after Cancel the dialog offers what it offered before";
        if (c.check) c.check(*this, answers.said);
    }

    // Built anew for each call from the same members, so the second pass works over the document
    // and forms that the first one left.
    GeometryCommand Command() { return {doc, launcher, forms, false, Folder(), Folder()}; }

    platform::QtUi ui;
    CDornoDoc doc;
    dialogs_qt::QtDialogLauncher launcher;
    tools::GeometryForms forms;
    testing_support::TempDir dir;
};

// Metres as the dialogs store millimetres.
float Mm(float millimetres) {
    // Divides in double and narrows once, so 1.5 becomes the float nearest to 0.0015. The twin
    // objects are compared voxel for voxel, so their input has to be rounded as the dialogs round
    // it.
    return static_cast<float>(millimetres / 1000.0);
}

} // namespace

// Draws into objects filled with 255, at ten voxels per millimetre. The block is measured, while
// the other shapes are compared with a twin drawn by calling the document directly. The ellipsoid
// case expects size Z to open at 0 although the block before it typed 1, so it also shows that the
// two commands keep separate values.
TEST_F(GeometryDialogs, Shapes) {
    using B = tools::ShapeForm;
    using C = tools::AddCylinderForm;
    // 255 lies inside the gray limits of these cases, 0 to 255 and 200 to 255, so the shapes can
    // replace it.
    const Gray vacuum = [](int, int, int) { return 255; };
    const DialogCase cases[] = {
        {"add block",
         tools::OnAddBlock,
         40,
         40,
         40,
         vacuum,
         {{B::kCenterX, "0"}, {B::kLetter1, "x"}, {B::kLetter3, "z"}, {B::kHigh, "255"}},
         {{B::kCenterX, "2.02"},
          {B::kCenterY, "2.02"},
          {B::kCenterZ, "2.02"},
          {B::kSizeX, "2"},
          {B::kSizeY, "1"},
          {B::kSizeZ, "1"},
          {B::kAngle3, "90"},
          {B::kGray, "100"}},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             // 2 mm along x turned about z: 1 mm along x, 2 mm along y.
             int low[3] = {99, 99, 99}, high[3] = {-1, -1, -1}, count = 0;
             // Collects the bounding box of the voxels that hold the typed gray. The start values
             // 99 and -1 lie outside 0..39, so the first match replaces them.
             for (int z = 0; z < 40; ++z)
                 for (int y = 0; y < 40; ++y)
                     for (int x = 0; x < 40; ++x) {
                         if (t.At(x, y, z) != 100) continue;
                         ++count;
                         const int i[3] = {x, y, z};
                         for (int k = 0; k < 3; ++k) {
                             low[k] = std::min(low[k], i[k]);
                             high[k] = std::max(high[k], i[k]);
                         }
                     }
             // The box measured below has 10 x 20 x 10 = 2000 voxels, so this count also proves it
             // solid. The centre at 2.02 mm lies at 20.2 voxels, which puts the faces at 15.2 and
             // 25.2 along x and 10.2 and 30.2 along y, clear of rounding ties.
             EXPECT_EQ(count, 2000);
             EXPECT_EQ(high[0] - low[0] + 1, 10);
             EXPECT_EQ(high[1] - low[1] + 1, 20);
             EXPECT_EQ(high[2] - low[2] + 1, 10);
         }},
        {"add ellipsoid",
         tools::OnAddEllipsoid,
         30,
         30,
         30,
         vacuum,
         {{B::kSizeZ, "0"}, {B::kLow, "0"}},
         {{B::kCenterX, "1.5"},
          {B::kCenterY, "1.5"},
          {B::kCenterZ, "1.5"},
          {B::kSizeX, "1"},
          {B::kSizeY, "1"},
          {B::kSizeZ, "2"},
          {B::kLetter1, "y"},
          {B::kAngle1, "30"},
          {B::kGray, "101"},
          {B::kLow, "200"}},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             // The twin gets the same values without a dialog, so the comparison tests how the
             // dialog passes them on, not the shape of an ellipsoid.
             CDornoDoc twin;
             test_models::MakeObject(twin, 30, 30, 30, 255);
             // The first letter was typed; the other two are the ones the dialog offers.
             const char letters[3] = {'y', 'y', 'z'};
             // The dialog takes degrees, the document radians: 30 becomes about 0.5236.
             const float radians[3] = {static_cast<float>(30 * 3.14159265358979323846 / 180.0), 0,
                                       0};
             twin.AddEllipsoid(Mm(1.5f), Mm(1.5f), Mm(1.5f), Mm(1), Mm(1), Mm(2), letters, radians,
                               101, 200, 255);
             EXPECT_EQ(VoxelsOf(t.doc), VoxelsOf(twin));
             // Without this the comparison above would also pass if neither call had drawn
             // anything.
             EXPECT_NE(VoxelsOf(t.doc), Voxels(30 * 30 * 30, 255));
         }},
        {"add cylinder",
         tools::OnAddCylinder,
         20,
         20,
         20,
         vacuum,
         {{C::kStartRadius, "0"}, {C::kHigh, "255"}},
         {{C::kStartX, "1"},
          {C::kStartY, "1"},
          {C::kStartZ, "2"},
          {C::kEndX, "1"},
          {C::kEndY, "1"},
          {C::kEndZ, "0"},
          {C::kStartRadius, "0.5"},
          {C::kGray, "102"}},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             CDornoDoc twin;
             test_models::MakeObject(twin, 20, 20, 20, 255);
             // The end radius is not typed and stays 0, so the shape narrows from 0.5 mm at z = 2
             // mm to a point at z = 0.
             twin.AddCylinder(Mm(1), Mm(1), Mm(2), Mm(0.5f), Mm(1), Mm(1), 0, 0, 102, 0, 255);
             EXPECT_EQ(VoxelsOf(t.doc), VoxelsOf(twin));
             // A voxel on the axis towards the wide end, which proves that something was drawn in
             // both objects.
             EXPECT_EQ(t.At(10, 10, 15), 102);
         }},
    };
    for (const DialogCase& c : cases) Run(c);
}

TEST_F(GeometryDialogs, Edits) {
    using CB = tools::CopyBlockForm;
    using R = tools::ReplaceVoxelValueForm;
    using D = tools::RemoveIsolatedDebrisForm;
    using F = tools::RhombusFilterForm;
    // A shift of ten voxels along x changes the value by 70 modulo 200, so a copied voxel cannot
    // be mistaken for one that stayed. The remainder keeps the values below 200.
    const auto pattern = [](int x, int y, int z) {
        return static_cast<std::uint8_t>((7 * x + 3 * y + z) % 200);
    };
    const DialogCase cases[] = {
        {"copy block",
         tools::OnCopyBlock,
         20,
         20,
         20,
         pattern,
         {{CB::kUpperX, "0"}, {CB::kShiftZ, "0"}},
         {{CB::kUpperX, "0.02"},
          {CB::kUpperY, "0.02"},
          {CB::kUpperZ, "0.02"},
          {CB::kLowerX, "0.52"},
          {CB::kLowerY, "0.52"},
          {CB::kLowerZ, "0.52"},
          {CB::kShiftX, "1"}},
         {},
         "OK",
         [pattern](GeometryDialogs& t, const QStringList&) {
             // The corners 0.02 and 0.52 mm are 0.2 and 5.2 voxels, which gives the voxels 0 to 5
             // on each axis. The shift of 1 mm moves them ten voxels along x, to 10..15.
             for (int z = 0; z < 6; ++z)
                 for (int y = 0; y < 6; ++y)
                     for (int x = 10; x < 16; ++x)
                         ASSERT_EQ(t.At(x, y, z), pattern(x - 10, y, z)) << x << y << z;
             // The voxels just past the copy in x and in y must keep their values: here 112, where
             // a copy one voxel too wide would leave 42.
             EXPECT_EQ(t.At(16, 0, 0), pattern(16, 0, 0));
             EXPECT_EQ(t.At(10, 6, 0), pattern(10, 6, 0));
         }},
        {"replace voxel value",
         tools::OnReplaceVoxelValue,
         20,
         1,
         1,
         [](int x, int, int) { return static_cast<std::uint8_t>(x); },
         {{R::kFrom, "0"}, {R::kNew, "0"}},
         {{R::kFrom, "10"}, {R::kTo, "5"}, {R::kNew, "99"}},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             // Each voxel holds its own x. With the upper limit 5 below the lower limit 10, the
             // value 10 alone is replaced.
             for (int x = 0; x < 20; ++x) EXPECT_EQ(t.At(x, 0, 0), x == 10 ? 99 : x) << x;
         }},
        {"remove isolated debris",
         tools::OnRemoveIsolatedDebris,
         40,
         40,
         40,
         OneVoxel(255, 20, 20, 20, 100),
         {{D::kLow, "96"}, {D::kHigh, "254"}, {D::kNew, "64"}, {D::kRadius, "8"}},
         {},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) { EXPECT_EQ(t.At(20, 20, 20), 64); }},
        {"dilation/erosion filter",
         tools::OnDilationErosion,
         10,
         10,
         10,
         OneVoxel(5, 5, 5, 5, 0),
         {{F::kX, "1"}, {F::kY, "1"}, {F::kZ, "1"}},
         {{F::kNew, "7"}},
         [](FormDialog& d, GeometryDialogs&) {
             // Z alone.
             qobject_cast<QCheckBox*>(d.Binder().Widget(F::kX))->click();
             // click() toggles, so both boxes must open ticked in either pass. Had Cancel kept the
             // change, the second pass would tick them again and the filter would work along x and
             // y too.
             qobject_cast<QCheckBox*>(d.Binder().Widget(F::kY))->click();
         },
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             // The single 0 spreads the new value 7 to its neighbours along z; those along x and y
             // keep 5, and the 0 itself stays.
             EXPECT_EQ(t.At(5, 5, 4), 7);
             EXPECT_EQ(t.At(5, 5, 6), 7);
             EXPECT_EQ(t.At(4, 5, 5), 5);
             EXPECT_EQ(t.At(5, 6, 5), 5);
             EXPECT_EQ(t.At(5, 5, 5), 0);
         }},
    };
    for (const DialogCase& c : cases) Run(c);
}

TEST_F(GeometryDialogs, Size) {
    using CR = tools::Create3DObjectForm;
    using RS = tools::Resize3DObjectForm;
    using RA = tools::Resample3DObjectForm;
    using RO = tools::Rotate3DObjectForm;
    using IR = tools::ImageResolutionForm;
    // Adds 1 so that no voxel of the source is 0 and a cleared voxel cannot pass for a copied one.
    const auto byX = [](int x, int, int) { return static_cast<std::uint8_t>(x + 1); };
    // Gives each voxel of the 5 x 5 x 2 object its own value, from 1 to 145, so a wrong source
    // shows in the rotation. The fill gray 250 does not occur among them.
    const auto grid = [](int x, int y, int z) {
        return static_cast<std::uint8_t>(10 * x + y + 1 + 100 * z);
    };
    const DialogCase cases[] = {
        {"create 3D object",
         tools::OnCreate3DObject,
         4,
         4,
         4,
         byX,
         {{CR::kSizeX, "10"}, {CR::kVoxelsPerMm, "10"}, {CR::kGray, "0"}},
         {{CR::kSizeX, "1"}, {CR::kSizeY, "2"}, {CR::kSizeZ, "3"}, {CR::kGray, "9"}},
         {},
         "&No",
         [](GeometryDialogs& t, const QStringList& said) {
             // 1, 2 and 3 mm at the offered ten voxels per millimetre.
             EXPECT_EQ(t.doc.m_nx, 10);
             EXPECT_EQ(t.doc.m_ny, 20);
             EXPECT_EQ(t.doc.m_nz, 30);
             // The last voxel on all three axes, so the fill has to reach the far corner of the
             // new object.
             EXPECT_EQ(t.At(9, 19, 29), 9);
             EXPECT_EQ(t.doc.m_strObjectFileName, "None");
             // Comparing whole lists requires exactly one message box, which was answered with
             // "&No".
             EXPECT_EQ(said, QStringList{QString::fromStdString(tools::SaveNewObjectPrompt())});
         }},
        {"resize 3D object",
         tools::OnResize3DObject,
         20,
         3,
         2,
         byX,
         {{RS::kSizeX, "2"}, {RS::kSizeY, "0.3"}, {RS::kOffsetX, "0"}},
         {{RS::kOffsetX, "1"}, {RS::kGray, "77"}},
         {},
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             // The size stays at 2 mm, so 20 voxels. The offset of 1 mm moves the old contents by
             // ten: x = 10 takes the old x = 0 with value 1, x = 19 takes 10, and the old columns
             // 10 to 19 drop off the end.
             EXPECT_EQ(t.doc.m_nx, 20);
             for (int x = 0; x < 20; ++x) EXPECT_EQ(t.At(x, 2, 1), x < 10 ? 77 : x - 9) << x;
         }},
        {"resample 3D object",
         tools::OnResample3DObject,
         3,
         2,
         2,
         byX,
         {{RA::kRatioX, "1"}, {RA::kRatioZ, "1"}},
         {{RA::kRatioX, "2"}, {RA::kRatioY, "2"}, {RA::kRatioZ, "2"}},
         [](FormDialog& d, GeometryDialogs&) {
             QWidget* gray = d.Binder().Widget(RA::kGray);
             // isVisibleTo asks whether the widget is hidden within the dialog, apart from whether
             // the dialog itself is on screen.
             EXPECT_FALSE(gray->isVisibleTo(&d));
             // The caption is a separate widget, tied to its field as a buddy, and has to be
             // hidden along with it.
             for (QLabel* l : d.findChildren<QLabel*>())
                 if (l->buddy() == gray) {
                     EXPECT_FALSE(l->isVisibleTo(&d)) << "its caption";
                 }
         },
         "OK",
         [](GeometryDialogs& t, const QStringList&) {
             EXPECT_EQ(t.doc.m_nx, 6);
             EXPECT_EQ(t.doc.m_nz, 4);
             // The resolution is kept per inch: 10 voxels per millimetre are 254, and twice as
             // many are 508.
             EXPECT_FLOAT_EQ(t.doc.m_fResX, 508);
             // Doubling repeats each old column without blending, so the row reads 1, 1, 2, 2, 3,
             // 3.
             const int old[6] = {0, 0, 1, 1, 2, 2};
             for (int x = 0; x < 6; ++x) EXPECT_EQ(t.At(x, 0, 0), old[x] + 1) << x;
         }},
        {"rotate 3D object",
         tools::OnRotate3DObject,
         5,
         5,
         2,
         grid,
         {{RO::kAxis, "0"}, {RO::kPointX, "0.25"}, {RO::kPointZ, "0.1"}, {RO::kAngle, "0"}},
         {{RO::kAngle, "90"}, {RO::kGray, "250"}},
         [](FormDialog& d, GeometryDialogs&) { dialog_test::Choose(d, RO::kAxis, 2); },
         "OK",
         [grid](GeometryDialogs& t, const QStringList&) {
             // A quarter turn about z through the slice's centre: new (a, b)
             // takes old (5 - b, a); the row b = 0 has no source.
             for (int z = 0; z < 2; ++z)
                 for (int b = 0; b < 5; ++b)
                     for (int a = 0; a < 5; ++a)
                         EXPECT_EQ(t.At(a, b, z), b == 0 ? 250 : grid(5 - b, a, z))
                             << a << ' ' << b << ' ' << z;
         }},
        {"set resolution",
         tools::OnSetResolution,
         4,
         4,
         4,
         byX,
         {{IR::kVoxelsPerMm, "10"}},
         {{IR::kVoxelsPerMm, "20"}},
         {},
         "OK",
         [byX](GeometryDialogs& t, const QStringList& said) {
             // 20 voxels per millimetre times 25.4.
             EXPECT_FLOAT_EQ(t.doc.m_fResX, 508);
             EXPECT_FLOAT_EQ(t.doc.m_fResZ, 508);
             // Setting the resolution leaves the voxels as they are; it does not resample them.
             EXPECT_EQ(t.At(3, 0, 0), byX(3, 0, 0));
             EXPECT_EQ(said, QStringList{"Please use 'Save Geometry' to save the geometry."});
         }},
    };
    for (const DialogCase& c : cases) Run(c);
}

TEST_F(GeometryDialogs, Exports) {
    using P = tools::ExportObjectToPcxForm;
    const DialogCase pcx{
        "export object to pcx",
        tools::OnExportObjectToPcx,
        6,
        5,
        4,
        [](int x, int, int z) { return static_cast<std::uint8_t>(50 * z + x); },
        {{P::kBaseName, ""}, {P::kFirstSlice, "0"}, {P::kLastSlice, "3"}, {P::kFirstNumber, "1"}},
        {{P::kFirstSlice, "1"}, {P::kLastSlice, "2"}, {P::kFirstNumber, "5"}},
        [](FormDialog& d, GeometryDialogs& t) {
            // Select puts the chosen path into the base name.
            const QString path = QString::fromStdString(t.Folder() + "/series.pcx");
            // Has to come before the click, which opens the file dialog and does not return until
            // that is answered.
            dialog_test::AnswerNextFileDialog(path);
            Click(&d, QStringLiteral("&Select"));
            EXPECT_EQ(dialog_test::Shown(d.Binder().Widget(P::kBaseName)), path.toStdString());
        },
        "OK",
        [](GeometryDialogs& t, const QStringList& said) {
            EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
            // Slices 1 and 2 get the numbers 5 and 6, padded to four digits and put before the
            // extension of the chosen path. The full listing also shows that no other slice was
            // written.
            EXPECT_EQ(t.Files(), (std::vector<std::string>{"series0005.pcx", "series0006.pcx"}));
            int width = 0, height = 0;
            // Fills in width and height and returns rows that the caller has to free.
            std::uint8_t** image = ReadPcxGray(width, height, t.Folder() + "/series0006.pcx");
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(width, 6);
            EXPECT_EQ(height, 5);
            // Frees by row count, so it takes the height that came back with the image.
            CDornoDoc::Free2DByteArray(height, image);
        }};
    Run(pcx);
}
