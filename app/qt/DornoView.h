// A view of a document in a child window of the main window: the window
// of app::CDornoView. It forwards painting (the background, the model slice
// with its overlay or a plot), the mouse, the context menu, double clicks
// and the focus to the headless view, and scrolls when the picture is
// larger than the window.
#pragma once

#include "app/DornoView.h"

#include <QAbstractScrollArea>
#include <QMdiSubWindow>

class CDornoDoc;

namespace app_qt {

class MainWindow;

class DornoView : public QAbstractScrollArea, public app::CDornoView {
    Q_OBJECT
public:
    // The view takes the document's next view kind.
    DornoView(CDornoDoc& doc, MainWindow& main);

    CDornoDoc& Document() const { return GetDocument(); }
    void OnUpdate(platform::View* sender, char hint) override;
    // The document closed without the view (a batch run's document): its
    // window goes.
    void OnDocumentClosed() override;
    // Updates seen since the view was made (each repaints it).
    int UpdateCount() const { return m_updates; }
    // The scrolled area's point under a point of the window.
    QPoint Logical(const QPoint& viewportPoint) const;
    // The client rectangle in scrolled coordinates (where a plot is drawn).
    platform::Rect ClientRect() const;
    // The client rectangle at the origin: a printed plot starts at the
    // page's top-left corner.
    platform::Rect PrintClientRect() const;

protected:
    void Invalidate() override;
    void SetScrollSizes(platform::Size total) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateScrollBars();

    MainWindow& m_main;
    platform::Size m_total;
    int m_updates = 0;
};

// The child window of a view; closing the last view of a document closes
// the document, which may refuse (a run) or ask to save.
class ChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildFrame(DornoView* view, MainWindow& main);
    DornoView* View() const { return m_view; }
    // Closes without asking (the document has agreed already).
    void CloseAgreed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    DornoView* m_view;
    MainWindow& m_main;
    bool m_agreed = false;
};

} // namespace app_qt
