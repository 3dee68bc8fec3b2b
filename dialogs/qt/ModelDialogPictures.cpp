/*
 * Opens the model dialogs one family at a time and walks each through a list of expected windows,
 * taking pictures on the way. Opening a dialog blocks until it is closed, so a Script has to be
 * running beforehand: its timer fires inside the dialog's own event loop, checks the window on top
 * against the next step, saves the picture and queues the press. When the opening call returns,
 * Done tells whether every expected window came up.
 */
#include "dialogs/qt/ModelDialogPictures.h"

#include "dialogs/BoundaryConditionForm.h"
#include "dialogs/CommentForm.h"
#include "dialogs/JobParametersForm.h"
#include "dialogs/MaterialPropertyForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <utility>
#include <vector>

namespace dialogs_qt {

namespace {

// One window of a script: the title it must have, the picture taken of it
// ("" for none) and the button then pressed ("" closes it as Escape does).
struct Step {
    QString title;
    QString picture;
    // Compared with the button's whole text, mnemonic mark included: "&Library" finds the button,
    // "Library" would not.
    QString press;
};

// Walks a script over the modal windows as they come up. Each press is made
// from the event loop, never from the timer's own handler, so that a button
// that opens a further dialog leaves the timer free to find it.
class Script {
public:
    // The steps are taken over, but `save` is kept by reference, so the function passed in must
    // outlive the Script.
    Script(std::vector<Step> steps, const std::function<void(QWidget*, const QString&)>& save)
        : m_steps(std::move(steps)), m_save(save) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(20);
    }
    // True once the last expected window has been met, even if its press is still queued.
    bool Done() const { return m_next == m_steps.size(); }

private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        // While a press is queued the same window is still on top; without m_pressing another tick
        // could take it for the next step, as steps in a row may share a title.
        if (m_pressing || !modal || !modal->isVisible()) return;
        // Done() is tested first so that m_steps is never read past its end.
        if (Done() || modal->windowTitle() != m_steps[m_next].title) {
            // A window the script does not know: closed, so that nothing waits.
            std::fprintf(stderr, "kelvane-screenshots: unexpected window '%s'\n",
                         modal->windowTitle().toLocal8Bit().constData());
            Press(modal, QString());
            return;
        }
        const Step& step = m_steps[m_next++];
        if (!step.picture.isEmpty()) m_save(modal, step.picture);
        Press(modal, step.press);
    }

    void Press(QWidget* modal, const QString& text) {
        m_pressing = true;
        QTimer::singleShot(0, modal, [this, modal, text] {
            // Cleared before the click, because click() on a button that opens a dialog returns
            // only when that dialog closes. Cleared afterwards, it would keep Poll from handling
            // the nested window, and both would wait forever.
            m_pressing = false;
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
                if (b->text() == text && b->isVisible()) {
                    b->click();
                    return;
                }
            // Reached when no visible button bears the text.
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        });
    }

    std::vector<Step> m_steps;
    const std::function<void(QWidget*, const QString&)>& m_save;
    std::size_t m_next = 0;
    bool m_pressing = false;
    // Declared last and so destroyed first: no tick can reach members already gone.
    QTimer m_timer;
};

} // namespace

bool PictureModelDialogs(CDornoDoc& doc,
                         const std::function<void(QWidget*, const QString&)>& save) {
    const QString job = QStringLiteral("Job Parameters");
    const QString bc = QStringLiteral("Boundary Condition");
    const QString material = QStringLiteral("Material Property");
    const QString library = QStringLiteral("Material Library");
    const QString comment = QStringLiteral("Comment");
    // In the first family, WaveLength is pressed in Job Parameters, OK in the Information window
    // that follows, and the third step meets Job Parameters again and closes it without a picture.
    const struct {
        std::vector<Step> steps;
        std::function<void()> open;
    } families[] = {
        {{{job, QStringLiteral("dialog-job-parameters"), QStringLiteral("&WaveLength")},
          {QStringLiteral("Information"), QStringLiteral("dialog-job-wavelength"),
           QStringLiteral("OK")},
          {job, QString(), QString()}},
         [&] { dialogs::RunJobParametersDialog(doc, dialogs::ProgramLauncher()); }},
        {{{comment, QStringLiteral("dialog-comment"), QString()}},
         [&] { dialogs::RunCommentDialog(doc, dialogs::ProgramLauncher()); }},
        {{{bc, QStringLiteral("dialog-boundary-condition-empty"), QStringLiteral("Add")},
          {bc, QStringLiteral("dialog-boundary-condition"), QStringLiteral("Advanced")},
          {QStringLiteral("Advanced Boundary Condition"),
           QStringLiteral("dialog-boundary-condition-advanced"), QString()},
          {bc, QString(), QStringLiteral("Infinite BC")},
          {QStringLiteral("Infinite Boundary Condition"),
           QStringLiteral("dialog-infinite-boundary-condition"), QString()},
          {bc, QString(), QString()}},
         [&] { dialogs::RunBoundaryConditionDialog(doc, dialogs::ProgramLauncher()); }},
        {{{material, QStringLiteral("dialog-material-property"), QStringLiteral("&Library")},
          {library, QStringLiteral("dialog-material-library"), QStringLiteral("&Modify")},
          {material, QStringLiteral("dialog-material-library-item"), QString()},
          {library, QString(), QString()},
          {material, QString(), QString()}},
         [&] { dialogs::RunMaterialPropertyDialog(doc, dialogs::ProgramLauncher()); }},
    };
    bool all = true;
    for (const auto& family : families) {
        Script script(family.steps, save);
        family.open();
        if (!script.Done()) {
            std::fprintf(stderr, "kelvane-screenshots: '%s' did not show all its windows\n",
                         family.steps.front().title.toLocal8Bit().constData());
            // A family that falls short makes the result false, but the remaining ones are still
            // run.
            all = false;
        }
    }
    return all;
}

} // namespace dialogs_qt
