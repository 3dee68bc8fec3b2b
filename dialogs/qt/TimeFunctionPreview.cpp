/*
 * Shows the form's last preview by handing each paint event of the widget to the form through a
 * canvas.
 */
#include "dialogs/qt/TimeFunctionPreview.h"

#include "dialogs/TimeFunctionForm.h"
#include "platform/qt/QtCanvas.h"

#include <QPainter>

namespace dialogs_qt {

TimeFunctionPreview::TimeFunctionPreview(const dialogs::TimeFunctionForm& form, QWidget* parent)
    : QWidget(parent), m_form(form) {
    setObjectName(QStringLiteral("timeFunctionPreview"));
    // Qt no longer clears the background before painting, so DrawPreview has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize TimeFunctionPreview::sizeHint() const {
    return {320, 120};
}

void TimeFunctionPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    platform::QtCanvas canvas(painter);
    m_form.DrawPreview(canvas);
}

} // namespace dialogs_qt
