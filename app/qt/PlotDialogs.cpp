// The dialogs of the plots and the batch runner: "Plot Options"
// (app/PlotOptionsForm.h) and "Multi Jobs Control Panel"
// (app/MultiJobsForm.h). They only lay out the forms' controls; the forms
// decide everything.
#include "app/MultiJobsForm.h"
#include "app/PlotOptionsForm.h"

#include "dialogs/qt/QtDialogLauncher.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using dialogs_qt::DialogBinding;
using dialogs_qt::FormDialog;

namespace app_qt {

namespace {

// A caption that names its control and is shown and enabled with it.
QLabel* Caption(FormDialog& d, const QString& text, int control) {
    auto* label = new QLabel(text, &d);
    // The widget is looked up at once, so the control must be bound before its caption is made.
    // That is why the callers below create the edit or combo box first and the caption second.
    label->setBuddy(d.Binder().Widget(control));
    d.Binder().Companions(control, {label});
    return label;
}

// An edit box that takes the width its layout gives it.
QLineEdit* WideEdit(FormDialog& d, int control, int minimumChars) {
    auto* edit = new QLineEdit(&d);
    // A lower limit only: 36 characters means 36 times the width of an "x", and the layout may
    // make the box wider.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('x')) * minimumChars);
    d.Binder().Bind(control, edit);
    return edit;
}

// A row of buttons, left-aligned.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
    // The row has no parent yet; the caller has to add it to a layout, which then owns it. The
    // stretch at the end takes the spare width and keeps the buttons on the left.
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons) row->addWidget(b);
    row->addStretch();
    return row;
}

// ---- Plot Options -------------------------------------------------------------

void BuildPlotOptions(FormDialog& d, app::PlotOptionsForm&) {
    auto* layout = new QVBoxLayout(&d);

    auto* titles = new QGroupBox(QStringLiteral("Titles"), &d);
    auto* titleFields = new QFormLayout(titles);
    const std::pair<int, QString> titleRows[] = {
        {app::kPlotMainTitle, QStringLiteral("Main Title")},
        {app::kPlotXTitle, QStringLiteral("x Axis Title")},
        {app::kPlotYTitle, QStringLiteral("y Axis Title")}};
    for (const auto& [control, text] : titleRows) {
        // Created before the addRow call, since Caption needs the bound edit.
        QLineEdit* edit = WideEdit(d, control, 36);
        titleFields->addRow(Caption(d, text, control), edit);
    }
    layout->addWidget(titles);

    // The axes' settings in the order the form exchanges them, x beside y:
    // bounds (a number or "Auto"), scales, ticks and grids.
    auto* axes = new QGroupBox(QStringLiteral("Axes"), &d);
    auto* grid = new QGridLayout(axes);
    // A cell with bound set becomes a combo box that offers the automatic keyword beside a typed
    // number; the others become plain edits.
    struct Cell {
        int control;
        const char* caption;
        bool bound;
    };
    const Cell cells[4][2] = {
        {{app::kPlotXMin, "x Min.", true}, {app::kPlotXMax, "x Max", true}},
        {{app::kPlotYMin, "y Min", true}, {app::kPlotYMax, "y Max", true}},
        {{app::kPlotXScale, "x Scale", false}, {app::kPlotYScale, "y Scale", false}},
        {{app::kPlotXTicks, "x Ticks", false}, {app::kPlotYTicks, "y Ticks", false}},
    };
    // Walks the table row by row, so the controls are also created in that order. Each cell fills
    // two grid columns, the caption in 2 * col and the control in 2 * col + 1: cells[1][1], "y
    // Max", lands in row 1 with its caption in column 2 and its combo box in column 3.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) {
            const Cell& c = cells[row][col];
            QWidget* widget = nullptr;
            if (c.bound) {
                QComboBox* combo = d.Combo(c.control, {app::kPlotAuto}, true);
                combo->setMinimumContentsLength(12);
                // Only the exact keyword means Auto: "a" is not completed to it.
                combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
                widget = combo;
            } else {
                widget = d.Edit(c.control, 12);
            }
            grid->addWidget(Caption(d, QString::fromLatin1(c.caption), c.control), row, 2 * col);
            grid->addWidget(widget, row, 2 * col + 1);
        }
    // Row 4 is the first one below the table's rows 0 to 3. Columns 1 and 3 put each check box
    // under the controls, not under the captions. A fifth table row would need these two moved
    // down.
    grid->addWidget(d.Check(app::kPlotXGrid, QStringLiteral("x Grid")), 4, 1);
    grid->addWidget(d.Check(app::kPlotYGrid, QStringLiteral("y Grid")), 4, 3);
    grid->setColumnMinimumWidth(2, grid->columnMinimumWidth(2) + 16);
    layout->addWidget(axes);

    auto* curve = new QGroupBox(QStringLiteral("Curve"), &d);
    auto* curveLayout = new QVBoxLayout(curve);
    auto* legendRow = new QHBoxLayout;
    QLineEdit* legend = WideEdit(d, app::kPlotLegend, 28);
    legendRow->addWidget(Caption(d, QStringLiteral("Legend"), app::kPlotLegend));
    // The stretch factor gives the legend's edit all the spare width, so the caption and the check
    // box keep their own.
    legendRow->addWidget(legend, 1);
    legendRow->addWidget(d.Check(app::kPlotDisable, QStringLiteral("Disable")));
    curveLayout->addLayout(legendRow);
    curveLayout->addLayout(
        ButtonRow({d.Button(app::kPlotPrevious, QStringLiteral("&Previous")),
                   d.Button(app::kPlotNext, QStringLiteral("&Next")),
                   d.Button(app::kPlotDisableAll, QStringLiteral("Disable All")),
                   d.Button(app::kPlotEnableAll, QStringLiteral("Enable All"))}));
    curveLayout->addLayout(ButtonRow({d.Button(app::kPlotInsert, QStringLiteral("&Insert")),
                                      d.Button(app::kPlotDelete, QStringLiteral("&Delete")),
                                      d.Button(app::kPlotDeleteAll, QStringLiteral("Delete &All")),
                                      d.Button(app::kPlotExport, QStringLiteral("&Export"))}));
    layout->addWidget(curve);

    QDialogButtonBox* box = d.StandardButtons();
    // The role lets the button box place Apply where the platform's style expects it among the
    // standard buttons.
    box->addButton(d.Button(app::kPlotApply, QStringLiteral("&Apply")),
                   QDialogButtonBox::ApplyRole);
    layout->addWidget(box);
}

// ---- Multi Jobs Control Panel ---------------------------------------------------

void BuildMultiJobs(FormDialog& d, app::MultiJobsForm&) {
    auto* layout = new QHBoxLayout(&d);

    auto* list = new QVBoxLayout;
    QLabel* status = d.Label(app::kJobsStatus);
    // The status may wrap, and room for two lines is kept from the start, so the job rows below do
    // not jump when a message grows from one line to two.
    status->setWordWrap(true);
    status->setMinimumHeight(status->fontMetrics().lineSpacing() * 2);
    list->addWidget(status);
    auto* rows = new QGridLayout;
    rows->addWidget(new QLabel(QStringLiteral("Mark"), &d), 0, 0);
    rows->addWidget(new QLabel(QStringLiteral("Model File"), &d), 0, 1);
    // The number of rows is fixed by app::kJobRows, and each row's two control numbers come from
    // the form's own functions, so the dialog and the form agree on them. Grid row 0 holds the
    // headings, which puts job 0 in grid row 1.
    for (int row = 0; row < app::kJobRows; ++row) {
        QCheckBox* mark = d.Check(app::JobMarkControl(row), QString());
        mark->setToolTip(QStringLiteral("Marked jobs go with Del Selected"));
        rows->addWidget(mark, row + 1, 0, Qt::AlignCenter);
        // The path has no caption of its own, only the heading of its column.
        rows->addWidget(WideEdit(d, app::JobPathControl(row), 60), row + 1, 1);
    }
    // Extra width goes to the paths; the column of marks stays narrow.
    rows->setColumnStretch(1, 1);
    list->addLayout(rows);
    list->addLayout(ButtonRow({d.Button(app::kJobsUp, QStringLiteral("&Up")),
                               d.Button(app::kJobsDown, QStringLiteral("&Down"))}));
    list->addStretch();
    // The stretch factor lets the list grow with the dialog while the column of buttons keeps its
    // width.
    layout->addLayout(list, 1);

    // The list's buttons, then the dialog's: Run is its OK.
    auto* side = new QVBoxLayout;
    // The order in this table is the order of the buttons from top to bottom.
    const std::pair<int, QString> listButtons[] = {
        {app::kJobsAddFiles, QStringLiteral("&Add Files")},
        {app::kJobsDelSelected, QStringLiteral("Del Selected")},
        {app::kJobsDeleteAll, QStringLiteral("Delete All")},
        {app::kJobsLoad, QStringLiteral("&Load")},
        {app::kJobsSave, QStringLiteral("&Save")},
        {app::kJobsSaveAs, QStringLiteral("Save As")},
    };
    for (const auto& [control, text] : listButtons) side->addWidget(d.Button(control, text));
    side->addStretch();
    auto* run = new QPushButton(QStringLiteral("&Run"), &d);
    // Run answers Enter. Cancel and Help below have auto-default switched off, so neither takes
    // over as the default button when it gets the focus.
    run->setDefault(true);
    // Bound under the standard OK number, so pressing Run is the dialog's OK to the binder; Cancel
    // and Help likewise use the standard numbers.
    d.Binder().BindButton(dialogs::ButtonOk, run);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &d);
    cancel->setAutoDefault(false);
    d.Binder().BindButton(dialogs::ButtonCancel, cancel);
    auto* help = new QPushButton(QStringLiteral("&Help"), &d);
    help->setAutoDefault(false);
    d.Binder().BindButton(dialogs::ButtonHelp, help);
    for (QPushButton* b : {run, cancel, help}) side->addWidget(b);
    layout->addLayout(side);
}

// These objects tie a dialog number to a form type and the function that builds its controls. The
// template argument must be the form type that the builder takes as its second parameter. They are
// constructed at static initialisation and nothing else here refers to them, so removing one would
// cut its builder off.
const DialogBinding<app::PlotOptionsForm> kPlotOptions(146, BuildPlotOptions);
const DialogBinding<app::MultiJobsForm> kMultiJobs(179, BuildMultiJobs);

} // namespace

} // namespace app_qt
