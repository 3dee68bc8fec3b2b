#include "GeometryFixture.h"

#include "app/Pcx.h"
#include "support/TempDir.h"

#include <filesystem>

using geometry_tests::GeometryTest;
using geometry_tests::Voxels;
using testing_support::ReadFileBytes;
using testing_support::Step;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

class GeometryFiles : public GeometryTest {
protected:
    TempDir dir;
};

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
    for (int z = 0; z < 50; z += 7)
        for (int y = 0; y < 200; y += 13)
            for (int x = 0; x < 100; x += 11)
                ASSERT_EQ(static_cast<std::uint8_t>(bytes[96 + x + 100 * (y + 200 * z)]),
                          Pattern(x, y, z));
    EXPECT_EQ(static_cast<std::uint8_t>(bytes.back()), Pattern(99, 199, 49));
}

TEST_F(GeometryFiles, AFailedDumpSaysSoAndKeepsTheEarlierFile) {
    Give(4, 3, 2, Pattern);
    EXPECT_EQ(doc.ExportGeometry("/dev/full"), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to save file '/dev/full'.");
    EXPECT_EQ(doc.ExportGeometry(dir.File("no/such/folder.xdr")), 0);

    // A resolution wider than the header's field would shift every voxel.
    const std::string path = dir.File("earlier.xdr");
    WriteFileBytes(path, "earlier");
    doc.m_fResX = 254e12f;
    EXPECT_EQ(doc.ExportGeometry(path), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to save file '" + path +
                                    "'. The resolution does not fit the 96-byte header.");
    EXPECT_EQ(ReadFileBytes(path), "earlier");

    // Through the command: the xdr chooser in the current folder, the
    // failure shown with the information icon.
    ui.chosenFiles.push_back("/dev/full");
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
        doc.m_bObjectModified = 1;
        doc.SetModifiedFlag(c.modifiedBefore);
        EXPECT_EQ(doc.LoadGeometry(c.path), c.result) << c.name;
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter) << c.name;
        if (c.result) {
            EXPECT_EQ(doc.m_strObjectFileName, c.path) << c.name;
            EXPECT_EQ(doc.m_bObjectModified, 0) << c.name;
            EXPECT_EQ(doc.m_nx, 4) << c.name;
            EXPECT_EQ(doc.m_pObject[1][2][3], Pattern(3, 2, 1)) << c.name;
        } else {
            EXPECT_EQ(doc.m_strObjectFileName, first) << c.name;
            EXPECT_EQ(doc.m_nx, 5) << c.name;
            EXPECT_EQ(doc.m_pObject[4][4][4], 9) << c.name;
        }
    }
}

TEST_F(GeometryFiles, SaveAndLoadCommandsChooseInTheObjectFolder) {
    const std::string path = dir.File("chosen.wid");
    Give(4, 3, 2, Pattern);
    doc.m_strObjectFileName = "None";
    ui.chosenFiles.push_back(path);
    tools::OnSaveGeometry(Command());
    EXPECT_EQ(doc.m_strObjectFileName, path);
    EXPECT_EQ(doc.m_bObjectModified, 0);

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

namespace {

// The z slice of the object as the PCX file holds it.
bool FileHoldsSlice(const std::string& path, const CDornoDoc& d, int z) {
    int width = 0, height = 0;
    std::uint8_t** rows = ReadPcxGray(width, height, path);
    if (!rows) return false;
    bool same = width == d.m_nx && height == d.m_ny;
    for (int y = 0; same && y < height; ++y)
        same = std::equal(rows[y], rows[y] + width, d.m_pObject[z][y]);
    CDornoDoc::Free2DByteArray(height, rows);
    return same;
}

} // namespace

TEST_F(GeometryFiles, PcxSeriesNamesAndSlices) {
    const std::string folder = dir.File("run.v2");
    std::filesystem::create_directory(folder);
    struct Case {
        const char* name;
        unsigned first, last, number;
        std::vector<std::pair<std::string, int>> files; // file, z slice
    };
    const std::vector<Case> cases = {
        {"bone.pcx", 1, 3, 1, {{"bone0001.pcx", 1}, {"bone0002.pcx", 2}, {"bone0003.pcx", 3}}},
        {"bone.pcx", 0, 0, 12345, {{"bone12345.pcx", 0}}},
        {"scan", 2, 2, 7, {{"scan0007.pcx", 2}}},
        {"a.b.pcx", 0, 0, 1, {{"a.b0001.pcx", 0}}},
        {"scan", 3, 2, 1, {}},
        // Past the object: further copies of its last slice.
        {"deep", 3, 5, 1, {{"deep0001.pcx", 3}, {"deep0002.pcx", 3}, {"deep0003.pcx", 3}}},
    };
    for (const Case& c : cases) {
        Give(6, 5, 4, Pattern);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        // The '.' of the folder is not the extension.
        EXPECT_EQ(doc.ExportObjectToPcx(folder + "/" + c.name, c.first, c.last, c.number), 1);
        std::vector<std::string> written;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            written.push_back(entry.path().filename().string());
        EXPECT_EQ(written.size(), c.files.size()) << c.name;
        for (const auto& [file, z] : c.files)
            EXPECT_TRUE(FileHoldsSlice(folder + "/" + file, doc, z)) << c.name << ' ' << file;
    }
    EXPECT_TRUE(ui.messages.empty());
    // The display image ends on the last slice exported.
    EXPECT_EQ(doc.m_nSliceIndex, 5);
    EXPECT_EQ(doc.m_nSliceDir, 3);
    EXPECT_EQ(doc.GetDisplayPixel(1, 2), Pattern(1, 2, 3));

    EXPECT_EQ(CDornoDoc::PcxSeriesBase("/data/run.v2/scan"), "/data/run.v2/scan");
    EXPECT_EQ(CDornoDoc::PcxSeriesBase("/data/run.v2/scan.pcx"), "/data/run.v2/scan");
    EXPECT_EQ(CDornoDoc::PcxSeriesBase(""), "");
}

TEST_F(GeometryFiles, PcxSeriesReportsFailedFilesAndGoesOn) {
    Give(6, 5, 4, Pattern);
    const std::string base = dir.File("missing/slice");
    EXPECT_EQ(doc.ExportObjectToPcx(base, 0, 1, 1), 1);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Unable to save file '" + base + "0001.pcx'.");
    EXPECT_EQ(ui.messages[1].text, "Unable to save file '" + base + "0002.pcx'.");
    EXPECT_EQ(ui.messages[1].type, platform::MsgIconInformation);
}

TEST_F(GeometryFiles, PcxExportCommand) {
    // Without an object it says so, and no dialog opens (nor a slice range
    // of 4294967295 slices).
    doc.FreeObject();
    tools::OnExportObjectToPcx(Command());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "There is no 3D object.");
    EXPECT_TRUE(launcher.opened.empty());

    // A new dialog each time: empty name, slices 0 to nz - 1, number 1;
    // Select puts the chosen path into the name.
    Give(6, 5, 4, Pattern);
    const std::string chosen = dir.File("chosen.pcx");
    ui.chosenFiles.push_back(chosen);
    launcher.scripts.push_back(
        {Step{{}, tools::ExportObjectToPcxForm::kSelect},
         Step{{{tools::ExportObjectToPcxForm::kLastSlice, "1"}}, dialogs::ButtonOk}});
    tools::OnExportObjectToPcx(Command());
    ASSERT_EQ(launcher.opened.size(), 1u);
    const auto& shown = launcher.opened[0].shown;
    EXPECT_EQ(shown.at(tools::ExportObjectToPcxForm::kBaseName), "");
    EXPECT_EQ(shown.at(tools::ExportObjectToPcxForm::kFirstSlice), "0");
    EXPECT_EQ(shown.at(tools::ExportObjectToPcxForm::kLastSlice), "3");
    EXPECT_EQ(shown.at(tools::ExportObjectToPcxForm::kFirstNumber), "1");
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "pcx");
    EXPECT_EQ(ui.fileRequests[0].filter, "PCX Files (*.pcx)|*.pcx|All Files (*.*)|*.*||");
    EXPECT_EQ(ui.fileRequests[0].initialFolder, "/pcx");
    EXPECT_TRUE(ui.fileRequests[0].overwritePrompt);
    EXPECT_TRUE(FileHoldsSlice(dir.File("chosen0001.pcx"), doc, 0));
    EXPECT_TRUE(FileHoldsSlice(dir.File("chosen0002.pcx"), doc, 1));
    EXPECT_FALSE(std::filesystem::exists(dir.File("chosen0003.pcx")));

    // Refused numbers keep the dialog open.
    launcher.Answer({{tools::ExportObjectToPcxForm::kFirstSlice, "-1"}});
    tools::OnExportObjectToPcx(Command());
    EXPECT_EQ(ui.messages.back().text, "Please enter an integer between 0 and 4294967295.");
}
