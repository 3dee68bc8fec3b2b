/*
 * Runs the document's model check on a small worked case and on variations of it, comparing the
 * grid, time step, wavelengths, Courant numbers and message text with values worked out by hand.
 * Most tests build the worked case, change a few fields, call CheckModel and then read the results
 * back from the same document's members, so changes must come before the call. A return of 1 means
 * the derived members are ready for use, and 0 means the model was refused, normally with the
 * reason in m_strMessage. The argument 1 turns on the checks that can raise a box of notes about
 * materials, which the fake UI records; 0 skips that box but still computes grid and time step.
 */
#include "support/ModelBuilders.h"

#include "model/DornoDoc.h"

#include "support/FakeUi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using test_models::AddMaterial;
using test_models::MakeObject;
using test_models::MakeWorkedCase;

namespace {

// Stands in for a real view and draws nothing. It keeps the update hints in order of arrival, so a
// test can check both which updates the document sent and their sequence.
class RecordingView : public platform::View {
public:
    char GetViewKind() const override { return 'm'; }
    void OnUpdate(platform::View*, char hint) override { hints.push_back(hint); }
    std::vector<char> hints;
};

// Rebuilds the success message from expected numbers. Spacing is in mm and times in microseconds,
// and one spacing serves all three axes, so it fits cubic cells only. With 10 cells of 0.1 mm the
// X line reads "X  = 10 or 1.0000(mm)". The double spaces after hx's neighbours X are part of the
// compared text.
std::string Summary(double hmm, double dtus, int i, int j, int k, int steps, double durationUs) {
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "hx = %.4f(mm)\nhy = %.4f(mm)\nhz = %.4f(mm)\ndt = %.4f(us)\nX  = %d or "
                  "%.4f(mm)\nY = %d or %.4f(mm)\nZ = %d or %.4f(mm)\nTotal Step = %d (%.4fus)\n",
                  hmm, hmm, hmm, dtus, i, i * hmm, j, j * hmm, k, k * hmm, steps, durationUs);
    return buf;
}

} // namespace

TEST(ModelCheck, WorkedCaseGivesGridTimeStepAndSummary) {
    testing_support::FakeUi ui;
    CDornoDoc doc;
    MakeWorkedCase(doc);

    // ASSERT stops the test here on refusal, since the members read below would then mean nothing;
    // the streamed message shows the reason.
    ASSERT_EQ(doc.CheckModel(1), 1) << doc.m_strMessage;

    // vL = sqrt((lambda + 2 mu) / rho) = 2000 m/s, vS = sqrt(mu / rho) = 1000 m/s.
    // The formula's step, h / sqrt(vL^2 + vS^2) x 0.95, is above what the
    // update allows; the check lowers it to 0.95 of the stable limit, which
    // for lambda = 2 mu is h / (vL sqrt 2).
    const double h = 1e-4;
    const double formulaDt = h / std::sqrt(2000.0 * 2000.0 + 1000.0 * 1000.0) * 0.95;
    // The stored step is taken as the base for the later expectations, so they test consistency
    // with it, while the two checks below pin its value: 0.95 x 1e-4 / 2828.4 = 3.36e-8 s, against
    // 4.25e-8 s from the formula.
    const double dt = doc.m_dt;
    EXPECT_NEAR(dt, 0.95 * h / (2000.0 * std::sqrt(2.0)), 1e-3 * dt);
    EXPECT_LT(dt, formulaDt);
    // Adding 0.5 before the cast rounds to the nearest step: 1e-5 s / 3.36e-8 s = 297.7, which
    // becomes 298. Plain truncation would give 297.
    const int steps = static_cast<int>(1e-5 / dt + 0.5);
    EXPECT_EQ(steps, 298);
    EXPECT_FLOAT_EQ(doc.m_hx, 1e-4f);
    EXPECT_FLOAT_EQ(doc.m_hy, 1e-4f);
    EXPECT_FLOAT_EQ(doc.m_hz, 1e-4f);
    EXPECT_EQ(doc.m_nI, 10);
    EXPECT_EQ(doc.m_nJ, 10);
    EXPECT_EQ(doc.m_nK, 10);
    EXPECT_FLOAT_EQ(doc.GetVoxelsPerCell(), 1.0f);
    EXPECT_EQ(doc.m_nTotalSteps, steps);
    EXPECT_EQ(doc.m_strMessage, Summary(0.1, dt * 1e6, 10, 10, 10, steps, 10.0));
    // MaxFreq is 1 MHz by default.
    EXPECT_FLOAT_EQ(doc.m_fMinLWaveLength, 2e-3f);
    // Speed over frequency: 1000 m/s / 1 MHz = 1 mm for shear, half the 2 mm of the longitudinal
    // wave.
    EXPECT_FLOAT_EQ(doc.m_fMinSWaveLength, 1e-3f);
    // Courant number = dt x speed / h, the fraction of a cell a wave crosses in one step: about
    // 0.67 here for the longitudinal wave and 0.34 for shear.
    EXPECT_NEAR(doc.m_pCourantL[0], dt * 2000.0 / h, 1e-5);
    EXPECT_NEAR(doc.m_pCourantS[0], dt * 1000.0 / h, 1e-5);
    // Nothing to warn about: no message box.
    EXPECT_TRUE(ui.messages.empty());
}

// Below the stability limit the check's own formula decides the step:
// TimeStepScale x 0.95 x h / sqrt(vL^2 + vS^2), in 32-bit floats.
TEST(ModelCheck, ASmallTimeStepScaleGivesTheFormulasStep) {
    // Both scales must stay below about 0.79, the ratio of the stable step 3.36e-8 s to the
    // unscaled 4.25e-8 s. Above that the limit would take over and the formula would no longer be
    // what is tested. Scale 0.5 gives 2.12e-8 s.
    for (float scale : {0.5f, 0.25f}) {
        SCOPED_TRACE(scale);
        CDornoDoc doc;
        MakeWorkedCase(doc);
        doc.m_fTimeStepScale = scale;
        ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
        // vL = 2000 m/s and vS = 1000 m/s, h = 0.1 mm.
        const double formula =
            double(scale) * 0.95 * 1e-4 / std::sqrt(2000.0 * 2000.0 + 1000.0 * 1000.0);
        EXPECT_NEAR(doc.m_dt, formula, 1e-6 * formula);
        EXPECT_EQ(doc.LimitTimeStepForStability(doc.m_dt), doc.m_dt); // the limit does not apply
        EXPECT_EQ(doc.m_nTotalSteps, static_cast<int>(1e-5f / doc.m_dt + 0.5f));
    }
}

// Cells per axis = voxels x voxel size / spacing, with voxel size 25.4 mm / resolution. For y, 10
// voxels of 0.2 mm span 2 mm, or 20 cells of 0.1 mm; for z, 10 of 0.05 mm span 0.5 mm, or 5 cells.
TEST(ModelCheck, CellCountsFollowTheResolutionOfEachAxis) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    doc.m_fResY = 127.0f; // 0.2 mm voxels: half a cell each
    doc.m_fResZ = 508.0f; // 0.05 mm voxels: two per cell
    ASSERT_EQ(doc.ComputeGridSize(), 1);
    EXPECT_EQ(doc.m_nI, 10);
    EXPECT_EQ(doc.m_nJ, 20);
    EXPECT_EQ(doc.m_nK, 5);
    // Voxels per cell are 1 along x, 0.5 along y and 2 along z; the value expected is the smallest
    // of them.
    EXPECT_FLOAT_EQ(doc.GetVoxelsPerCell(), 0.5f);
}

TEST(ModelCheck, WavelengthsAndSpeedsOfTheMaterialsInUse) {
    struct Case {
        const char* what;
        std::function<void(CDornoDoc&)> setup;
        float minL; // expected wavelengths, m
        float minS;
        float dt; // expected time step, s (0: not checked)
    };
    // The formula's step for the worked case, where 5e6 = 2000^2 + 1000^2. Cases that keep these
    // as the highest speeds share it.
    const float workedDt = 1e-4f / std::sqrt(5e6f) * 0.95f;
    const Case cases[] = {
        {"MaxFreq 0: no wavelengths, still a grid and a time step",
         [](CDornoDoc& d) { d.m_fMaxFreq = 0; }, 0.0f, 0.0f, workedDt},
        {"a fluid only: no shear wavelength",
         [](CDornoDoc& d) {
             // Without mu the longitudinal speed is sqrt(lambda / rho), so lambda rises to 4e9 to
             // keep it at 2000 m/s and the 2 mm wavelength.
             d.m_Materials[0].m_fMu = 0;
             d.m_Materials[0].m_fLambda = 4e9f; // vL 2000 m/s
         },
         2e-3f, 0.0f, 1e-4f / 2000.0f * 0.95f},
        {"a fluid beside a solid: the solid's shear wavelength",
         [](CDornoDoc& d) {
             AddMaterial(d, "Water", 1, 1000.0f, 2.25e9f, 0.0f); // vL 1500 m/s
             // One voxel is enough to put the water in use. Its 1500 m/s then sets the shortest
             // longitudinal wavelength, while the faster solid still sets the time step.
             d.m_pObject[0][0][0] = 1;
         },
         1.5e-3f, 1e-3f, workedDt},
        {"a material not in use counts for nothing",
         [](CDornoDoc& d) { AddMaterial(d, "Slow", 2, 1000.0f, 1e6f, 1e6f); }, 2e-3f, 1e-3f,
         workedDt},
        {"orthotropic: averaged constants, not its own lambda and mu",
         [](CDornoDoc& d) {
             CMaterialProperty& m = d.m_Materials[0];
             // Lambda and mu of 1 would give speeds far below 1 m/s, so using them by mistake
             // would show in each expected value. Of the stiffness entries, 0, 3 and 5 form the
             // 4e9 mean and 6 to 8 the 1e9 mean.
             m.m_fLambda = 1.0f;
             m.m_fMu = 1.0f;
             m.m_nOrthotropic = 1;
             const float c[9] = {5e9f, 1e9f, 1e9f, 4e9f, 1e9f, 3e9f, 2e9f, 1e9f, 0.0f};
             for (int i = 0; i < 9; ++i) m.m_fStiffness[i] = c[i];
             // mu = (2 + 1 + 0) / 3 = 1e9, lambda = (5 + 4 + 3) / 3 - 2 = 2e9
         },
         2e-3f, 1e-3f, workedDt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDornoDoc doc;
        MakeWorkedCase(doc);
        c.setup(doc);
        ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
        EXPECT_NEAR(doc.m_fMinLWaveLength, c.minL, c.minL * 1e-5f);
        // The tolerance scales with the expected value, so an expected 0 must be matched exactly.
        EXPECT_NEAR(doc.m_fMinSWaveLength, c.minS, c.minS * 1e-5f);
        // The formula's step, lowered to the stable limit where it is above it.
        const float expectedDt = doc.LimitTimeStepForStability(c.dt);
        EXPECT_NEAR(doc.m_dt, expectedDt, expectedDt * 1e-5f);
        EXPECT_EQ(doc.m_nI, 10);
    }
}

// With mu = 0 the shear speed is 0 and dt x speed / h would be 0 too; the check stores dt / 1e10
// instead, small but nonzero.
TEST(ModelCheck, FluidGetsTheTinyShearCourantNumber) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    doc.m_Materials[0].m_fMu = 0;
    ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
    EXPECT_FLOAT_EQ(doc.m_pCourantS[0], doc.m_dt / 1e10f);
}

// Each case breaks one input of the worked case and expects a return of 0 with a particular
// message. The object is 1 mm long per axis, so a spacing of 100 mm leaves no cell, and one of
// 1e-21 m asks for 1e18 cells, beyond an int.
TEST(ModelCheck, RefusesModelsThatCannotRun) {
    const std::string hint = "Please check MinWaveLength and PointPerCycle in the job parameters.";
    struct Case {
        const char* what;
        std::function<void(CDornoDoc&)> setup;
        std::string message; // exact, or the start of the text when prefix is set
        bool prefix;
    };
    const Case cases[] = {
        {"no material", [](CDornoDoc& d) { d.m_Materials.m_nCount = 0; },
         "No material property is defined!", false},
        {"every voxel vacuum",
         [](CDornoDoc& d) {
             for (int z = 0; z < d.m_nz; ++z)
                 for (int y = 0; y < d.m_ny; ++y)
                     for (int x = 0; x < d.m_nx; ++x) d.m_pObject[z][y][x] = 255;
         },
         "Error: Every voxel of the object is vacuum (gray level 255): there is nothing to "
         "simulate.",
         false},
        {"MinWaveLength 0", [](CDornoDoc& d) { d.m_fMinWaveLength = 0; },
         "Error: The grid spacing MinWaveLength / PointPerCycle = 0(m) is not a positive number. " +
             hint,
         false},
        {"PointPerCycle 0", [](CDornoDoc& d) { d.m_nPointPerCycle = 0; },
         "Error: The grid spacing MinWaveLength / PointPerCycle = inf(m) is not a positive "
         "number. " +
             hint,
         false},
        {"PointPerCycle negative", [](CDornoDoc& d) { d.m_nPointPerCycle = -10; },
         "Error: The grid spacing MinWaveLength / PointPerCycle = -0.0001(m) is not a positive "
         "number. " +
             hint,
         false},
        {"a cell larger than the object", [](CDornoDoc& d) { d.m_fMinWaveLength = 1.0f; },
         "Error: The grid has no cell along x: the grid spacing 100.0000(mm) is too large for 10 "
         "voxels of 0.1000(mm). " +
             hint,
         false},
        {"more cells than an int counts", [](CDornoDoc& d) { d.m_fMinWaveLength = 1e-20f; },
         "Error: The grid has too many cells along x", true},
        {"all moduli 0",
         [](CDornoDoc& d) {
             d.m_Materials[0].m_fLambda = 0;
             d.m_Materials[0].m_fMu = 0;
         },
         "Error: The wave speeds of the materials in use are all 0: the time step can't be "
         "computed. Please check the elastic constants with 'Material Property' command under "
         "Wave menu.",
         false},
        {"density 0", [](CDornoDoc& d) { d.m_Materials[0].m_fDensity = 0; },
         "Error: Material 'Solid' (gray level 0) has no finite wave speed. Please check its "
         "density and elastic constants with 'Material Property' command under Wave menu.",
         false},
        {"density negative", [](CDornoDoc& d) { d.m_Materials[0].m_fDensity = -1000; },
         "Error: Material 'Solid' (gray level 0) has no finite wave speed.", true},
        {"TimeStepScale 0", [](CDornoDoc& d) { d.m_fTimeStepScale = 0; }, "Time increament = 0",
         false},
        {"TimeStepScale negative", [](CDornoDoc& d) { d.m_fTimeStepScale = -1; },
         "Time increament = 0", false},
        {"TimeStepScale infinite", [](CDornoDoc& d) { d.m_fTimeStepScale = INFINITY; },
         "Error: The time step is not a finite number (dt = inf). Please check TimeStepScale in "
         "the job parameters.",
         false},
        {"step count beyond an int", [](CDornoDoc& d) { d.m_fDuration = 1e6f; },
         "Error: The number of time steps Duration / dt = ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::FakeUi ui;
        CDornoDoc doc;
        // The worked case comes first, so that the setup's change is the only reason for refusal.
        MakeWorkedCase(doc);
        c.setup(doc);
        EXPECT_EQ(doc.CheckModel(1), 0);
        // Prefix cases end in text that the table leaves out, so only the start is compared.
        if (c.prefix)
            EXPECT_EQ(doc.m_strMessage.substr(0, c.message.size()), c.message);
        else
            EXPECT_EQ(doc.m_strMessage, c.message);
        // Even a refused model must not leave a negative cell count behind, whatever the spacing's
        // sign or size.
        EXPECT_GE(doc.m_nI, 0);
        EXPECT_GE(doc.m_nJ, 0);
        EXPECT_GE(doc.m_nK, 0);
    }
}

// With materials but no object the check still returns 0, but it writes no message of its own, so
// an earlier text survives.
TEST(ModelCheck, NoObjectLeavesTheMessageAlone) {
    CDornoDoc doc;
    AddMaterial(doc, "Solid", 0, 1000.0f, 2e9f, 1e9f);
    doc.m_strMessage = "earlier text";
    EXPECT_EQ(doc.CheckModel(1), 0);
    EXPECT_EQ(doc.m_strMessage, "earlier text");
}

TEST(ModelCheck, GrayLevelWithoutMaterialShowsWhereItLies) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    doc.m_nImageCols = 30;
    doc.m_nImageRows = 20;
    RecordingView view;
    doc.AddView(&view);
    // The array is indexed [z][y][x], while the message gives (x,y): this voxel is reported as
    // (3,4), and its slice 2 does not appear in the text.
    doc.m_pObject[2][4][3] = 7; // first offending voxel in z, y, x order
    doc.m_pObject[5][0][0] = 8;
    // Slice 1 is scanned before slice 2, yet this voxel is not reported: 255 is vacuum and needs
    // no material.
    doc.m_pObject[1][9][9] = 255;

    EXPECT_EQ(doc.CheckModel(1), 0);
    EXPECT_EQ(doc.m_strMessage,
              "Error: Gray level: 7 (3,4) has no material property! Please use 'Material "
              "Property' command under Wave menu to add materials, or use 'Replace Pixel Value' "
              "command under Wave menu to change gray level.");
    EXPECT_EQ(doc.m_strDisplayKind, "MaterialProperties");
    // Two updates in this order: first one with hint 0, then one with 'a'.
    EXPECT_EQ(view.hints, (std::vector<char>{0, 'a'}));
    EXPECT_EQ(doc.m_nDibWidth, 30);
    EXPECT_EQ(doc.m_nDibHeight, 20);
    // The view is declared after the document and so is destroyed before it; it must be
    // unregistered while it still exists.
    doc.RemoveView(&view);
}

// Two materials share gray level 0. If the twin counted, its speed of about 55 m/s would cut the
// wavelength from 2 mm to about 0.055 mm.
TEST(ModelCheck, TheFirstMaterialOfAGrayLevelIsTheOneInUse) {
    CDornoDoc doc;
    MakeWorkedCase(doc);
    AddMaterial(doc, "Slow twin", 0, 1000.0f, 1e6f, 1e6f);
    ASSERT_EQ(doc.CheckModel(0), 1) << doc.m_strMessage;
    EXPECT_FLOAT_EQ(doc.m_fMinLWaveLength, 2e-3f);
}

TEST(ModelCheck, IsotropicRunOfOrthotropicAndPiezoelectricMaterialsIsNoted) {
    testing_support::FakeUi ui;
    CDornoDoc doc;
    MakeWorkedCase(doc);
    doc.m_Materials[0].m_nOrthotropic = 1;
    // These constants average to lambda = 4e9 - 2e9 = 2e9 and mu = 1e9, the worked case's own
    // values, so the averaged material keeps the same wave speeds.
    const float c[9] = {4e9f, 0, 0, 4e9f, 0, 4e9f, 1e9f, 1e9f, 1e9f};
    for (int i = 0; i < 9; ++i) doc.m_Materials[0].m_fStiffness[i] = c[i];
    AddMaterial(doc, "Piezo", 1, 1000.0f, 2e9f, 1e9f).m_nPiezoelectric = 1;
    AddMaterial(doc, "Both", 2, 1000.0f, 2e9f, 1e9f).m_nPiezoelectric = 1;
    doc.m_Materials[2].m_nOrthotropic = 1;
    for (int i = 0; i < 9; ++i) doc.m_Materials[2].m_fStiffness[i] = c[i];
    // No voxel has gray level 3, so this material must not get a note.
    AddMaterial(doc, "Unused", 3, 1000.0f, 2e9f, 1e9f).m_nPiezoelectric = 1;
    doc.m_pObject[0][0][0] = 1;
    doc.m_pObject[0][0][1] = 1;
    doc.m_pObject[0][0][2] = 2;

    ASSERT_EQ(doc.CheckModel(1), 1) << doc.m_strMessage;
    // Three materials earn notes, but they arrive joined in a single box, in the order of the
    // material list.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Note: Material 'Solid' is run as isotropic with its averaged constants.\n"
              "Note: Material 'Piezo' is run as isotropic without its piezoelectric data.\n"
              "Note: Material 'Both' is run as isotropic with its averaged constants, without its "
              "piezoelectric data.\n");
    EXPECT_EQ(ui.messages[0].type, static_cast<unsigned>(platform::MsgIconInformation));
    // The summary replaces the notes in the message.
    EXPECT_EQ(doc.m_strMessage.substr(0, 5), "hx = ");

    // Without the item checks nothing is shown.
    ui.messages.clear();
    ASSERT_EQ(doc.CheckModel(0), 1);
    EXPECT_TRUE(ui.messages.empty());
}
