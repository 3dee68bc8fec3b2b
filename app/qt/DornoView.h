// A view of a document in a child window of the main window: the model
// slice (or, for the plot kinds, their white page) painted through the
// Canvas, scrolled when larger than the window.
#pragma once

#include "app/CommandTable.h"
#include "platform/DocumentBase.h"

#include <QAbstractScrollArea>
#include <QMdiSubWindow>

class CDornoDoc;

namespace app_qt {

class MainWindow;

class DornoView : public QAbstractScrollArea, public platform::View {
    Q_OBJECT
public:
    // The view takes the document's next view kind.
    DornoView(CDornoDoc& doc, MainWindow& main);
    ~DornoView() override;

    CDornoDoc& Document() const { return m_doc; }
    app::ViewState& State() { return m_state; }
    char GetViewKind() const override { return m_state.kind; }
    void OnUpdate(platform::View* sender, char hint) override;
    // Updates seen since the view was made (each repaints it).
    int UpdateCount() const { return m_updates; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void UpdateScrollBars();

    CDornoDoc& m_doc;
    MainWindow& m_main;
    app::ViewState m_state;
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
