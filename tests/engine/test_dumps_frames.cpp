// Displacement dumps (binary and text), playback frames and their names,
// the wave field's gray levels, and the dumps and frames a run writes.
#include "engine/NodeFlags.h"
#include "model/DornoDoc.h"

#include "ScriptedMonitor.h"
#include "support/FakeUi.h"
#include "support/LittleEndian.h"
#include "support/ModelBuilders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

using run_loop_tests::ScriptedMonitor;
using test_models::MakeTinyRun;
using testing_support::F32;
using testing_support::I32;
using testing_support::ReadFileBytes;

namespace {

// Fixture around a tiny model whose path lies in a temporary directory. Members are destroyed in
// reverse order, so the document goes before the directory and the UI it was used with.
class DumpsFrames : public testing::Test {
protected:
    void SetUp() override { MakeTinyRun(doc, dir.File("tiny.kvl"), ""); }
    void Prepare() {
        ASSERT_EQ(doc.PrepareRun(), 1) << doc.m_strMessage;
        // Distinct values: U = x + 100 y, V = -z, W = 0.5; Um = 7.
        for (int z = 0; z <= doc.m_nK; ++z)
            for (int y = 0; y <= doc.m_nJ; ++y)
                for (int x = 0; x <= doc.m_nI; ++x) {
                    // All values are exact in a float, so the dump tests can compare with
                    // equality. Node (3, 2, 1) holds U = 3 + 200 = 203, V = -1 and W = 0.5.
                    doc.m_U[z][y][x] = float(x + 100 * y);
                    doc.m_V[z][y][x] = float(-z);
                    doc.m_W[z][y][x] = 0.5f;
                    doc.m_Um[z][y][x] = 7.0f;
                }
    }
    void TearDown() override {
        // The workers stop first, so none can still be running when the arrays are freed.
        doc.StopWorkerThreads();
        doc.FreeSolverArrays();
    }
    testing_support::FakeUi ui;
    testing_support::TempDir dir;
    CDornoDoc doc;
};

TEST_F(DumpsFrames, BinaryAndTextDumpsOfEitherLevel) {
    Prepare();
    const int I = doc.m_nI, J = doc.m_nJ, K = doc.m_nK;
    const std::size_t row = std::size_t(I) + 1;
    ASSERT_EQ(doc.DumpDisplacement(dir.File("d.frm"), 'c', 1), 1) << doc.m_strMessage;
    const std::string b = ReadFileBytes(dir.File("d.frm"));
    // Three 4-byte counts make the 12-byte header, followed by one float per node for each of the
    // three components.
    ASSERT_EQ(b.size(), 12 + 3 * 4 * row * (J + 1) * (K + 1));
    EXPECT_EQ(I32(b, 0), I);
    EXPECT_EQ(I32(b, 4), J);
    EXPECT_EQ(I32(b, 8), K);
    // Row (z = 1, y = 2): U, then V, then W.
    const std::size_t at = 12 + 3 * 4 * row * (std::size_t(1) * (J + 1) + 2);
    // Within a row the components are separate blocks: U at x = 3 is 4 * 3 bytes in, V starts
    // after one block of 4 * row bytes, and W after two. The last check reads the final node, x =
    // I.
    EXPECT_EQ(F32(b, at + 4 * 3), 203.0f);
    EXPECT_EQ(F32(b, at + 4 * row), -1.0f);
    EXPECT_EQ(F32(b, at + 8 * row + 4 * I), 0.5f);
    EXPECT_EQ(doc.m_strProgressText, "Dump frame...100%.");

    ASSERT_EQ(doc.DumpDisplacement(dir.File("m.frm"), 'm', 1), 1);
    // Byte 12 is U at node (0, 0, 0), which is 0 in the current level, so 7 shows that 'm' took
    // the other level.
    EXPECT_EQ(F32(ReadFileBytes(dir.File("m.frm")), 12), 7.0f);

    ASSERT_EQ(doc.DumpDisplacement(dir.File("d.txt"), 'c', 0), 1);
    const std::string t = ReadFileBytes(dir.File("d.txt"));
    EXPECT_EQ(t.substr(0, 33), "0 0 0 0.000000 0.000000 0.500000\n");
    const std::string line = "3 2 1 203.000000 -1.000000 0.500000\n";
    // The text has one line per node, with x running fastest, then y, then z. This counts the
    // lines before node (3, 2, 1).
    const std::size_t lineNo = (std::size_t(1) * (J + 1) + 2) * row + 3;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lineNo; ++i) pos = t.find('\n', pos) + 1;
    EXPECT_EQ(t.substr(pos, line.size()), line);

    EXPECT_EQ(doc.DumpDisplacement(dir.File("none/d.frm"), 'c', 1), 0);
    EXPECT_EQ(doc.m_strMessage, "Unable to save file '" + dir.File("none/d.frm") + "'.");
}

TEST_F(DumpsFrames, FramesAreWidFilesOfTheGrayLevelsNamedAfterTheModel) {
    struct Name {
        std::string model;
        std::string frame;
    };
    // The dot in the directory name must not be taken for the start of an extension, and a model
    // without a path gives no frame name.
    for (const Name& n : {Name{"/data/run.v2/plate", "/data/run.v2/plate#10.WID"},
                          Name{"/data/run.v2/plate.kvl", "/data/run.v2/plate#10.WID"},
                          Name{"plate.kvl", "plate#10.WID"}, Name{"", ""}}) {
        doc.SetPathName(n.model);
        EXPECT_EQ(doc.PlaybackFrameName(10), n.frame) << n.model;
    }
    // The loop left the path empty, and the frame name below is derived from it.
    doc.SetPathName(dir.File("tiny.kvl"));

    Prepare();
    doc.m_strDispType = "W only";
    doc.m_fDispScale = 1.0f;
    doc.m_bContrastEnhance = 0;
    doc.m_W[2][3][4] = 0.6f; // 120
    const std::string frame = doc.PlaybackFrameName(3);
    ASSERT_EQ(doc.SaveWaveFieldAsObject(frame), 1) << doc.m_strMessage;
    WidHeader h;
    VoxelVolume v = ReadWIDFile(h, frame.c_str());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(h.m_nx, doc.m_nI + 1);
    EXPECT_EQ(h.m_nz, doc.m_nK + 1);
    EXPECT_FLOAT_EQ(h.m_fResX, 0.0254f / doc.m_hx);
    EXPECT_EQ(h.m_nRle, 1);
    EXPECT_EQ(h.m_nPack, 0);
    EXPECT_EQ(v[2][3][4], 120);
    EXPECT_EQ(v[5][5][5], 100); // 0.5 x 200
    // The volume that was read belongs to the caller and is freed with the sizes from its header.
    Free3DByteArray(h.m_nx, h.m_ny, h.m_nz, v);

    // Loading a frame replaces the object; a missing frame keeps it.
    ASSERT_EQ(doc.LoadPlaybackFrame(3), 1);
    EXPECT_EQ(doc.m_nx, doc.m_nI + 1);
    EXPECT_EQ(doc.m_pObject[2][3][4], 120);
    EXPECT_EQ(doc.LoadPlaybackFrame(4), 0);
    ASSERT_NE(doc.m_pObject, nullptr);
    EXPECT_EQ(doc.m_pObject[2][3][4], 120);
}

TEST_F(DumpsFrames, GrayLevelsWithContrastInterfacesHoldsAndAutomaticScale) {
    Prepare();
    doc.m_strDispType = "U only";
    doc.m_fDispScale = 1.0f;
    doc.m_nInterfaceBright = 0;
    // At scale 1 the argument is the gray level before contrast and brightening, since the display
    // multiplies by 200. Settings changed between calls take effect in the next one.
    auto grayOf = [&](float value) {
        doc.m_U[1][1][1] = value / 200.0f;
        return int(doc.DisplacementToGray(doc.m_U, doc.m_V, doc.m_W, 1, 1, 1));
    };
    doc.m_bContrastEnhance = 1;
    // The added half keeps each input clear of an integer boundary, where rounding in the division
    // by 200 could tip the truncated level.
    for (auto [in, out] : {std::pair{1, 11}, {10, 70}, {128, 211}, {255, 255}, {0, 0}})
        EXPECT_EQ(grayOf(float(in) + 0.5f), out) << in;
    doc.m_bContrastEnhance = 0;
    EXPECT_EQ(grayOf(400.0f), 255);
    // The magnitude counts, not the sign: 40.5 is cut to 40.
    EXPECT_EQ(grayOf(-40.5f), 40);

    // Interface nodes are brightened, held and void nodes are white.
    doc.m_nInterfaceBright = 63;
    // An index above the material capacity marks an interface node. Its level becomes 100 + 63 =
    // 163, while 250 + 63 is limited to 255.
    doc.m_pCoefIndex[1][1][1] = doc.m_Materials.m_nCapacity + 2;
    EXPECT_EQ(grayOf(100.5f), 163);
    EXPECT_EQ(grayOf(250.5f), 255);
    doc.m_pCoefIndex[1][1][1] = kVoidCoefIndex;
    EXPECT_EQ(grayOf(0.0f), 255);
    // Back to an ordinary material node, so that only the hold flag can make it white. A hold on V
    // is enough even though U is displayed.
    doc.m_pCoefIndex[1][1][1] = 0;
    doc.m_pNodeFlags[1][1][1] |= NodeFlagHoldV;
    EXPECT_EQ(grayOf(0.0f), 255);
    doc.m_pNodeFlags[1][1][1] &= std::uint8_t(~NodeFlagHoldMask);

    // Scale 0: black while no step has given a largest value (no 0 / 0),
    // then scaled by the last step's largest value.
    doc.m_fDispScale = 0.0f;
    doc.m_nGrayStep = -1;
    doc.m_fGrayRunningMax = doc.m_fGrayFrameMax = 0.0f;
    doc.m_nStep = 40;
    EXPECT_EQ(grayOf(0.0f), 0);
    // Still black: 50 becomes the largest value of step 40, but it sets the scale only from the
    // next step on.
    EXPECT_EQ(grayOf(50.0f), 0);
    doc.m_nStep = 41;
    EXPECT_EQ(grayOf(25.0f), 127); // 25 x 255 / 50
    EXPECT_EQ(grayOf(50.0f), 255);
}

TEST_F(DumpsFrames, ARunWritesFramesScheduledAndRequestedDumpsAndRefreshesTheDisplay) {
    ScriptedMonitor monitor;
    // Dump ranges whose last step lies between two dumps and on one.
    struct Range {
        int first, last, interval;
    };
    // Both ranges dump at steps 2, 5 and 8. The first ends at 9, between dumps, and the second
    // exactly on its last one.
    for (const Range r : {Range{2, 9, 3}, Range{2, 8, 3}}) {
        SCOPED_TRACE(r.last);
        // Each pass has its own directory, so dumps from the first cannot satisfy the checks of
        // the second.
        const std::string dumps = dir.File("dumps" + std::to_string(r.last));
        CDornoDoc::SetDumpFrameDir(dumps);
        std::filesystem::create_directories(dumps);
        doc.m_nSaveFreq = 5;
        doc.m_nDispFreq = 4;
        doc.m_nSliceDir = 3;
        doc.m_nSliceIndex = 2;
        doc.m_nDumpFirst = r.first;
        doc.m_nDumpLast = r.last;
        doc.m_nDumpInterval = r.interval;
        // Step 6 is not a scheduled dump step, so this file can come only from the request. The
        // run clears the name once it is served, as checked below.
        monitor.onStep = [&](int step) {
            if (step != 6) return;
            doc.m_strDumpFile = dir.File("now.txt");
            doc.m_bDumpBinary = 0;
        };
        ASSERT_EQ(doc.Run(0), 1) << doc.m_strMessage;
        CDornoDoc::SetDumpFrameDir("");
        const int total = doc.m_nTotalSteps;
        ASSERT_GT(total, 10);
        // Going five steps past the end covers one more multiple of 5, which would reveal a frame
        // written after the last step.
        for (int s = 0; s < total + 5; ++s) {
            EXPECT_EQ(std::filesystem::exists(doc.PlaybackFrameName(s)), s < total && s % 5 == 0)
                << s;
            const bool dump = s >= 2 && s <= r.last && (s - 2) % 3 == 0;
            EXPECT_EQ(std::filesystem::exists(dumps + "/tinyS" + std::to_string(s) + ".frm"), dump)
                << s;
        }
        EXPECT_TRUE(std::filesystem::exists(dir.File("now.txt")));
        EXPECT_TRUE(doc.m_strDumpFile.empty());
        EXPECT_EQ(doc.m_bWaveSlice, 1);
        ASSERT_NE(doc.m_pDisplayImage, nullptr);
        // Slice direction 3 shows an x-y plane, so columns follow x and rows follow y.
        EXPECT_EQ(doc.m_nImageCols, doc.m_nI + 1);
        EXPECT_EQ(doc.m_nImageRows, doc.m_nJ + 1);
    }
}

} // namespace
