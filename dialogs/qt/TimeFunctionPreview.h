// The preview window of the time function dialog: it paints the form's last
// preview (TimeFunctionForm::DrawPreview) through a QtCanvas on every
// expose, without evaluating the signal again.
#pragma once

#include <QWidget>

namespace dialogs {
class TimeFunctionForm;
}

namespace dialogs_qt {

class TimeFunctionPreview : public QWidget {
    Q_OBJECT
public:
    TimeFunctionPreview(const dialogs::TimeFunctionForm& form, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const dialogs::TimeFunctionForm& m_form;
};

} // namespace dialogs_qt
