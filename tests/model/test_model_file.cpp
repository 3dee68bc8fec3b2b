#include "model/DornoDoc.h"
#include "support/FakeUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

using testing_support::FakeUi;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// The text form a record writes, for comparing records field by field.
template <class T> std::string TextOf(T& record) {
    std::FILE* f = std::tmpfile();
    record.WriteItem(f, 2.1f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream ss(text);
    for (std::string line; std::getline(ss, line);) lines.push_back(line);
    return lines;
}

// A model with one item of every kind, a comment and every job parameter.
void FillModel(CDornoDoc& d) {
    CMaterialProperty steel;
    d.AllocMaterialList();
    CMaterialProperty& m = d.m_Materials[0];
    m.m_strName = "Steel plate";
    m.m_fDensity = 7850;
    m.m_fLambda = 1.15e11f;
    m.m_fMu = 8.28e10f;
    m.m_fEta = 0.25f;
    m.m_fPhi = 0.5f;
    m.m_nDamping = 1;
    m.m_nGrayLevel = 7;
    m.m_nPiezoelectric = 1;
    m.m_fPiezo[4] = 12.5f;
    m.m_nOrthotropic = 1;
    m.m_fStiffness[8] = 3.5e10f;
    d.m_Materials.m_nCount = 1;

    CBoundaryCondition bc;
    bc.m_strName = "Clamp";
    bc.m_fCorners[1][0] = 0.001f;
    bc.m_fCorners[2][0] = 0.001f;
    bc.m_fCorners[2][1] = 0.002f;
    bc.m_fCorners[3][1] = 0.002f;
    bc.m_nSModeFixed = 1;
    bc.m_strLTimeFunction = "Sine Pulse,2,1e+06,1";
    d.AddBoundaryCondition(bc);

    CSource s;
    s.m_strName = "Probe A";
    s.m_fCenter[0] = 0.0005f;
    s.m_fRadius = 0.0003f;
    s.m_fNormal[2] = 1;
    s.m_fShear[0] = 1;
    s.m_nArray = 1;
    s.m_nFocalType = 2;
    s.m_fLawCoef[1] = 0.01f;
    s.m_nPointSource = 1;
    s.m_strLWindow = "Hamming";
    d.AddSource(s);

    CReceiver r;
    r.m_strName = "Rx 1";
    r.m_strOutputFile = "rx1.txt";
    r.m_fCenter[2] = 0.001f;
    r.m_fRadius = 0.0002f;
    r.m_fNormal[2] = -1;
    d.AddReceiver(r);

    d.m_strComment = "First line\r\nSecond line";
    d.m_fTimeStepScale = 0.5f;
    d.m_fMaxFreq = 2.5e6f;
    d.m_fMinWaveLength = 0.0005f;
    d.m_fDuration = 2e-5f;
    d.m_nDispFreq = 5;
    d.m_nSaveFreq = 20;
    d.m_nInterfaceBright = 100;
    d.m_strDispType = "U";
    d.m_fDispScale = 0.25f;
    d.m_nPointPerCycle = 12;
    d.m_nInfiniteBCIndex = 63;
    d.m_fInfiniteFactor = 0.75f;
    d.m_nThreadTotal = 4;
    d.m_nCMax = 32768;
    d.m_nDumpFirst = 10;
    d.m_nDumpLast = 50;
    d.m_nDumpInterval = 5;
    d.m_strUserFile1 = "pulse one.wtf";
    d.m_strUserFile2 = "/data/two.wtf";
}

TEST(ModelFileTest, WriteThenReadGivesBackEveryField) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc a;
    FillModel(a);
    a.SetModifiedFlag();
    const std::string path = dir.File("plate.kvl");
    ASSERT_EQ(a.OnSaveDocument(path), 1);
    EXPECT_FALSE(a.IsModified());

    CDornoDoc b;
    ASSERT_EQ(b.ReadModelFile(path), 1) << b.m_strMessage;
    EXPECT_FALSE(b.IsModified());
    EXPECT_EQ(b.GetTitle(), "plate.kvl");
    ASSERT_EQ(b.m_Materials.Count(), 1);
    ASSERT_EQ(b.m_BoundaryConditions.Count(), 1);
    ASSERT_EQ(b.m_Sources.Count(), 1);
    ASSERT_EQ(b.m_Receivers.Count(), 1);
    EXPECT_EQ(TextOf(b.m_Materials[0]), TextOf(a.m_Materials[0]));
    EXPECT_EQ(TextOf(b.m_BoundaryConditions[0]), TextOf(a.m_BoundaryConditions[0]));
    EXPECT_EQ(TextOf(b.m_Sources[0]), TextOf(a.m_Sources[0]));
    EXPECT_EQ(TextOf(b.m_Receivers[0]), TextOf(a.m_Receivers[0]));
    EXPECT_EQ(b.m_Materials[0].m_strName, "Steel plate");
    EXPECT_EQ(b.m_Receivers[0].m_strOutputFile, "rx1.txt");

    EXPECT_EQ(b.m_strComment, "First line\r\nSecond line");
    EXPECT_FLOAT_EQ(b.m_fTimeStepScale, 0.5f);
    EXPECT_FLOAT_EQ(b.m_fMaxFreq, 2.5e6f);
    EXPECT_FLOAT_EQ(b.m_fMinWaveLength, 0.0005f);
    EXPECT_FLOAT_EQ(b.m_fDuration, 2e-5f);
    EXPECT_EQ(b.m_nDispFreq, 5);
    EXPECT_EQ(b.m_nSaveFreq, 20);
    EXPECT_EQ(b.m_nInterfaceBright, 100);
    EXPECT_EQ(b.m_strDispType, "U");
    EXPECT_FLOAT_EQ(b.m_fDispScale, 0.25f);
    EXPECT_EQ(b.m_nPointPerCycle, 12);
    EXPECT_EQ(b.m_nInfiniteBCIndex, 63);
    EXPECT_FLOAT_EQ(b.m_fInfiniteFactor, 0.75f);
    EXPECT_EQ(b.m_nThreadTotal, 4);
    EXPECT_EQ(b.m_nCMax, 32768);
    EXPECT_EQ(b.m_nDumpFirst, 10);
    EXPECT_EQ(b.m_nDumpLast, 50);
    EXPECT_EQ(b.m_nDumpInterval, 5);
    EXPECT_EQ(b.m_strUserFile1, "pulse one.wtf");
    EXPECT_EQ(b.m_strUserFile2, "/data/two.wtf");
    EXPECT_EQ(b.m_strObjectFileName, "None");
    // The object was never saved: the load says so, and the model is open.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "The 3D object must be of WID format.");
}

TEST(ModelFileTest, WrittenTextFollowsTheFormat) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc d;
    FillModel(d);
    d.m_nDumpInterval = 0;
    d.m_strUserFile1 = "User1.wtf";
    d.m_strUserFile2 = "User2.wtf";
    d.m_strObjectFileName = "";
    const std::string path = dir.File("m.kvl");
    ASSERT_EQ(d.OnSaveDocument(path), 1);
    const std::vector<std::string> lines = Lines(ReadFileBytes(path));
    const std::vector<std::string> head = {
        "<<KelvaneModel>>",
        "<Version> 2.10",
        "<Header>",
        "Format 1",
        "Note: This is a Kelvane Plus generated file.  Please do not edit.",
        "<EndHeader>",
        "<Comment>",
        "First line",
        "Second line",
        "<EndComment>",
        "<Geometry>",
        "Format 1",
        "ObjectFileName None",
        "<EndGeometry>",
        "<MaterialProperties>",
        "~Steel plate",
        "3",
    };
    ASSERT_GE(lines.size(), head.size());
    for (std::size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << "line " << i;

    const std::vector<std::string> tail = {
        "<JobParameters>",
        "TimeStepScale 5.000000e-01",
        "MaxFreq 2.500000e+06",
        "MinWaveLength 5.000000e-04",
        "Duration 2.000000e-05",
        "DispFreq 5",
        "SaveFreq 20",
        "InterfaceBright 100",
        "DispType U",
        "DispScale 0.250000",
        "PointPerCycle 12",
        "InfiniteBCIndex 63",
        "InfiniteFactor 0.750000",
        "ThreadTotal 4",
        "CMax 32768",
        "<EndJobParameters>",
        "<<EndKelvaneModel>>",
    };
    ASSERT_GE(lines.size(), tail.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        EXPECT_EQ(lines[lines.size() - tail.size() + i], tail[i]);

    // Sections in order, each item after its '~' line and closed by ItemEnd.
    std::vector<std::string> order;
    int items = 0, itemEnds = 0;
    for (const std::string& l : lines) {
        if (l.size() > 2 && l[0] == '<' && l[1] != '<' && l.find("Section") == std::string::npos &&
            l.rfind("<End", 0) != 0 && l != "<Version> 2.10")
            order.push_back(l);
        if (!l.empty() && l[0] == '~') ++items;
        if (l == "ItemEnd") ++itemEnds;
    }
    EXPECT_EQ(order, (std::vector<std::string>{"<Header>", "<Comment>", "<Geometry>",
                                               "<MaterialProperties>", "<BoundaryConditions>",
                                               "<Sources>", "<Receivers>", "<JobParameters>"}));
    EXPECT_EQ(items, 4);
    EXPECT_EQ(itemEnds, 4);
}

// Written by hand from the format description, not by the program.
const char* const kHandWritten = R"(<<KelvaneModel>>
<Version> 2.10
<Header>
Format 1
Note: This is a Kelvane Plus generated file.  Please do not edit.
<EndHeader>
<Comment>
Water tank
<EndComment>
<Geometry>
Format 1
ObjectFileName None
<EndGeometry>
<MaterialProperties>
~Water
3
1.000000e+03
2.200000e+09
0.000000e+00
0.000000e+00
0.000000e+00
1
0
0
0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 
0 0 0 0 0 0 0 0 0 
0
0 0 0 0 0 0 0 0 0 
ItemEnd
<EndMaterialProperties>
<BoundaryConditions>
~Bottom
1
0.000000e+00
0.000000e+00
0.000000e+00
1.000000e-03
0.000000e+00
0.000000e+00
1.000000e-03
1.000000e-03
0.000000e+00
0.000000e+00
1.000000e-03
0.000000e+00
1.000000e+00
1.000000e+00
0.000000e+00
1
0
0
None
None
None
None
ItemEnd
<EndBoundaryConditions>
<Sources>
<EndSources>
<Receivers>
~Hydrophone
2
hydro.txt
5.000000e-04
5.000000e-04
1.000000e-03
2.000000e-04
0.000000e+00
0.000000e+00
1.000000e+00
1.000000e+00
0.000000e+00
0.000000e+00
1
0
0
Uniform
Uniform
0.000000e+00
0.000000e+00
0.000000e+00
1.000000e+00
0.000000e+00
1.000000e-05
0.000000e+00
0
0
0
0
0
0
1
0
0.000000e+00 0.000000 0.000000 0.000000 0.000000 0.000000 0.000000
0
0.000000e+00
1.000000e-03
3.000000e+01
0
64
None
ItemEnd
<EndReceivers>
<JobParameters>
MaxFreq 2.0e6
duration 4.0e-6
UnknownKey 17
PointPerCycle 8
InfiniteBCIndex 16
DumpDisplacement 3 9 2
<EndJobParameters>
<<EndKelvaneModel>>
)";

TEST(ModelFileTest, ReadsAHandWrittenFile) {
    TempDir dir;
    FakeUi ui;
    const std::string path = dir.File("tank.kvl");
    WriteFileBytes(path, kHandWritten);
    CDornoDoc d;
    ASSERT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
    EXPECT_EQ(d.m_strComment, "Water tank");
    ASSERT_EQ(d.m_Materials.Count(), 1);
    const CMaterialProperty& w = d.m_Materials[0];
    EXPECT_EQ(w.m_strName, "Water");
    EXPECT_FLOAT_EQ(w.m_fDensity, 1000);
    EXPECT_FLOAT_EQ(w.m_fLambda, 2.2e9f);
    EXPECT_EQ(w.m_nGrayLevel, 1);
    ASSERT_EQ(d.m_BoundaryConditions.Count(), 1);
    const CBoundaryCondition& bc = d.m_BoundaryConditions[0];
    EXPECT_EQ(bc.m_strName, "Bottom");
    EXPECT_FLOAT_EQ(bc.m_fCorners[2][1], 0.001f);
    EXPECT_EQ(bc.m_nOrientation, 3);
    EXPECT_EQ(bc.m_strLTimeFunction, "None");
    EXPECT_EQ(d.m_Sources.Count(), 0);
    ASSERT_EQ(d.m_Receivers.Count(), 1);
    const CReceiver& r = d.m_Receivers[0];
    EXPECT_EQ(r.m_strName, "Hydrophone");
    EXPECT_EQ(r.m_strOutputFile, "hydro.txt");
    EXPECT_FLOAT_EQ(r.m_fRadius, 2e-4f);
    EXPECT_FLOAT_EQ(d.m_fMaxFreq, 2e6f);
    EXPECT_FLOAT_EQ(d.m_fDuration, 4e-6f); // keys in any case
    EXPECT_EQ(d.m_nPointPerCycle, 8);      // the unknown key and its number are skipped
    EXPECT_EQ(d.m_nInfiniteBCIndex, 16);
    EXPECT_EQ(d.m_nDumpFirst, 3);
    EXPECT_EQ(d.m_nDumpLast, 9);
    EXPECT_EQ(d.m_nDumpInterval, 2);
    EXPECT_FLOAT_EQ(d.m_fTimeStepScale, 1.0f); // reset, not in the file
    EXPECT_FLOAT_EQ(d.m_fFileVersion, 2.1f);

    // The same file with CRLF line ends reads the same.
    std::string crlf;
    for (const char* p = kHandWritten; *p; ++p) {
        if (*p == '\n') crlf += '\r';
        crlf += *p;
    }
    WriteFileBytes(path, crlf);
    CDornoDoc e;
    ASSERT_EQ(e.ReadModelFile(path), 1) << e.m_strMessage;
    EXPECT_EQ(e.m_strComment, "Water tank");
    ASSERT_EQ(e.m_Receivers.Count(), 1);
    EXPECT_EQ(e.m_Receivers[0].m_strOutputFile, "hydro.txt");
    EXPECT_EQ(TextOf(e.m_Receivers[0]), TextOf(d.m_Receivers[0]));
    EXPECT_EQ(TextOf(e.m_Materials[0]), TextOf(d.m_Materials[0]));
    EXPECT_EQ(TextOf(e.m_BoundaryConditions[0]), TextOf(d.m_BoundaryConditions[0]));
    EXPECT_EQ(e.m_nDumpInterval, 2);
}

std::string Model(const std::string& version, const std::string& materials,
                  const std::string& jobs = "") {
    return "<<KelvaneModel>>\n" + version + "<MaterialProperties>\n" + materials +
           "<EndMaterialProperties>\n<JobParameters>\n" + jobs +
           "<EndJobParameters>\n<<EndKelvaneModel>>\n";
}

const char* const kMaterialBody1 = "1\n1000\n2e9\n1e9\n0\n0\n3\n0\n";

TEST(ModelFileTest, VersionRulesForItemStarts) {
    TempDir dir;
    FakeUi ui;
    const std::string path = dir.File("v.kvl");
    struct Case {
        std::string text;
        int materials;
        std::string firstName;
    };
    const Case cases[] = {
        // Version 1.0: every non-empty line in a section starts an item.
        {Model("<Version> 1.0\n", std::string("Bone\n") + kMaterialBody1), 1, "Bone"},
        // Version 2.1: a plain line is ignored; '~' and 0xFD start items.
        {Model("<Version> 2.10\n", std::string("Bone\n") + kMaterialBody1 + "ItemEnd\n"), 0, ""},
        {Model("<Version> 2.10\n", std::string("\xFD") + "Marrow\n" + kMaterialBody1 + "ItemEnd\n"),
         1, "Marrow"},
        {Model("<Version> 1.1\n", std::string("~Water\xFEsample\n") + kMaterialBody1), 1,
         "Water sample"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(path, c.text);
        CDornoDoc d;
        ASSERT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
        ASSERT_EQ(d.m_Materials.Count(), c.materials) << c.text;
        if (c.materials) {
            EXPECT_EQ(d.m_Materials[0].m_strName, c.firstName);
            EXPECT_EQ(d.m_Materials[0].m_nGrayLevel, 3);
        }
    }
}

TEST(ModelFileTest, TagsAndNewerVersions) {
    TempDir dir;
    const std::string path = dir.File("t.kvl");
    {
        FakeUi ui;
        WriteFileBytes(path, "<<kelvanemodel>>\n<VERSION> 2.1\n<<endkelvanemodel>>\n");
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
    }
    {
        FakeUi ui;
        WriteFileBytes(path, "<<KelvanePlusModel>>\n<<EndKelvaneModel>>\n");
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(path), 0);
        EXPECT_EQ(d.m_strMessage,
                  "'" + path + "' is a Kelvane Plus model and can't be opened by Kelvane.");
        WriteFileBytes(path, "BM\x01\x02 not a model\n");
        EXPECT_EQ(d.ReadModelFile(path), 0);
        EXPECT_EQ(d.m_strMessage,
                  "File '" + path +
                      "' is not a Kelvane model. To load a 3D object file, please use 'Load "
                      "Geometry' command under Wave -> Geometry menu.");
    }
    {
        FakeUi ui;
        ui.answers = {7};
        WriteFileBytes(
            path, Model("<Version> 3.0\n", std::string("~A\n") + kMaterialBody1 + "ItemEnd\n"));
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(path), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text,
                  "The file was created by a newer version of this program. It may not be "
                  "loaded correctly. Do you want to load the file anyway?");
        EXPECT_EQ(ui.messages[0].type & platform::MsgButtonMask, unsigned(platform::MsgYesNo));
        ui.answers = {6};
        EXPECT_EQ(d.ReadModelFile(path), 1);
        EXPECT_FLOAT_EQ(d.m_fFileVersion, 3.0f);
    }
    {
        FakeUi ui;
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(dir.File("missing.kvl")), 0);
        EXPECT_EQ(d.m_strMessage, "");
        EXPECT_EQ(d.OnOpenDocument(dir.File("missing.kvl")), 0);
    }
}

TEST(ModelFileTest, ItemsBeyondCapacityAreDropped) {
    TempDir dir;
    FakeUi ui;
    std::string bcs = "<<KelvaneModel>>\n<Version> 2.10\n<BoundaryConditions>\n";
    for (int i = 0; i < 40; ++i)
        bcs += "~BC" + std::to_string(i) +
               "\n1\n0\n0\n0\n1\n0\n0\n1\n1\n0\n0\n1\n0\n1\n1\n0\n1\n0\n0\nNone\nNone\nNone\nNone\n"
               "ItemEnd\n";
    bcs += "<EndBoundaryConditions>\n<<EndKelvaneModel>>\n";
    const std::string path = dir.File("many.kvl");
    WriteFileBytes(path, bcs);
    CDornoDoc d;
    ASSERT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
    EXPECT_EQ(d.m_BoundaryConditions.Count(), 32);
    EXPECT_EQ(d.m_BoundaryConditions[31].m_strName, "BC31");
}

TEST(ModelFileTest, JobParametersResetAndKept) {
    TempDir dir;
    FakeUi ui;
    const std::string path = dir.File("j.kvl");
    CDornoDoc d;
    d.m_fInfiniteFactor = 0.5f;
    d.m_nCMax = 8192;
    d.m_nDumpFirst = 1;
    d.m_nDumpLast = 2;
    d.m_nDumpInterval = 1;
    d.m_nThreadTotal = 6;
    d.m_strComment = "kept without a comment section";
    WriteFileBytes(path, Model("", ""));
    ASSERT_EQ(d.ReadModelFile(path), 1);
    EXPECT_FLOAT_EQ(d.m_fInfiniteFactor, 0.5f); // not reset
    EXPECT_EQ(d.m_nCMax, 8192);                 // not reset
    EXPECT_EQ(d.m_nThreadTotal, 1);             // reset
    // A model without a dump range does not inherit the previous one.
    EXPECT_EQ(d.m_nDumpInterval, 0);
    EXPECT_EQ(d.m_nDumpLast, 0);
    EXPECT_EQ(d.m_strComment, "kept without a comment section");

    // CMax is floored as the job-parameter setter floors it.
    struct Case {
        const char* line;
        int cmax;
    };
    const Case cases[] = {
        {"CMax 10\n", 1024}, {"CMax -5\n", 1024}, {"CMax 40000\n", 39936}, {"CMax 16384\n", 16384}};
    for (const Case& c : cases) {
        WriteFileBytes(path, Model("", "", c.line));
        ASSERT_EQ(d.ReadModelFile(path), 1);
        EXPECT_EQ(d.m_nCMax, c.cmax) << c.line;
    }
}

// A number in a model file is one whole token: one that is not refuses the
// file with the keyword (or the item) and the value; scanf would take the
// digits it starts with.
TEST(ModelFileTest, ValuesThatAreNotWhollyNumbersRefuseTheFile) {
    TempDir dir;
    FakeUi ui;
    const std::string path = dir.File("n.kvl");
    const std::string opened = " The model file " + path + " cannot be opened.";
    const std::string material = std::string("~Bone\n") + kMaterialBody1 + "ItemEnd\n";
    struct Case {
        const char* what;
        std::string text;
        std::string message; // empty: the file is read
    };
    const Case cases[] = {
        {"a byte changed in Duration",
         Model("", "",
               "Duration 3.000000e-\xCD"
               "7\n"),
         "The value '3.000000e-\\xCD7' of Duration is not a number."},
        {"letters after a whole number", Model("", "", "DispFreq 12x\n"),
         "The value '12x' of DispFreq is not a number."},
        {"a fraction for a whole number", Model("", "", "CMax 2048.5\n"),
         "The value '2048.5' of CMax is not a number."},
        {"the third of three", Model("", "", "DumpDisplacement 1 5 z\n"),
         "The value 'z' of DumpDisplacement is not a number."},
        {"beyond the int range", Model("", "", "ThreadTotal 99999999999\n"),
         "The value '99999999999' of ThreadTotal is out of range."},
        {"beyond the float range", Model("", "", "InfiniteFactor 1e40\n"),
         "The value '1e40' of InfiniteFactor is out of range."},
        {"a missing value", Model("", "", "MaxFreq\n"),
         "The value '<EndJobParameters>' of MaxFreq is not a number."},
        {"the version", Model("<Version> 2.1a\n", ""),
         "The value '2.1a' of <Version> is not a number."},
        {"the geometry's format", "<<KelvaneModel>>\n<Geometry>\nFormat one\n<EndGeometry>\n",
         "The value 'one' of Format is not a number."},
        {"a material's density",
         Model("<Version> 2.10\n", "~Bone\n1\n1000kg\n2e9\n1e9\n0\n0\n3\n0\nItemEnd\n"),
         "The value '1000kg' of material 'Bone' is not a number."},
        // Still read: underflow to the nearest float, signs, and a record
        // whose end line comes before its last fields.
        {"numbers as scanf reads them",
         Model("<Version> 2.10\n", material, "Duration +2.5e-6\nMaxFreq 1e-50\nDispFreq -3\n"), ""},
        {"a record ended early", Model("<Version> 2.10\n", "~Bone\n1\n1000\nItemEnd\n"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(path, c.text);
        CDornoDoc d;
        const int read = d.ReadModelFile(path);
        if (c.message.empty()) {
            EXPECT_EQ(read, 1) << d.m_strMessage;
        } else {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(d.m_strMessage, c.message + opened);
        }
    }
    CDornoDoc d;
    WriteFileBytes(path, Model("<Version> 2.10\n", "~Bone\n1\n1000\nItemEnd\n",
                               "Duration +2.5e-6\nDispFreq -3\n"));
    ASSERT_EQ(d.ReadModelFile(path), 1);
    EXPECT_EQ(d.m_fDuration, 2.5e-6f);
    EXPECT_EQ(d.m_nDispFreq, -3);
    ASSERT_EQ(d.m_Materials.Count(), 1);
    EXPECT_EQ(d.m_Materials[0].m_fDensity, 1000.0f);
    EXPECT_EQ(d.m_Materials[0].m_nGrayLevel, CMaterialProperty().m_nGrayLevel);
}

// A misspelled section keyword: the file is read on as the rules say (its
// section is passed over), and one warning names every unknown keyword and
// the file.
TEST(ModelFileTest, UnknownKeywordsAreReadOverWithOneWarning) {
    TempDir dir;
    const std::string path = dir.File("k.kvl");
    struct Case {
        const char* what;
        std::string text;
        std::string warning; // empty: none
    };
    const Case cases[] = {
        {"a misspelled section",
         "<<KelvaneModel>>\n<JobParameter>\nDuration "
         "5e-6\n<EndJobParameters>\n<<EndKelvaneModel>>\n",
         "Unknown keyword '<JobParameter>' in " + path +
             ": the text up to the next known keyword is ignored."},
        {"two of them",
         "<<KelvaneModel>>\n<Sourcs>\n<JobParameter>\nDuration 5e-6\n<<EndKelvaneModel>>\n",
         "Unknown keywords '<Sourcs>', '<JobParameter>' in " + path +
             ": the text up to the next known keyword is ignored."},
        {"known keywords out of place and plain words",
         "<<KelvaneModel>>\n<EndSources>\n<ENDHEADER>\nstray <\n<<EndKelvaneModel>>\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeUi ui;
        WriteFileBytes(path, c.text);
        CDornoDoc d;
        ASSERT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
        EXPECT_EQ(d.m_fDuration, 1.0e-5f); // the section was not read
        std::vector<std::string> warnings;
        for (const auto& m : ui.messages)
            if (m.text.rfind("Unknown keyword", 0) == 0) warnings.push_back(m.text);
        if (c.warning.empty()) {
            EXPECT_TRUE(warnings.empty());
        } else {
            ASSERT_EQ(warnings.size(), 1u);
            EXPECT_EQ(warnings[0], c.warning);
        }
    }
}

TEST(ModelFileTest, CommentsKeepEveryLine) {
    TempDir dir;
    FakeUi ui;
    const std::string path = dir.File("c.kvl");
    const std::string comments[] = {
        "one\r\ntwo",
        "before\r\n<EndComment>\r\n<Receivers>\r\nafter",
        "  <endcomment>  \r\nindented",
        "",
    };
    for (const std::string& c : comments) {
        CDornoDoc a;
        a.m_strComment = c;
        ASSERT_EQ(a.OnSaveDocument(path), 1);
        CDornoDoc b;
        ASSERT_EQ(b.ReadModelFile(path), 1) << b.m_strMessage;
        EXPECT_EQ(b.m_strComment, c);
        EXPECT_EQ(b.m_Receivers.Count(), 0);
    }
}

TEST(ModelFileTest, MissingEndKeywordsAreReported) {
    TempDir dir;
    const std::string path = dir.File("e.kvl");
    {
        // A section that ends at the next section's keyword: said, and the
        // next section is still read.
        FakeUi ui;
        WriteFileBytes(path, "<<KelvaneModel>>\n<Version> 2.10\n<MaterialProperties>\n"
                             "<Receivers>\n~R\n2\nNone\n0\n0\n0\n1\n0\n0\n1\n1\n0\n0\n1\n0\n0\n"
                             "Uniform\nUniform\n0\n0\n0\n1\n0\n1e-5\n0\n0\n0\n0\n0\n0\n1\n0\n"
                             "0\n0 0 0 0 0 0 0\n0\n0\n0.001\n30\n0\n64\nNone\nItemEnd\n"
                             "<EndReceivers>\n<<EndKelvaneModel>>\n");
        CDornoDoc d;
        ASSERT_EQ(d.ReadModelFile(path), 1) << d.m_strMessage;
        EXPECT_EQ(d.m_Receivers.Count(), 1);
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages[0].text, "No keyword <EndMaterialProperties> in " + path);
    }
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"<<KelvaneModel>>\n<Header>\nFormat 1\n", "No keyword <EndHeader> in " + path},
        {"<<KelvaneModel>>\n<Comment>\nabc\n", "No keyword <EndComment> in " + path},
        {"<<KelvaneModel>>\n<Geometry>\nFormat 1\n", "No keyword <EndGeometry> in " + path},
        {"<<KelvaneModel>>\n<Sources>\n", "No keyword <EndSources> in " + path},
        {"<<KelvaneModel>>\n<JobParameters>\nMaxFreq 1\n",
         "No keyword <EndJobParameters> in " + path},
        {"<<KelvaneModel>>\n<Version> 2.10\n", "No keyword <<EndKelvaneModel>> in " + path},
    };
    for (const Case& c : cases) {
        FakeUi ui;
        WriteFileBytes(path, c.text);
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(path), 0);
        EXPECT_EQ(d.m_strMessage, c.message);
    }
    {
        // A record cut short ends the read with a message, never a hang.
        FakeUi ui;
        WriteFileBytes(path,
                       "<<KelvaneModel>>\n<Version> 2.10\n<MaterialProperties>\n~Cut\n3\n1000\n");
        CDornoDoc d;
        EXPECT_EQ(d.ReadModelFile(path), 0);
        EXPECT_NE(d.m_strMessage.find("No keyword <EndMaterialProperties> in " + path),
                  std::string::npos)
            << d.m_strMessage;
    }
}

TEST(ModelFileTest, LoadsTheObjectNamedInTheModel) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc a;
    a.m_nx = 4;
    a.m_ny = 3;
    a.m_nz = 2;
    a.m_pObject = Alloc3DByteArray(4, 3, 2);
    a.m_pObject[1][2][3] = 9;
    ASSERT_EQ(a.SaveObjectAs(dir.File("body one.wid")), 1);
    ASSERT_EQ(a.OnSaveDocument(dir.File("m.kvl")), 1);

    CDornoDoc b;
    ASSERT_EQ(b.ReadModelFile(dir.File("m.kvl")), 1);
    EXPECT_EQ(b.m_strObjectFileName, dir.File("body one.wid"));
    ASSERT_NE(b.m_pObject, nullptr);
    EXPECT_EQ(b.m_nx, 4);
    EXPECT_EQ(b.m_pObject[1][2][3], 9);

    // A missing object file: the load's message, and a usable model.
    std::remove(dir.File("body one.wid").c_str());
    ui.messages.clear();
    CDornoDoc c;
    ASSERT_EQ(c.ReadModelFile(dir.File("m.kvl")), 1);
    EXPECT_EQ(c.m_pObject, nullptr);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text.rfind("Unable to open file " + dir.File("body one.wid"), 0), 0u)
        << ui.messages[0].text;
    EXPECT_EQ(ui.messages[0].type & platform::MsgIconMask, unsigned(platform::MsgIconExclamation));
}

TEST(ModelFileTest, SavingAskedForTheObjectFirstAndFailuresAreReported) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc d;
    d.m_nx = d.m_ny = d.m_nz = 2;
    d.m_pObject = Alloc3DByteArray(2, 2, 2);
    d.m_bObjectModified = 1;
    // Never saved: the file chooser is offered; cancelling still writes the model.
    ASSERT_EQ(d.OnSaveDocument(dir.File("a.kvl")), 1);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].defaultExt, "wid");
    EXPECT_TRUE(ui.fileRequests[0].save);
    EXPECT_NE(ReadFileBytes(dir.File("a.kvl")).find("ObjectFileName None\n"), std::string::npos);

    // Choosing a file saves the object under it.
    ui.chosenFiles = {dir.File("obj.wid")};
    ASSERT_EQ(d.OnSaveDocument(dir.File("a.kvl")), 1);
    EXPECT_EQ(d.m_bObjectModified, 0);
    EXPECT_NE(ReadFileBytes(dir.File("a.kvl")).find("ObjectFileName " + dir.File("obj.wid")),
              std::string::npos);

    // A failed write is a failure, keeps the modified flag and the old file.
    const std::string good = ReadFileBytes(dir.File("a.kvl"));
    d.SetModifiedFlag();
    EXPECT_EQ(d.OnSaveDocument(dir.File("no such folder/a.kvl")), 0);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.OnSaveDocument("/dev/full"), 0);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(ReadFileBytes(dir.File("a.kvl")), good);
}

} // namespace

namespace {

TEST(UserWaveformsInUse, ItemsNamingAUserWaveformLoadIt) {
    TempDir dir;
    FakeUi ui;
    CDornoDoc d;
    WriteFileBytes(dir.File("one.wtf"), "<<TimeFunction>>\n# ramp\n3\n0\n0.5\n1\n");
    d.m_strUserFile1 = dir.File("one.wtf");
    d.m_strUserFile2 = dir.File("missing.wtf");
    CBoundaryCondition bc;
    bc.m_strName = "hold";
    bc.m_strLTimeFunction = "Sine Pulse,2,1e6,1";
    bc.m_strSTimeFunction = "Sine Pulse";
    d.AddBoundaryCondition(bc);
    CSource s;
    s.m_strName = "src";
    s.m_strLTimeFunction = "User1";
    d.AddSource(s);
    EXPECT_EQ(d.LoadUserTimeFunctionsInUse(), 1);
    EXPECT_EQ(d.m_User1.m_nCount, 3);
    EXPECT_TRUE(ui.messages.empty());

    // A second source names User2, whose file is missing: the first failure ends it.
    s.m_strName = "src2";
    s.m_strLTimeFunction = "Sine Pulse";
    s.m_strSTimeFunction = "User2";
    d.AddSource(s);
    EXPECT_EQ(d.LoadUserTimeFunctionsInUse(), 0);
    EXPECT_EQ(ui.messages.size(), 1u);
}

} // namespace
