#include "app/qt/DornoView.h"

#include "app/ViewPaint.h"
#include "app/qt/MainWindow.h"
#include "model/DornoDoc.h"
#include "platform/qt/QtCanvas.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace app_qt {

DornoView::DornoView(CDornoDoc& doc, MainWindow& main) : m_doc(doc), m_main(main) {
    m_state.kind = doc.m_chNextViewKind;
    m_state.zoom = doc.m_fZoom;
    setObjectName(QStringLiteral("DornoView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    doc.AddView(this);
    UpdateScrollBars();
}

DornoView::~DornoView() {
    m_doc.RemoveView(this);
    // A restart must not find a closed view as the run's view.
    if (m_doc.m_pRunView == this) m_doc.m_pRunView = nullptr;
}

void DornoView::OnUpdate(platform::View*, char) {
    ++m_updates;
    m_state.zoom = m_doc.m_fZoom;
    UpdateScrollBars();
    viewport()->update();
}

void DornoView::UpdateScrollBars() {
    const platform::Size size = app::ViewScrollSize(m_doc, m_state);
    const QSize page = viewport()->size();
    horizontalScrollBar()->setRange(0, std::max(0, size.width - page.width()));
    verticalScrollBar()->setRange(0, std::max(0, size.height - page.height()));
    horizontalScrollBar()->setPageStep(page.width());
    verticalScrollBar()->setPageStep(page.height());
    horizontalScrollBar()->setSingleStep(16);
    verticalScrollBar()->setSingleStep(16);
}

void DornoView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void DornoView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const int dx = horizontalScrollBar()->value();
    const int dy = verticalScrollBar()->value();
    painter.translate(-dx, -dy);
    platform::QtCanvas canvas(painter);
    const QRect r = event->rect().translated(dx, dy);
    app::PaintView(canvas, m_doc, m_state, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
}

void DornoView::contextMenuEvent(QContextMenuEvent* event) {
    const int submenu = m_state.kind == 'm' ? 0 : m_state.kind == 'r' ? 1 : -1;
    if (submenu >= 0) m_main.PopupMenu(app::kMenuContext, submenu, event->globalPos());
}

void DornoView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    m_main.UpdateCommandStates();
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
