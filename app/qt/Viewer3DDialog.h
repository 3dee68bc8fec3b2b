// The 3D Viewer's window (dialog 134): "Visible Voxel Range" (rows X, Y, Z,
// minimum then maximum), "Visible Intensity Range", "3D Object", "With
// Box", "Resolution", "Viewing Angle" ("Inc", the six rotate buttons,
// "Reset"), the axes symbol, &Apply, E&xit and &Help. Its form is
// app::Viewer3DForm; the angles stay in the form (hidden fields).
#pragma once

#include "app/Viewer3DForm.h"
#include "app/qt/ModelessDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace app_qt {

class Viewer3DDialog : public ModelessDialog {
    Q_OBJECT
public:
    Viewer3DDialog(QWidget* owner, app::Viewer3DForm& form);

    void ShowValues();
    void TakeValues();
    void RepaintPreview();

    QCheckBox* ObjectCheck() const { return m_object; }
    QCheckBox* BoxCheck() const { return m_box; }
    SymbolWindow* Symbol() const { return m_symbol; }

private:
    QLineEdit* AddEdit(int control, const char* name);
    QPushButton* AddButton(int control, const char* text, const char* name);

    app::Viewer3DForm& m_form;
    QLineEdit* m_cropMin[3];
    QLineEdit* m_cropMax[3];
    QLineEdit* m_grayLow;
    QLineEdit* m_grayHigh;
    QLineEdit* m_step;
    QLineEdit* m_increment;
    QCheckBox* m_object;
    QCheckBox* m_box;
    SymbolWindow* m_symbol;
};

} // namespace app_qt
