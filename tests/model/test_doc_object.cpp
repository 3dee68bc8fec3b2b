/*
 * Checks how a document loads and saves its 3D object as a WID file, and what it leaves untouched
 * when either fails. Each test starts from a small object with a known voxel pattern and an undo
 * copy, then looks at the return value, the stored message, the recorded user-interface calls and
 * the object itself. Loads leave their reason in the document's message, while failed saves raise
 * one message box. Two modified flags are followed separately, one for the object and one for the
 * whole document.
 */
#include "model/DornoDoc.h"

#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

const std::string kUnableSuffix =
    ". Please use 'Load Geometry' command under Wave -> Geometry menu to load a 3D object.";

// Appends the hint of each update it receives, so a test can compare one string to check both the
// number and the order of notifications.
class RecordingView : public platform::View {
public:
    char GetViewKind() const override { return 'm'; }
    void OnUpdate(platform::View*, char hint) override { hints.push_back(hint); }
    std::string hints;
};

// A document holding a 5 x 4 x 3 object of three gray levels at 127 dpi,
// with an undo copy.
class DocObject : public testing::Test {
protected:
    void SetUp() override { GiveObject(doc); }

    static void GiveObject(CDornoDoc& d) {
        d.m_nx = 5;
        d.m_ny = 4;
        d.m_nz = 3;
        d.m_fResX = d.m_fResY = d.m_fResZ = 127;
        d.m_pObject = Alloc3DByteArray(5, 4, 3);
        d.m_pUndoObject = Alloc3DByteArray(5, 4, 3);
        d.m_nUndoNx = 5, d.m_nUndoNy = 4, d.m_nUndoNz = 3; // the copy's own sizes
        d.m_nUndoState = 1;
        // Column x = 0 holds 255 and the rest alternates by (x + y) % 2, so the levels are 0, 1
        // and 255. Three levels need 2 bits per voxel, which the save test expects in the header.
        for (int z = 0; z < 3; ++z)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    d.m_pObject[z][y][x] = static_cast<std::uint8_t>(x == 0 ? 255 : (x + y) % 2);
        d.m_bObjectModified = 1;
    }

    // Samples four voxels of the pattern instead of comparing all 60; for example [2][3][4] must
    // be (4 + 3) % 2 = 1.
    bool ObjectIntact() const {
        if (!doc.m_pObject || doc.m_nx != 5 || doc.m_ny != 4 || doc.m_nz != 3) return false;
        return doc.m_pObject[2][3][0] == 255 && doc.m_pObject[2][3][4] == 1 &&
               doc.m_pObject[1][2][3] == 1 && doc.m_pObject[0][0][2] == 0;
    }

    // Declared before the document, so it is constructed first and still exists when the document
    // is destroyed.
    FakeUi ui;
    TempDir dir;
    CDornoDoc doc;
};

} // namespace

TEST_F(DocObject, LoadRefusesNamesThatAreNotWidFiles) {
    // A marker text: an empty name must fail quietly, without replacing the message already there.
    doc.m_strMessage = "earlier";
    doc.m_strObjectFileName = "";
    EXPECT_EQ(doc.LoadObject(), 0);
    EXPECT_EQ(doc.m_strMessage, "earlier");

    // "id" is shorter than the extension itself, so a suffix check has to cope with a name of two
    // characters.
    for (const char* name : {"None", "object.pcx", "id"}) {
        doc.m_strObjectFileName = name;
        EXPECT_EQ(doc.LoadObject(), 0);
        EXPECT_EQ(doc.m_strMessage, "The 3D object must be of WID format.");
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_EQ(ui.waitBegun, 0);
    EXPECT_TRUE(ObjectIntact());
}

TEST_F(DocObject, SaveAsThenLoadGivesTheSameObject) {
    const std::string path = dir.File("body.WID");
    ASSERT_EQ(doc.SaveObjectAs(path), 1);
    EXPECT_EQ(doc.m_strObjectFileName, path);
    EXPECT_EQ(doc.m_bObjectModified, 0);
    // The object now has a new file name, which is part of the model, so the document counts as
    // modified although the object is saved.
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_WidHeader.m_nBitsPerVoxel, 2); // three levels
    EXPECT_EQ(ui.waitDepth, 0);
    EXPECT_TRUE(ui.messages.empty());

    CDornoDoc other;
    RecordingView view;
    other.AddView(&view);
    // A different object with an undo copy, replaced by the load.
    other.m_nx = 2;
    other.m_pObject = Alloc3DByteArray(2, 1, 1);
    other.m_pUndoObject = Alloc3DByteArray(2, 1, 1);
    other.m_nUndoNx = 2, other.m_nUndoNy = 1, other.m_nUndoNz = 1;
    other.m_nUndoState = 1;
    other.m_bObjectModified = 1;
    other.m_strObjectFileName = path;
    ASSERT_EQ(other.LoadObject(), 1);
    EXPECT_EQ(other.m_nx, 5);
    EXPECT_EQ(other.m_ny, 4);
    EXPECT_EQ(other.m_nz, 3);
    EXPECT_EQ(other.m_fResY, 127.0f);
    // The undo copy belonged to the replaced object and has its sizes, so a successful load drops
    // it and resets the state.
    EXPECT_EQ(other.m_pUndoObject, nullptr);
    EXPECT_EQ(other.m_nUndoState, -1);
    EXPECT_EQ(other.m_bObjectModified, 1); // loading leaves the flag alone
    EXPECT_EQ(view.hints, "m");
    // Compares a whole slice of 5 x 4 = 20 bytes from its first row, which relies on the rows of a
    // slice being contiguous.
    for (int z = 0; z < 3; ++z)
        EXPECT_EQ(std::memcmp(other.m_pObject[z][0], doc.m_pObject[z][0], 20), 0) << z;
    EXPECT_EQ(ui.waitDepth, 0);
    // The view is declared after the document and so is destroyed first; detaching it keeps the
    // document from holding a dangling pointer.
    other.RemoveView(&view);

    // Saving again under the same name keeps the document's modified flag.
    doc.SetModifiedFlag(false);
    doc.m_bObjectModified = 1;
    ASSERT_EQ(doc.SaveObjectAs(path), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_bObjectModified, 0);
}

TEST_F(DocObject, FailedSavesAreReportedAndChangeNothing) {
    const std::string good = dir.File("good.wid");
    ASSERT_EQ(doc.SaveObjectAs(good), 1);
    const std::string goodBytes = ReadFileBytes(good);
    doc.SetModifiedFlag(false);
    doc.m_bObjectModified = 1;

    struct Case {
        std::string path;
        std::string message; // the text and its reason
    };
    // The first path fails when the file is created. The second opens normally on Linux but every
    // write to it reports a full device, which exercises the later failure.
    const Case cases[] = {
        {dir.File("missing/folder/x.wid"),
         "Fail to save the object. The file cannot be created: No such file or directory."},
        {"/dev/full", "Fail to save the object. Writing the file failed: No space left on device."},
    };
    for (const Case& c : cases) {
        const std::string& path = c.path;
        SCOPED_TRACE(path);
        ui.messages.clear();
        EXPECT_EQ(doc.SaveObjectAs(path), 0);
        EXPECT_EQ(doc.m_strObjectFileName, good);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.m_bObjectModified, 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.message);
        EXPECT_EQ(ui.messages[0].type & platform::MsgIconMask, platform::MsgIconExclamation);
        EXPECT_EQ(ui.waitDepth, 0);
    }

    // Under its own name, a failing save leaves the earlier file whole.
    doc.m_strObjectFileName = "/dev/full";
    EXPECT_EQ(doc.SaveObject(), 0);
    EXPECT_EQ(doc.m_bObjectModified, 1);
    EXPECT_EQ(ReadFileBytes(good), goodBytes);

    CDornoDoc empty;
    empty.m_strObjectFileName = good;
    EXPECT_EQ(empty.SaveObject(), 0);
}

TEST_F(DocObject, BadFilesLeaveTheObjectInPlaceWithAReason) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // A valid header of a 4 x 2 x 1 object, unpacked and uncoded, to tamper with.
    const auto header = [this](void (*tamper)(WidHeader&)) {
        WidHeader h;
        h.m_nRle = 0;
        h.m_nPack = 0;
        h.m_nXMax = 3;
        h.m_nYMax = 1;
        // Must equal 4 x 2 voxels at one byte each; the slicebytes case breaks this with 9.
        h.m_nBytesPerSlice = 8;
        if (tamper) tamper(h);
        const std::string path = dir.File("h.bin");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        h.Write(f);
        std::fclose(f);
        return ReadFileBytes(path);
    };
    const Case cases[] = {
        {"cut.wid", header(nullptr).substr(0, 60), "The file ends inside its header."},
        {"overflow.wid", header([](WidHeader& h) {
             // With minimums of 0 this gives 100000 x 100000 = 10^10 voxels per slice, more than
             // 32 bits can hold.
             h.m_nXMax = 99999;
             h.m_nYMax = 99999;
         }),
         "slice size"},
        {"wrap.wid", header([](WidHeader& h) {
             // The slice count max - min + 1 is 2^32, which wraps to 0 in 32-bit arithmetic.
             h.m_nZMin = INT_MIN;
             h.m_nZMax = INT_MAX;
         }),
         "no voxels"},
        {"slicebytes.wid", header([](WidHeader& h) { h.m_nBytesPerSlice = 9; }), "bytes per slice"},
        {"bits.wid", header([](WidHeader& h) {
             h.m_nPack = 1;
             h.m_nBitsPerVoxel = 5;
         }),
         "bits per voxel"},
        {"index.wid", header([](WidHeader& h) {
                          h.m_nPack = 1;
                          h.m_nBitsPerVoxel = 8;
                      }) + std::string(8, '\xC8'),
         "palette index"},
    };
    // A marker value: a refused file must not leave its own header in the document, even when that
    // header was read in full.
    doc.m_WidHeader.m_nBitsPerVoxel = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        WriteFileBytes(path, c.bytes);
        doc.m_strObjectFileName = path;
        EXPECT_EQ(doc.LoadObject(), 0);
        const std::string expected = "Unable to open file " + path + kUnableSuffix;
        EXPECT_EQ(doc.m_strMessage.substr(0, expected.size()), expected);
        EXPECT_NE(doc.m_strMessage.find(c.reason), std::string::npos) << doc.m_strMessage;
        EXPECT_TRUE(ObjectIntact());
        EXPECT_NE(doc.m_pUndoObject, nullptr);
        EXPECT_EQ(doc.m_WidHeader.m_nBitsPerVoxel, 2);
        EXPECT_EQ(ui.waitDepth, 0);
    }
    doc.m_strObjectFileName = dir.File("absent.wid");
    EXPECT_EQ(doc.LoadObject(), 0);
    EXPECT_EQ(doc.m_strMessage.substr(0, 20), "Unable to open file ");
    EXPECT_TRUE(ObjectIntact());
    EXPECT_TRUE(ui.messages.empty());
}
