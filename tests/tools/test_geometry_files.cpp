/*
 * Checks how geometry is written to and read from disk, first through the document's own calls and
 * then through the commands that ask for a file name. Objects are filled from a position-dependent
 * pattern, so a voxel in the wrong place shows up after a dump or a load. Failures are tested as
 * closely as successes: the earlier file, the object in memory, its name and its modified marks
 * must survive them. Each test writes into the fixture's temporary folder.
 */
#include "GeometryFixture.h"

#include "support/TempDir.h"

using geometry_tests::GeometryTest;
using geometry_tests::Voxels;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

class GeometryFiles : public GeometryTest {
protected:
    TempDir dir;
};

// The weights 1, 3 and 7 make swapped axes visible: (3, 2, 1) gives 3 + 6 + 7 = 16, while (1, 2,
// 3) gives 28. The remainder by 251 keeps the value within a byte.
std::uint8_t Pattern(int x, int y, int z) {
    return static_cast<std::uint8_t>((x + 3 * y + 7 * z) % 251);
}

} // namespace

TEST_F(GeometryFiles, TheDumpIsItsHeaderThenTheVoxelsXFastest) {
    Give(100, 200, 50, Pattern);
    const std::string path = dir.File("object.xdr");
    ASSERT_EQ(doc.ExportGeometry(path), 1);
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 96u + 1000000u);
    EXPECT_EQ(bytes.substr(0, 96),
              "header= 96, x=        100, y=        200, z=         50, res=    "
              "  10.0000 voxel/mm,  end-header");
    // Samples 8 x 16 x 10 voxels instead of asserting a million times. Voxel (11, 13, 7) is
    // expected at 96 + 11 + 100 * (13 + 200 * 7) = 141407. The cast is needed because char may be
    // signed and the pattern goes above 127.
    for (int z = 0; z < 50; z += 7)
        for (int y = 0; y < 200; y += 13)
            for (int x = 0; x < 100; x += 11)
                ASSERT_EQ(static_cast<std::uint8_t>(bytes[96 + x + 100 * (y + 200 * z)]),
                          Pattern(x, y, z));
    // The strides stop at y = 195, so the last voxel is checked on its own.
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), Pattern(99, 199, 49));
}

TEST_F(GeometryFiles, AFailedDumpSaysSoAndKeepsTheEarlierFile) {
    Give(4, 3, 2, Pattern);
    // On Linux this device opens normally but fails on writing. The dump is only 96 + 24 bytes and
    // may wait in a buffer, so the export has to notice an error that can surface as late as the
    // flush or close. The missing folder below fails on opening instead.
    EXPECT_EQ(doc.ExportGeometry("/dev/full"), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to save file '/dev/full'.");
    EXPECT_EQ(doc.ExportGeometry(dir.File("no/such/folder.xdr")), 0);

    // A resolution wider than the header's field would shift every voxel.
    const std::string path = dir.File("earlier.xdr");
    WriteFileBytes(path, "earlier");
    // This is about 1e13 voxels per mm, some 19 characters with four decimals, where the header
    // has room for 13 after "res=". The refusal must come before the file is opened, since opening
    // for writing would empty it.
    doc.m_fResX = 254e12f;
    EXPECT_EQ(doc.ExportGeometry(path), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to save file '" + path +
                                    "'. The resolution does not fit the 96-byte header.");
    EXPECT_EQ(ReadFileBytes(path), "earlier");

    // Through the command: the xdr chooser in the current folder, the
    // failure shown with the information icon.
    ui.chosenFiles.push_back("/dev/full");
    // Back to a resolution that fits, so that the command fails on the device and not on the
    // header.
    doc.m_fResX = 254;
    tools::OnExportGeometry(Command());
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "xdr");
    EXPECT_EQ(ui.fileRequests[0].filter, "XDR Files (*.xdr)|*.xdr|All Files (*.*)|*.*||");
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_TRUE(ui.fileRequests[0].overwritePrompt);
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "");
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unable to save file '/dev/full'.");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconInformation);
}

TEST_F(GeometryFiles, LoadGeometryKeepsOrSetsTheDocumentsMark) {
    const std::string first = dir.File("first.wid"), second = dir.File("second.wid");
    Give(4, 3, 2, Pattern);
    ASSERT_EQ(doc.SaveObjectAs(second), 1);
    ASSERT_EQ(doc.SaveObjectAs(first), 1);
    // Loading the file the document already names keeps its modified mark as it was. Loading
    // another file sets the mark, because the document now refers to different geometry. A failed
    // load leaves it alone.
    struct Case {
        const char* name;
        std::string path;
        bool modifiedBefore;
        int result;
        bool modifiedAfter;
    };
    const std::vector<Case> cases = {
        {"same, clean", first, false, 1, false},
        {"same, modified", first, true, 1, true},
        {"another", second, false, 1, true},
        {"missing", dir.File("missing.wid"), false, 0, false},
        {"not wid", dir.File("object.pcx"), false, 0, false},
    };
    for (const Case& c : cases) {
        Give(5, 5, 5, 9); // the object in memory differs from the files
        doc.m_strObjectFileName = first;
        // Set beforehand so that a successful load has to clear it. This flag concerns the object
        // against its own file and is separate from the document's mark.
        doc.m_bObjectModified = 1;
        doc.SetModifiedFlag(c.modifiedBefore);
        EXPECT_EQ(doc.LoadGeometry(c.path), c.result) << c.name;
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter) << c.name;
        if (c.result) {
            EXPECT_EQ(doc.m_strObjectFileName, c.path) << c.name;
            EXPECT_EQ(doc.m_bObjectModified, 0) << c.name;
            EXPECT_EQ(doc.m_nx, 4) << c.name;
            // Voxels are indexed [z][y][x], so this is x = 3, y = 2, z = 1 with value 16.
            EXPECT_EQ(doc.m_pObject[1][2][3], Pattern(3, 2, 1)) << c.name;
        } else {
            // A failed load must not have freed or renamed anything: the 5 x 5 x 5 object of nines
            // is still there.
            EXPECT_EQ(doc.m_strObjectFileName, first) << c.name;
            EXPECT_EQ(doc.m_nx, 5) << c.name;
            EXPECT_EQ(doc.m_pObject[4][4][4], 9) << c.name;
        }
    }
}

TEST_F(GeometryFiles, SaveAndLoadCommandsChooseInTheObjectFolder) {
    const std::string path = dir.File("chosen.wid");
    Give(4, 3, 2, Pattern);
    // Starts as an object that was never saved; the command takes the chosen path as its new name.
    doc.m_strObjectFileName = "None";
    ui.chosenFiles.push_back(path);
    tools::OnSaveGeometry(Command());
    EXPECT_EQ(doc.m_strObjectFileName, path);
    EXPECT_EQ(doc.m_bObjectModified, 0);

    // The chooser hands over a path with no file behind it, so the load fails after the choice was
    // made.
    ui.chosenFiles.push_back(dir.File("missing.wid"));
    tools::OnLoadGeometry(Command());
    ASSERT_EQ(ui.fileRequests.size(), 2u);
    for (const platform::FileDialogRequest& r : ui.fileRequests) {
        EXPECT_EQ(r.defaultExt, "wid");
        EXPECT_EQ(r.filter, "WID Files (*.wid)|*.wid|All Files (*.*)|*.*||");
        EXPECT_EQ(r.initialFolder, "/objects");
    }
    EXPECT_TRUE(ui.fileRequests[0].save && ui.fileRequests[0].overwritePrompt);
    EXPECT_TRUE(!ui.fileRequests[1].save && ui.fileRequests[1].mustExist);
    // The failed load says why; the object stays.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.substr(0, 17), "Unable to open fi");
    EXPECT_EQ(ui.messages[0].type, platform::MsgIconExclamation);
    EXPECT_EQ(doc.m_strObjectFileName, path);
    EXPECT_EQ(Voxels(doc).size(), 24u);

    // Cancelled choosers change nothing.
    tools::OnSaveGeometry(Command());
    tools::OnLoadGeometry(Command());
    EXPECT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(doc.m_strObjectFileName, path);
}
