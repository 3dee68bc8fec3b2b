// The time function dialog with its preview, and the user files dialog, on
// the desktop: the boxes each signal type shows, the preview painted in red
// (on the dialog and onto an image compared with a reference picture), a
// user waveform's file and comment, and the user files chosen.
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/UserFilesForm.h"
#include "dialogs/qt/TimeFunctionPreview.h"
#include "platform/qt/QtCanvas.h"

#include "ItemDialogTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QScreen>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace {

using namespace dialogs;
using namespace dialog_test;
using namespace item_dialog_test;
using dialogs_qt::FormDialog;

// Ends with a slash, so the tests append bare file names.
const std::string kFixtures = KELVANE_FIXTURES "/wtf/";

// The limits leave room for blended edge pixels: (255, 0, 0) and (210, 70, 70) count as red, while
// white fails on its green and blue parts.
bool IsRed(QRgb c) {
    return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80;
}

// How many columns of the picture hold red, and the highest and lowest row
// that does.
struct RedSpan {
    // A top and bottom of -1 mean that no red was found; columns is 0 then.
    int columns = 0, top = -1, bottom = -1;
};
RedSpan RedOf(const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    RedSpan span;
    for (int x = 0; x < image.width(); ++x) {
        bool any = false;
        for (int y = 0; y < image.height(); ++y)
            if (IsRed(image.pixel(x, y))) {
                any = true;
                // Rows are counted downwards, so the highest red pixel has the smallest y. The -1
                // test lets the first hit set the value. Red at rows 10 and 40 of one column gives
                // columns 1, top 10, bottom 40.
                if (span.top < 0 || y < span.top) span.top = y;
                span.bottom = std::max(span.bottom, y);
            }
        // The flag adds 1 per column, however many red pixels the column holds.
        span.columns += any;
    }
    return span;
}

dialogs_qt::TimeFunctionPreview* PreviewOf(FormDialog& d) {
    return d.findChild<dialogs_qt::TimeFunctionPreview*>();
}

// The preview as the screen shows it (what the window last painted, not a
// fresh rendering).
QImage OnScreen(dialogs_qt::TimeFunctionPreview* preview) {
    // Lets the event loop deliver pending paint events first; without it the grab could show the
    // state before the last click.
    desktop_test::Spin(30);
    // grabWindow is given the id of the top-level window, so the preview's corner has to be
    // expressed in that window's coordinates.
    const QPoint at = preview->mapTo(preview->window(), QPoint(0, 0));
    return preview->window()
        ->screen()
        ->grabWindow(preview->window()->winId(), at.x(), at.y(), preview->width(),
                     preview->height())
        .toImage();
}

} // namespace

TEST_F(ItemDialogTest, TimeFunctionDialogShowsTheBoxesOfItsTypeAndPreviewsInRed) {
    // Three values follow the count: amplitude 2, frequency 2e+06 Hz and a width of 2.5e-07 s. The
    // dialog must show them as 2, 2 MHz and 0.25 us.
    std::string spec = "Sine Gaussian Pulse,3,2,2e+06,2.5e-07";
    float duration = 1.5e-6f;
    std::vector<int> mismatches;
    std::map<int, std::string> opened;
    std::map<int, bool> shown;
    RedSpan before, after, exposed;
    int previewHeight = 0;
    WhenDialogOf(151, [&](FormDialog& d) {
        mismatches = Mismatches(d);
        opened = ShownAll(d, {kTfName, kTfDurationLabel, kTfDuration, kTfLabel1, kTfLabel1 + 1,
                              kTfLabel1 + 2, kTfValue1, kTfValue1 + 1, kTfValue1 + 2});
        for (const int c :
             std::vector<int>{kTfValue1 + 3, kTfValue1 + 4, kTfChangeFile, kTfComment, kTfFileText})
            shown[c] = Visible(d, c);
        // A form without the button and one with a hidden button are both accepted; the result
        // joins the map whose entries must come out false.
        QAbstractButton* cancel = ButtonOf(&d, QStringLiteral("Cancel"));
        shown[ButtonCancel] = cancel && cancel->isVisibleTo(&d);
        dialogs_qt::TimeFunctionPreview* preview = PreviewOf(d);
        ASSERT_NE(preview, nullptr);
        previewHeight = preview->height();
        before = RedOf(OnScreen(preview));
        Type(d, kTfValue1, "0.5");
        // The typed amplitude reaches the drawing with this click, so the red seen afterwards
        // belongs to 0.5, not to 2.
        Click(&d, QStringLiteral("&Preview"));
        after = RedOf(OnScreen(preview));
        // Shown again, it paints the last preview, not a blank.
        d.hide();
        d.show();
        exposed = RedOf(OnScreen(preview));
        Click(&d, QStringLiteral("&OK"));
    });
    // spec and duration go in as the starting values and come back changed after OK, so the checks
    // below read the same variables.
    ASSERT_EQ(RunTimeFunctionDialog(doc, launcher, spec, duration), ButtonOk);
    const std::map<int, std::string> expected = {
        {kTfName, "Sine Gaussian Pulse"},
        {kTfDurationLabel, "Duration (us)"},
        {kTfDuration, "1.5"},
        {kTfLabel1, "Amplitude"},
        {kTfLabel1 + 1, "Freq. (MHz)"},
        {kTfLabel1 + 2, "a (us)"},
        {kTfValue1, "2"},
        {kTfValue1 + 1, "2"},
        {kTfValue1 + 2, "0.25"},
    };
    EXPECT_TRUE(mismatches.empty()) << "a control does not show its member";
    EXPECT_EQ(opened, expected);
    for (const auto& [control, visible] : shown) EXPECT_FALSE(visible) << control;
    EXPECT_EQ(before.columns, 0) << "nothing is drawn before a preview";
    EXPECT_GT(after.columns, 0);
    // Amplitude 0.5 on the scale of 1: the pulse swings over about half of
    // the height, above and below the middle.
    EXPECT_LT(after.top, previewHeight / 2 - previewHeight / 8);
    // With a preview 80 rows high, the curve must reach above row 40 - 10 = 30 and below row 40 +
    // 10 = 50, which a flat line in the middle would not.
    EXPECT_GT(after.bottom, previewHeight / 2 + previewHeight / 8);
    EXPECT_EQ(exposed.columns, after.columns);
    // Just the amplitude differs from the text passed in; the name, the count and the other values
    // are written back in the same form.
    EXPECT_EQ(spec, "Sine Gaussian Pulse,3,0.5,2e+06,2.5e-07");
    EXPECT_FLOAT_EQ(duration, 1.5e-6f);

    // Escape (there is no Cancel button) gives the time function text back unchanged.
    WhenDialogOf(151, [&](FormDialog& d) {
        // The run starts from the amplitude 0.5 stored before, so a 9 in the text afterwards would
        // mean that Escape had saved.
        Type(d, kTfValue1, "9");
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_EQ(RunTimeFunctionDialog(doc, launcher, spec, duration), ButtonCancel);
    EXPECT_EQ(spec, "Sine Gaussian Pulse,3,0.5,2e+06,2.5e-07");
}

TEST_F(ItemDialogTest, TimeFunctionDialogOfAUserWaveformShowsItsCommentAndChangesItsFile) {
    // The time function text names just "User1"; the path of its waveform belongs to the document,
    // which is why changing the file has to change this member.
    doc.m_strUserFile1 = kFixtures + "triangle.wtf";
    // Cleared so that IsModified at the end can only come from the file change made in the dialog.
    doc.SetModifiedFlag(false);
    std::string spec = "User1,1,1";
    float duration = 1e-6f;
    QStringList comment;
    QString commentTitle;
    bool changeShown = false;
    std::string fileText, fileTextAfter;
    RedSpan changed;
    WhenDialogOf(151, [&](FormDialog& d) {
        changeShown = Visible(d, kTfChangeFile) && Visible(d, kTfComment);
        fileText = Shown(W(d, kTfFileText));
        {
            MessageBoxAnswerer answer(QStringLiteral("OK"));
            Click(&d, QStringLiteral("&Comment"));
            // Copied out before the block ends and the answerer with it, ahead of the file chooser
            // that opens next.
            comment = answer.said;
            commentTitle = answer.titles.value(0);
        }
        // Set up before the click, which opens the chooser and does not return until it is
        // answered.
        AnswerNextFileDialog(QString::fromStdString(kFixtures + "step_down.wtf"));
        Click(&d, QStringLiteral("Change &File"));
        fileTextAfter = Shown(W(d, kTfFileText));
        // Preview is not pressed here: choosing a new file has to draw the curve by itself.
        changed = RedOf(OnScreen(PreviewOf(d)));
        Click(&d, QStringLiteral("&OK"));
    });
    RunTimeFunctionDialog(doc, launcher, spec, duration);
    EXPECT_TRUE(changeShown);
    EXPECT_EQ(fileText, kFixtures + "triangle.wtf");
    EXPECT_EQ(commentTitle, QStringLiteral("Kelvane"));
    EXPECT_TRUE(comment.value(0).contains(QStringLiteral("a triangle")))
        << comment.value(0).toStdString();
    EXPECT_EQ(fileTextAfter, kFixtures + "step_down.wtf");
    EXPECT_GT(changed.columns, 0) << "the new waveform is previewed";
    EXPECT_EQ(doc.m_strUserFile1, kFixtures + "step_down.wtf");
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ItemDialogTest, UserFilesDialogChoosesTheModelsWaveformFiles) {
    doc.m_strUserFile1 = "User1.wtf";
    doc.m_strUserFile2 = "User2.wtf";
    doc.SetModifiedFlag(false);
    const std::string chosen = kFixtures + "triangle.wtf";
    QStringList comment;
    std::string opened1, opened2, shown1;
    WhenDialogOf(161, [&](FormDialog& d) {
        opened1 = Shown(W(d, kUserPath1));
        opened2 = Shown(W(d, kUserPath2));
        AnswerNextFileDialog(QString::fromStdString(chosen));
        Click(&d, QStringLiteral("Select File &1"));
        // The new path has to appear as soon as the chooser closes, before OK.
        shown1 = Shown(W(d, kUserPath1));
        {
            MessageBoxAnswerer answer(QStringLiteral("OK"));
            // Asked between choosing the file and OK, when the dialog answers with a fixed notice
            // instead of the new file's own comment.
            ClickControl(d, kUserComment1);
            comment = answer.said;
        }
        Click(&d, QStringLiteral("OK"));
    });
    ASSERT_EQ(RunUserFilesDialog(doc, launcher), ButtonOk);
    EXPECT_EQ(opened1, "User1.wtf");
    EXPECT_EQ(opened2, "User2.wtf");
    EXPECT_EQ(shown1, chosen);
    EXPECT_EQ(comment.value(0), QStringLiteral("Comment has not been updated."));
    EXPECT_EQ(doc.m_strUserFile1, chosen);
    // Choosing the first file must leave the second path alone although OK stores the dialog.
    EXPECT_EQ(doc.m_strUserFile2, "User2.wtf");
    EXPECT_TRUE(doc.IsModified());
}

// The preview drawn onto an image matches the reference picture pixel for
// pixel, except inside the two scale labels, whose glyphs are the font's
// (they must hold dark pixels). KELVANE_UPDATE_GOLDEN=1 writes the reference
// anew.
TEST(TimeFunctionPreview, DrawsTheReferencePictureOntoAnImage) {
    CDornoDoc doc;
    // The amplitude of 2.5 leads to a scale of 3, hence the labels "3.00" and "-3.00" measured
    // below.
    TimeFunctionForm form(doc, "Sine Pulse,2,2.5,1e+06", 1e-6f);
    form.OnInit();
    // The form draws a curve once a preview has been accepted, so a refusal here would make the
    // comparison below meaningless.
    ASSERT_FALSE(form.Preview().refused);
    QImage image(120, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels; the fill makes each run start from the same picture.
    image.fill(Qt::black);
    QRect labels[2];
    {
        // The inner block ends the painter before the image is saved or read. The canvas is
        // declared after the painter it uses, so it is destroyed first.
        QPainter painter(&image);
        platform::QtCanvas canvas(painter);
        form.DrawPreview(canvas);
        platform::Font font;
        // Six points in pixels, rounded to the nearest: at 96 dots per inch 6 * 96 / 72 = 8, at
        // 120 it is 10. Size and font have to agree with the labels DrawPreview writes, or the
        // rectangles below would miss their glyphs.
        font.pixelSize = static_cast<int>(6.0 * canvas.DotsPerInchY() / 72.0 + 0.5);
        canvas.SetFont(font);
        const int bottom = image.height() - 2;
        const platform::Size top = canvas.TextExtent("3.00"), low = canvas.TextExtent("-3.00");
        labels[0] = QRect(10, 1, top.width, top.height);
        // For the 60-row image bottom is 58, so the lower label begins at row 46.
        labels[1] = QRect(10, bottom - 12, low.width, low.height);
    }
    const std::string path = KELVANE_SOURCE_DIR "/tests/desktop/golden/time_function_preview.png";
    if (std::getenv("KELVANE_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(path)));
    }
    // The file may load in another pixel format; in RGB32 both images give comparable values,
    // alpha included. A missing file yields a null image, which the size check below catches
    // before a pixel is read.
    const QImage reference =
        QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(reference.size(), image.size()) << path;
    int differing = 0, dark[2] = {0, 0};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            bool inLabel = false;
            for (int i = 0; i < 2; ++i)
                if (labels[i].contains(x, y)) {
                    inLabel = true;
                    // Adds 1 for each dark pixel. Glyph shapes depend on the installed font, so
                    // inside a label the test asks just that something was written.
                    dark[i] += qGray(c) < 96;
                }
            if (!inLabel && c != reference.pixel(x, y)) ++differing;
        }
    // Written on a mismatch alone, so that the picture named in the failure message can be set
    // beside the reference.
    if (differing) image.save(QStringLiteral(KELVANE_BUILD_DIR "/time_function_preview.png"));
    EXPECT_EQ(differing, 0) << "see " KELVANE_BUILD_DIR "/time_function_preview.png";
    EXPECT_GT(dark[0], 0) << "the label 3.00";
    EXPECT_GT(dark[1], 0) << "the label -3.00";
}
