// The Slice Viewer's window (dialog 135): the group "Orientation" (X, Y,
// Z), "3D Object", the slice edit with its spin buttons, "Max. Slice", the
// orientation symbol, E&xit and &Help. Its form is app::SliceViewerForm.
#pragma once

#include "app/SliceViewerForm.h"
#include "app/qt/ModelessDialog.h"

#include <QAbstractSpinBox>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace app_qt {

// A slice edit with spin buttons: the text is the user's (the form reads
// and checks it); the buttons and the arrow keys step the number in it
// within 0 .. the maximum.
class SliceSpinBox : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit SliceSpinBox(QWidget* parent = nullptr);
    QLineEdit* Edit() const { return lineEdit(); }
    void SetMaximum(int maximum);
    int Maximum() const { return m_maximum; }
    void stepBy(int steps) override;
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    void fixup(QString&) const override {}
    QSize sizeHint() const override;

signals:
    void Stepped();

protected:
    StepEnabled stepEnabled() const override;

private:
    int m_maximum = 0;
};

class SliceViewerDialog : public ModelessDialog {
    Q_OBJECT
public:
    SliceViewerDialog(QWidget* owner, app::SliceViewerForm& form);

    void ShowValues();
    void TakeValues();
    void RepaintPreview();

    QRadioButton* Axis(int axis) const { return m_axes[axis - 1]; }
    QCheckBox* ObjectCheck() const { return m_object; }
    SliceSpinBox* Slice() const { return m_slice; }
    QLabel* Range() const { return m_range; }
    SymbolWindow* Symbol() const { return m_symbol; }
    QPushButton* ExitButton() const { return m_exit; }

private:
    app::SliceViewerForm& m_form;
    QRadioButton* m_axes[3];
    QCheckBox* m_object;
    SliceSpinBox* m_slice;
    QLabel* m_range;
    SymbolWindow* m_symbol;
    QPushButton* m_exit;
};

} // namespace app_qt
