/*
 * Implements the user-interface services with Qt widgets. Message boxes and file choosers are
 * modal: each call runs its dialog in a nested event loop and returns the user's choice. Status
 * panes, help and new views are passed to the functions in m_hooks, and an unset hook makes the
 * call do nothing or return false. The wait cursor is counted in m_waitDepth, and DialogScope
 * covers it with an arrow while a dialog is open.
 */
#include "platform/qt/QtUi.h"

#include "platform/DesktopServices.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

QString ButtonText(int answer) {
    switch (answer) {
    case AnswerOk:
        return QStringLiteral("OK");
    case AnswerCancel:
        return QStringLiteral("Cancel");
    case AnswerYes:
        return QStringLiteral("&Yes");
    default:
        return QStringLiteral("&No");
    }
}

// The role only affects how the button box arranges its buttons. The answer itself comes from each
// button's own click handler, so OK and Yes can share a role.
QDialogButtonBox::ButtonRole ButtonRole(int answer) {
    switch (answer) {
    case AnswerOk:
    case AnswerYes:
        return QDialogButtonBox::AcceptRole;
    case AnswerNo:
        return QDialogButtonBox::NoRole;
    default:
        return QDialogButtonBox::RejectRole;
    }
}

QStyle::StandardPixmap IconOf(unsigned type) {
    switch (type & MsgIconMask) {
    case MsgIconError:
        return QStyle::SP_MessageBoxCritical;
    case MsgIconQuestion:
        return QStyle::SP_MessageBoxQuestion;
    case MsgIconExclamation:
        return QStyle::SP_MessageBoxWarning;
    case MsgIconInformation:
        return QStyle::SP_MessageBoxInformation;
    default:
        // Stands for "no icon"; the dialog then leaves out the picture.
        return QStyle::SP_CustomBase;
    }
}

// A message box whose Help button (and F1) opens the box's help topic and
// leaves the box open.
class MessageDialog : public QDialog {
public:
    MessageDialog(QWidget* parent, const std::string& text, unsigned type, unsigned helpId,
                  QtUi& ui)
        : QDialog(parent), m_escape(MessageBoxEscapeAnswer(type)) {
        setWindowTitle(QStringLiteral("Kelvane"));
        setObjectName(QStringLiteral("KelvaneMessageBox"));
        auto* layout = new QVBoxLayout(this);
        auto* row = new QHBoxLayout;
        const QStyle::StandardPixmap icon = IconOf(type);
        if (icon != QStyle::SP_CustomBase) {
            auto* picture = new QLabel;
            picture->setPixmap(style()->standardIcon(icon).pixmap(32, 32));
            picture->setAlignment(Qt::AlignTop);
            row->addWidget(picture);
        }
        auto* label = new QLabel(QString::fromStdString(text));
        label->setObjectName(QStringLiteral("text"));
        label->setTextFormat(Qt::PlainText);
        // Long lines wrap; a text of short lines keeps its line breaks only
        // (a wrapping label lays out narrow and would break them again).
        std::size_t longest = 0, line = 0;
        // Finds the longest line, restarting at every line break: "ab\ncdef" gives 4. It counts
        // bytes, so a character that takes several bytes in UTF-8 counts more than once.
        for (char c : text) {
            line = c == '\n' ? 0 : line + 1;
            longest = std::max(longest, line);
        }
        label->setWordWrap(longest > 80);
        // A wrapped text keeps lines of about sixty characters, not the
        // narrow column a label would otherwise choose.
        if (label->wordWrap()) label->setMinimumWidth(label->fontMetrics().averageCharWidth() * 60);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(label, 1);
        layout->addLayout(row);
        auto* buttons = new QDialogButtonBox;
        bool first = true;
        for (int answer : MessageBoxAnswers(type)) {
            QPushButton* b = buttons->addButton(ButtonText(answer), ButtonRole(answer));
            b->setProperty("answer", answer);
            // The first answer in the list is the one that Enter chooses.
            if (first) b->setDefault(true);
            first = false;
            // done() ends exec() with the answer as its result, which is how the choice reaches
            // QtUi::MessageBox.
            connect(b, &QPushButton::clicked, this, [this, answer] { done(answer); });
        }
        if (helpId != 0) {
            QPushButton* help =
                buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
            // Dialog buttons are auto-default in Qt; without this, Enter on a focused Help button
            // would open the help instead of choosing the default answer.
            help->setAutoDefault(false);
            // Each press opens this box's own topic, whatever happened since.
            auto showHelp = [&ui, helpId] { ui.ShowHelp(helpId); };
            connect(help, &QPushButton::clicked, this, showHelp);
            auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
            connect(f1, &QShortcut::activated, this, showHelp);
        }
        layout->addWidget(buttons);
    }

    // Qt calls this for Escape and for the window's close button. With an escape answer of 0
    // nothing happens and the box stays open, so the user has to press one of its buttons.
    void reject() override {
        if (m_escape != 0) done(m_escape);
    }

private:
    int m_escape;
};

} // namespace

// Null when the installed interface is of another kind, such as the console one, so callers must
// check the result.
QtUi* CurrentQtUi() {
    return dynamic_cast<QtUi*>(&Ui());
}

// An open modal dialog comes first: a new dialog belongs above it, not above the main window that
// it blocks. Next comes the window named by the hook, then the active window, which may be null.
QWidget* QtUi::DialogParent() const {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (m_hooks.dialogParent)
        if (QWidget* w = m_hooks.dialogParent()) return w;
    return QApplication::activeWindow();
}

// Pushes an arrow onto Qt's stack of override cursors if a wait cursor is showing. m_lifted
// remembers this, so the destructor pops only what was pushed here, whatever m_waitDepth is by
// then.
QtUi::DialogScope::DialogScope(QtUi& ui) : m_ui(ui), m_lifted(ui.m_waitDepth > 0) {
    if (m_lifted) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

QtUi::DialogScope::~DialogScope() {
    if (m_lifted) QGuiApplication::restoreOverrideCursor();
}

int QtUi::MessageBox(const std::string& text, unsigned type, unsigned helpId,
                     const std::string& title) {
    DialogScope scope(*this);
    MessageDialog box(DialogParent(), text, type, helpId, *this);
    if (!title.empty()) box.setWindowTitle(QString::fromStdString(title));
    // Set before exec(), because changing window flags hides a widget that is already visible.
    if (type & MsgTopMost) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    const int answer = box.exec();
    // A result of 0 means the dialog ended without an answer, for example because it was hidden;
    // it then counts as the escape answer.
    return answer == 0 ? MessageBoxEscapeAnswer(type) : answer;
}

void QtUi::SetStatusPane(int pane, const std::string& text) {
    if (m_hooks.setStatusPane) m_hooks.setStatusPane(pane, text);
}

void QtUi::PumpMessages() {
    // Handlers run inside this call, so the caller's state may have changed when it returns.
    QCoreApplication::processEvents();
}

void QtUi::BeginWaitCursor() {
    // Only the outermost call touches the cursor. Begin, Begin, End, End takes the depth through
    // 1, 2, 1 and 0, with one push at the start and one pop at the end.
    if (m_waitDepth++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUi::EndWaitCursor() {
    // An End without a Begin is ignored; otherwise the depth would go below zero and a foreign
    // cursor could be popped.
    if (m_waitDepth == 0) return;
    if (--m_waitDepth == 0) QGuiApplication::restoreOverrideCursor();
}

void QtUi::RestoreWaitCursor() {
    // Changes the top entry instead of pushing another, so the single pop in EndWaitCursor still
    // suffices.
    if (m_waitDepth > 0) QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
}

bool QtUi::ChooseFile(const FileDialogRequest& request, std::vector<std::string>& chosen) {
    // Cleared first, so a cancelled dialog leaves no paths from an earlier call.
    chosen.clear();
    DialogScope scope(*this);
    QFileDialog dialog(DialogParent());
    dialog.setObjectName(QStringLiteral("KelvaneFileDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save dialog must accept names that do not exist yet, so mustExist and multiSelect apply
    // only to opening.
    if (request.save)
        dialog.setFileMode(QFileDialog::AnyFile);
    else if (request.multiSelect)
        dialog.setFileMode(QFileDialog::ExistingFiles);
    else
        dialog.setFileMode(request.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // Qt asks before overwriting by default, so the request's flag is passed on inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    QStringList filters;
    for (const std::string& f : FileDialogFilters(request.filter))
        filters << QString::fromStdString(f);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    if (!request.defaultExt.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
    // The folder is set before the name, because a proposed name with an absolute path moves the
    // dialog to its own folder and should win.
    if (!request.initialFolder.empty())
        dialog.setDirectory(QString::fromStdString(request.initialFolder));
    if (!request.initialName.empty())
        dialog.selectFile(QString::fromStdString(request.initialName));
    if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
    if (dialog.exec() != QDialog::Accepted) return false;
    for (const QString& f : dialog.selectedFiles()) chosen.push_back(f.toStdString());
    return !chosen.empty();
}

void QtUi::ShowHelp(unsigned topic) {
    if (m_hooks.showHelp) m_hooks.showHelp(topic);
}

bool QtUi::OpenInEditor(const std::string& path) {
    const std::vector<std::string> args =
        EditorCommand(std::getenv("VISUAL"), std::getenv("EDITOR"), path);
    QStringList rest;
    // The first entry is the program and the others are its arguments. They go to the process as a
    // list, without a shell, so an argument with spaces stays whole.
    for (std::size_t i = 1; i < args.size(); ++i) rest << QString::fromStdString(args[i]);
    // Returns as soon as the editor has started, and false if it could not be; the editor keeps
    // running after this program ends.
    return QProcess::startDetached(QString::fromStdString(args.front()), rest);
}

bool QtUi::OpenNewView(DocumentBase& doc) {
    return m_hooks.openNewView ? m_hooks.openNewView(doc) : false;
}

} // namespace platform
