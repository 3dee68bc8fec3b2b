// The main window: the child windows of the views in an MDI area, the two
// menus (without and with a document), the main and wave toolbars side by
// side, the status bar with the message field and panes 102 and 101, and
// the routing of every command through the command table.
#pragma once

#include "app/CommandTable.h"
#include "platform/Canvas.h"

#include <QMainWindow>

#include <map>
#include <vector>

class CDornoDoc;
class QLabel;
class QMdiArea;
class QMenu;
class QMdiSubWindow;
class QPrinter;
class QToolBar;
class QSettings;

namespace app_qt {

class DesktopApp;
class DornoView;
class ChildFrame;

class MainWindow : public QMainWindow, public app::CommandHost {
    Q_OBJECT
public:
    explicit MainWindow(DesktopApp& app);
    ~MainWindow() override;

    // Views and documents.
    DornoView* CreateView(CDornoDoc& doc);
    DornoView* ActiveView() const;
    CDornoDoc* ActiveDocument() const;
    std::vector<DornoView*> Views() const;
    std::vector<DornoView*> ViewsOf(const CDornoDoc* doc) const;
    // Documents in window order, the active one first.
    std::vector<CDornoDoc*> DocumentsInWindowOrder() const;
    void ActivateView(DornoView* view);
    // Closes every view of the document after it agreed; false when it refused.
    bool CloseDocument(CDornoDoc* doc);
    bool CanCloseView(DornoView* view);
    void ViewClosing(DornoView* view);
    // A view whose document closed without it (a batch run's): its window
    // leaves the area at once and is deleted later.
    void DropView(DornoView* view);
    // Prints the view on the printer's page (the print dialog and preview
    // call it); false when the printer cannot be opened.
    static bool PrintPage(QPrinter& printer, DornoView& view);

    // Commands.
    app::CommandContext Context();
    void Dispatch(unsigned id);
    void UpdateCommandStates();
    QAction* Action(unsigned id) const;
    // Shows a submenu of a menu (its commands following the rules) at a
    // screen point until it closes.
    void TrackPopup(int menuId, int submenu, const QPoint& globalPos);
    bool ContextHelpMode() const { return m_contextHelp; }

    // The frame's parts.
    platform::Rect GetWaveToolBarRect();
    QToolBar* MainToolBar() const { return m_mainBar; }
    QToolBar* WaveToolBar() const { return m_waveBar; }
    QLabel* Pane(int pane) const;
    void SetPane(int pane, const std::string& text);
    QMdiArea* Area() const { return m_area; }
    bool DocumentMenuShowing() const { return m_documentMenu; }
    void RemoveResearchMenu();
    void RemoveElectrodeItems();
    void RebuildMenus();
    void RebuildRecentFiles();
    void UpdateTitles();

    // Placement in the profile.
    void RestorePlacement(QSettings& settings);
    void SavePlacement(QSettings& settings) const;

    // CommandHost.
    void ShowModelData(const run_dialogs::ModelDataValues& values) override;
    bool EditDirectories(app::PathForm& form) override;
    platform::Rect WaveToolBarRect() override { return GetWaveToolBarRect(); }
    void PopupMenu(platform::View* view, int menuId, int submenu, platform::Point screen) override;
    void PrintView(platform::View* view, PrintMode mode) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateActions();
    void AttachFrameCommands();
    QMenu* BuildMenu(const std::vector<app::MenuEntry>& entries, std::size_t& at,
                     const QString& title, QWidget* parent);
    void FillWindowList(QMenu* menu);

    DesktopApp& m_app;
    QMdiArea* m_area;
    QToolBar* m_mainBar;
    QToolBar* m_waveBar;
    QLabel* m_pane101;
    QLabel* m_pane102;
    std::map<unsigned, QAction*> m_actions;
    std::vector<std::pair<QMenu*, QAction*>> m_recentSlots;
    bool m_documentMenu = false;
    bool m_researchRemoved = false;
    bool m_firstShow = true;
    bool m_contextHelp = false;
    bool m_destroying = false;
    app::AppState m_state;
    std::vector<unsigned> m_attached; // frame handlers attached here
};

} // namespace app_qt
