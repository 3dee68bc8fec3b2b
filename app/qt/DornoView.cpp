#include "app/qt/DornoView.h"

#include "app/qt/MainWindow.h"
#include "dialogs/DialogLauncher.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtCanvas.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace app_qt {

DornoView::DornoView(CDornoDoc& doc, MainWindow& main) : app::CDornoView(doc), m_main(main) {
    setObjectName(QStringLiteral("DornoView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(true);
    OnInitialUpdate();
}

void DornoView::OnUpdate(platform::View* sender, char hint) {
    ++m_updates;
    app::CDornoView::OnUpdate(sender, hint);
}

void DornoView::OnDocumentClosed() {
    app::CDornoView::OnDocumentClosed();
    m_main.DropView(this);
}

void DornoView::Invalidate() {
    viewport()->update();
}

void DornoView::SetScrollSizes(platform::Size total) {
    m_total = total;
    UpdateScrollBars();
}

void DornoView::UpdateScrollBars() {
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, m_total.width - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_total.height - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

QPoint DornoView::Logical(const QPoint& p) const {
    return p + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

platform::Rect DornoView::ClientRect() const {
    const QPoint topLeft = Logical(QPoint(0, 0));
    return {topLeft.x(), topLeft.y(), topLeft.x() + viewport()->width(),
            topLeft.y() + viewport()->height()};
}

platform::Rect DornoView::PrintClientRect() const {
    return {0, 0, viewport()->width(), viewport()->height()};
}

void DornoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void DornoView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    if (IsDetached()) return;
    const QPoint offset = Logical(QPoint(0, 0));
    painter.translate(-offset);
    platform::QtCanvas canvas(painter);
    const QRect r = event->rect().translated(offset);
    OnEraseBkgnd(canvas, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
    OnDraw(canvas, ClientRect());
}

void DornoView::contextMenuEvent(QContextMenuEvent* event) {
    const int submenu = ContextSubmenu();
    if (submenu < 0 || IsDetached()) return;
    m_main.ActivateView(this);
    m_main.TrackPopup(app::kMenuContext, submenu, event->globalPos());
}

void DornoView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    if (IsDetached()) return;
    OnSetFocus();
    m_main.UpdateCommandStates();
}

void DornoView::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = Logical(event->position().toPoint());
    if (!IsDetached()) OnMouseMove({p.x(), p.y()});
    QAbstractScrollArea::mouseMoveEvent(event);
}

void DornoView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !IsDetached())
        OnLButtonDblClk(dialogs::ProgramLauncher());
    QAbstractScrollArea::mouseDoubleClickEvent(event);
}

ChildFrame::ChildFrame(DornoView* view, MainWindow& main) : m_view(view), m_main(main) {
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
}

void ChildFrame::CloseAgreed() {
    m_agreed = true;
    close();
}

void ChildFrame::closeEvent(QCloseEvent* event) {
    if (!m_agreed && !m_main.CanCloseView(m_view)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted()) m_main.ViewClosing(m_view);
}

} // namespace app_qt
