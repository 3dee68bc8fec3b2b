/*
 * Lays out the playback panel and ties each control to its form. Clicks on the seven playback
 * buttons reach the form through Forward, while Exit takes the path of Escape. Text moves only
 * when ShowValues or TakeValues is called, so typing in an edit does not change the form by
 * itself.
 */
#include "app/qt/PlaybackDialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace app_qt {

namespace {

using Form = app::PlaybackForm;

} // namespace

PlaybackDialog::PlaybackDialog(QWidget* owner, app::PlaybackForm& form)
    : ModelessDialog(owner, QStringLiteral("Playback"), QStringLiteral("Control Panel")),
      m_form(form) {
    // The edits start without a parent and get the dialog as theirs when the layouts are installed
    // below. The width limit is that of nine digits plus 12 pixels.
    auto edit = [this](int control, const char* name) {
        auto* e = new QLineEdit;
        e->setObjectName(QString::fromUtf8(name));
        e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000000")) + 12);
        Register(control, e);
        return e;
    };
    m_step = edit(Form::kStep, "step");
    m_time = edit(Form::kTime, "time");
    m_time->setReadOnly(true);
    m_lastStep = edit(Form::kLastStep, "lastStep");
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("&Step"), m_step);
    fields->addRow(QStringLiteral("Time (ns)"), m_time);
    fields->addRow(QStringLiteral("&Last Step"), m_lastStep);
    std::vector<QWidget*> order{m_step, m_time, m_lastStep};

    struct ButtonRow {
        int control;
        const char* text;
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // form is passed in at the click.
        void (*press)(Form& form);
        int row, column;
    };
    static constexpr ButtonRow kButtons[] = {
        {Form::kPlayBackward, "<", "playBackward", [](Form& f) { f.OnPlayBackward(); }, 0, 0},
        {Form::kStop, "||", "stop", [](Form& f) { f.OnStop(); }, 0, 1},
        {Form::kPlayForward, ">", "playForward", [](Form& f) { f.OnPlayForward(); }, 0, 2},
        {Form::kFirst, "|<", "first", [](Form& f) { f.OnFirst(); }, 1, 0},
        {Form::kStepBack, "-", "stepBack", [](Form& f) { f.OnStepBack(); }, 1, 1},
        {Form::kStepForward, "+", "stepForward", [](Form& f) { f.OnStepForward(); }, 1, 2},
        {Form::kLast, ">|", "last", [](Form& f) { f.OnLast(); }, 1, 3},
    };
    auto* grid = new QGridLayout;
    for (const ButtonRow& b : kButtons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text));
        button->setObjectName(QString::fromUtf8(b.name));
        // Without this, Enter in one of the edits could press a button, as buttons in a QDialog
        // are auto-default.
        button->setAutoDefault(false);
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("||||")) +
                                16);
        Register(b.control, button);
        const auto press = b.press;
        // Forward holds the timer's ticks back while the form works and drops clicks once the
        // window is detached.
        connect(button, &QPushButton::clicked, this,
                [this, press] { Forward([this, press] { press(m_form); }); });
        grid->addWidget(button, b.row, b.column);
        order.push_back(button);
    }
    m_exit = new QPushButton(QStringLiteral("E&xit"));
    m_exit->setObjectName(QStringLiteral("exit"));
    m_exit->setAutoDefault(false);
    connect(m_exit, &QPushButton::clicked, this, [this] { reject(); });
    order.push_back(m_exit);
    // No button is passed, so the topic is reached with F1 only.
    AddHelp(Form::kHelpTopic, nullptr);

    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(grid);
    layout->addLayout(exitRow);
    // The window keeps the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    SetTabOrder(order);

    // The base constructor has already started the timer, but a tick needs the event loop, so both
    // callbacks are in place before the first one.
    onClose = [this] { m_form.OnClose(); };
    onTimer = [this] { m_form.OnTimer(); };
    ShowValues();
}

void PlaybackDialog::ShowValues() {
    ShowText(m_step, m_form.m_strStep);
    ShowText(m_time, m_form.m_strTime);
    ShowText(m_lastStep, m_form.m_strLastStep);
}

// The time is left out because its edit is read-only and the form alone sets it. The texts are
// handed over as typed, without a check that they are numbers.
void PlaybackDialog::TakeValues() {
    m_form.m_strStep = m_step->text().toStdString();
    m_form.m_strLastStep = m_lastStep->text().toStdString();
}

} // namespace app_qt
