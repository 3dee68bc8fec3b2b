// The electrode and electrode pair dialogs on the desktop.
#include "dialogs/ElectrodeForms.h"
#include "dialogs/qt/BinderRows.h"
#include "dialogs/qt/ListEditorLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs_qt {

namespace {

using namespace dialogs;

// "Rectangle corner" X, Y, Z, then "X Size" and "Y Size", in a layout of the
// group given.
QGridLayout* RectangleRows(FormDialog& d) {
    QGridLayout* grid =
        HeadedGrid(d, {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    AddEditsRow(d, grid, QStringLiteral("Rectangle corner"), {kElecX, kElecY, kElecZ});
    AddEditsRow(d, grid, QStringLiteral("Size"), {kElecXSize, kElecYSize});
    grid->setColumnStretch(4, 1); // the boxes stay by their captions
    return grid;
}

// The list buttons' texts of the electrode dialogs.
ListEditorButtonTexts ElectrodeListButtonTexts() {
    ListEditorButtonTexts texts;
    texts.previous = QStringLiteral("&Previous");
    texts.next = QStringLiteral("&Next");
    texts.add = QStringLiteral("&Add");
    texts.copy = QStringLiteral("&Copy");
    texts.remove = QStringLiteral("&Delete");
    texts.apply = QStringLiteral("A&pply");
    return texts;
}

const DialogBinding<ElectrodeForm> kElectrode(194, [](FormDialog& d, ElectrodeForm&) {
    const ListEditorFrame frame =
        LayOutListEditor(d, QStringLiteral("Name"), ElectrodeListButtonTexts());
    QVBoxLayout* item = frame.fields;
    auto* place = new QGroupBox(QStringLiteral("Location and Size (mm)"), &d);
    auto* placeRows = new QVBoxLayout(place);
    placeRows->addLayout(RectangleRows(d));
    item->addWidget(place);

    auto* output = new QGroupBox(QStringLiteral("Output Parameters"), &d);
    auto* outputRows = new QVBoxLayout(output);
    QFormLayout* values = FieldRows();
    AddRow(d, values, QStringLiteral("Data Type"), kElecDataType,
           d.Combo(kElecDataType, ElectrodeForm::DataTypeEntries(), true));
    AddFieldRow(values, d, QStringLiteral("Gain (dB)"), kElecGain);
    outputRows->addLayout(values);
    auto* file = new QHBoxLayout;
    file->addWidget(d.Check(kElecSaveToFile, QStringLiteral("Save to File")));
    d.Binder().PressWhenClicked(kElecSaveToFile);
    file->addWidget(d.Edit(kElecOutputFile, 32), 1);
    outputRows->addLayout(file);
    item->addWidget(output);
});

const DialogBinding<ElectrodePairForm> kElectrodePair(195, [](FormDialog& d, ElectrodePairForm&) {
    const ListEditorFrame frame =
        LayOutListEditor(d, QStringLiteral("Name"), ElectrodeListButtonTexts());
    QVBoxLayout* item = frame.fields;
    auto* place = new QGroupBox(QStringLiteral("Location and Size (mm)"), &d);
    auto* placeRows = new QVBoxLayout(place);
    QGridLayout* grid = RectangleRows(d);
    AddEditsRow(d, grid, QStringLiteral("Gap"), {kPairGap});
    placeRows->addLayout(grid);
    item->addWidget(place);

    auto* signal = new QGroupBox(QStringLiteral("Signal Parameters"), &d);
    auto* signalRows = new QGridLayout(signal);
    signalRows->addWidget(new QLabel(QStringLiteral("Time Function"), &d), 0, 1);
    const struct {
        int function, given, detail;
        const char *name, *givenText;
    } sides[] = {
        {kPairATimeFunction, kPairAGiven, kPairADetail, "A", "A-Given Potential"},
        {kPairBTimeFunction, kPairBGiven, kPairBDetail, "B", "B-Given Potential"},
    };
    for (const auto& s : sides) {
        const int row = signalRows->rowCount();
        QComboBox* combo = d.Combo(s.function, ElectrodePairTimeFunctionEntries(), true);
        signalRows->addWidget(Caption(d, QString::fromUtf8(s.name), s.function, combo), row, 0);
        signalRows->addWidget(combo, row, 1);
        signalRows->addWidget(d.Check(s.given, QString::fromUtf8(s.givenText)), row, 2);
        signalRows->addWidget(d.Button(s.detail, QStringLiteral("Detail")), row, 3);
    }
    signalRows->setColumnStretch(1, 1);
    QFormLayout* delay = FieldRows();
    AddFieldRow(delay, d, QStringLiteral("Time Delay (us)"), kPairDelay);
    signalRows->addLayout(delay, signalRows->rowCount(), 0, 1, 4);
    item->addWidget(signal);

    frame.itemButtons->addWidget(d.Button(kPairUserFiles, QStringLiteral("Change User File")));
});

} // namespace

} // namespace dialogs_qt
