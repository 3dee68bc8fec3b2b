// The time function dialog (with its preview) and the user files dialog on
// the desktop.
#include "dialogs/TimeFunctionForm.h"
#include "dialogs/UserFilesForm.h"
#include "dialogs/qt/BinderRows.h"
#include "dialogs/qt/TimeFunctionPreview.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// Unlike the other builders here, this one uses the form itself, since the preview draws straight
// from it and not through a bound control.
const DialogBinding<TimeFunctionForm> kTimeFunction(151, [](FormDialog& d, TimeFunctionForm& form) {
    auto* columns = new QHBoxLayout(&d);
    auto* left = new QVBoxLayout;
    columns->addLayout(left, 1);
    QLabel* name = d.Label(kTfName);
    // A copy, because font() gives read-only access; the changed font takes effect only through
    // setFont.
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    left->addWidget(name);

    // The captions are the form's: they name each box by the signal type,
    // and an empty one hides its box.
    QFormLayout* rows = FieldRows();
    // The buddy link sends the caption's shortcut key to its box. Capturing by reference is fine
    // as the lambda is used only while the builder runs.
    const auto addBox = [&](int label, int box) {
        QLabel* caption = d.Label(label);
        QLineEdit* edit = d.Edit(box, 12);
        caption->setBuddy(edit);
        rows->addRow(caption, edit);
    };
    addBox(kTfDurationLabel, kTfDuration);
    // Relies on the label numbers and the value numbers each being consecutive and in the same
    // order: i = 2 pairs kTfLabel1 + 2 with kTfValue1 + 2.
    for (int i = 0; i < kTimeFunctionBoxes; ++i) addBox(kTfLabel1 + i, kTfValue1 + i);
    left->addLayout(rows);

    QLabel* file = d.Label(kTfFileText);
    file->setWordWrap(true);
    file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(file);

    auto* frame = new QFrame(&d);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* framed = new QVBoxLayout(frame);
    // Margins as wide as the frame's border keep the preview, which paints its whole area, from
    // covering that border.
    framed->setContentsMargins(frame->frameWidth(), frame->frameWidth(), frame->frameWidth(),
                               frame->frameWidth());
    // The preview keeps a reference to the form, so the form must outlive it. It is owned by the
    // frame and the frame by the dialog, so it goes when the dialog does.
    auto* preview = new TimeFunctionPreview(form, frame);
    framed->addWidget(preview);
    left->addWidget(frame, 1);

    // Change File, Comment, OK, Preview and Help; no Cancel (Escape cancels).
    auto* buttons = new QVBoxLayout;
    QPushButton* change = d.Button(kTfChangeFile, QStringLiteral("Change &File"));
    buttons->addWidget(change);
    buttons->addWidget(d.Button(kTfComment, QStringLiteral("&Comment")));
    QPushButton* ok = d.Button(ButtonOk, QStringLiteral("&OK"));
    // Enter then presses OK; this row is built by hand, without StandardButtons.
    ok->setDefault(true);
    buttons->addWidget(ok);
    // Kept in a variable, like change, for the connections below. Qt calls slots in the order they
    // were connected, so the press comes first and the repaint request after it. With preview as
    // context object, the connection ends when the preview is destroyed.
    QPushButton* show = d.Button(kTfPreview, QStringLiteral("&Preview"));
    buttons->addWidget(show);
    buttons->addWidget(d.Button(ButtonHelp, QStringLiteral("&Help")));
    buttons->addStretch(1);
    columns->addLayout(buttons);
    // After the press: the preview shows what it drew.
    for (QPushButton* b : {change, show})
        QObject::connect(b, &QPushButton::clicked, preview, [preview] { preview->update(); });
});

const DialogBinding<UserFilesForm> kUserFiles(161, [](FormDialog& d, UserFilesForm&) {
    auto* layout = new QVBoxLayout(&d);
    // One entry per user file, so both groups are built alike; the shortcuts &1 and &2 keep the
    // two select buttons apart.
    const struct {
        int path, select, comment;
        const char *group, *selectText;
    } files[] = {
        {kUserPath1, kUserSelect1, kUserComment1, "User Time Function File 1", "Select File &1"},
        {kUserPath2, kUserSelect2, kUserComment2, "User Time Function File 2", "Select File &2"},
    };
    for (const auto& f : files) {
        auto* group = new QGroupBox(QString::fromUtf8(f.group), &d);
        auto* rows = new QVBoxLayout(group);
        rows->addWidget(d.Edit(f.path, 48));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(d.Button(f.select, QString::fromUtf8(f.selectText)));
        buttons->addWidget(d.Button(f.comment, QStringLiteral("Comment")));
        buttons->addStretch(1);
        rows->addLayout(buttons);
        layout->addWidget(group);
    }
    layout->addWidget(d.StandardButtons());
});

} // namespace

} // namespace dialogs_qt
