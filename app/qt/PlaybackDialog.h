// The wave playback panel's window (dialog 133, "Control Panel"): Step,
// "Time (ns)" (shown only), "Last Step", the buttons "<", "||", ">", "|<",
// "-", "+", ">|" and E&xit. Its form is app::PlaybackForm.
#pragma once

#include "app/PlaybackForm.h"
#include "app/qt/ModelessDialog.h"

class QLineEdit;
class QPushButton;

namespace app_qt {

class PlaybackDialog : public ModelessDialog {
    Q_OBJECT
public:
    PlaybackDialog(QWidget* owner, app::PlaybackForm& form);

    void ShowValues();
    void TakeValues();
    void RepaintPreview() {}

    QPushButton* ExitButton() const { return m_exit; }

private:
    app::PlaybackForm& m_form;
    QLineEdit* m_step;
    QLineEdit* m_time;
    QLineEdit* m_lastStep;
    QPushButton* m_exit;
};

} // namespace app_qt
