#include "app/qt/MainWindow.h"

#include "app/Application.h"
#include "app/Documents.h"
#include "app/qt/AppWindows.h"
#include "app/qt/DesktopApp.h"
#include "app/qt/DornoView.h"
#include "engine/qt/RunWindows.h"
#include "model/DornoDoc.h"
#include "platform/Ui.h"
#include "platform/qt/QtCanvas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace app_qt {

namespace {

// Commands whose item carries a check mark.
bool Checkable(unsigned id) {
    return id == app::cmd::ViewToolBar || id == app::cmd::ViewStatusBar ||
           id == app::cmd::ViewWaveToolBar || id == 32803;
}

// The four electrode items, removed at the first idle moment.
constexpr unsigned kElectrodeItems[] = {32858, 32859, 32860, 32861};

} // namespace

MainWindow::MainWindow(DesktopApp& app) : m_app(app) {
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Kelvane"));
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    m_area = new QMdiArea;
    m_area->setObjectName(QStringLiteral("MdiArea"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_area);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this] {
        RebuildMenus();
        UpdateTitles();
        UpdateCommandStates();
    });

    CreateActions();
    AttachFrameCommands();

    // Toolbars 128 and 130 on one row at the top, the wave toolbar right of
    // the main one, at every start.
    auto makeBar = [this](int id, const char* title) {
        auto* bar = new QToolBar(QString::fromUtf8(title), this);
        bar->setObjectName(QString::fromUtf8(title));
        bar->setIconSize(QSize(24, 24));
        for (unsigned command : app::CommandTable::ToolBar(id)) {
            if (command == 0)
                bar->addSeparator();
            else
                bar->addAction(Action(command));
        }
        addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    };
    m_mainBar = makeBar(app::kToolBarMain, "ToolBar");
    m_waveBar = makeBar(app::kToolBarWave, "WaveToolBar");

    // Status bar: the message field, then panes 102 and 101 as wide as their
    // texts' lengths.
    m_pane102 = new QLabel;
    m_pane101 = new QLabel;
    m_pane102->setObjectName(QStringLiteral("pane102"));
    m_pane101->setObjectName(QStringLiteral("pane101"));
    for (QLabel* pane : {m_pane102, m_pane101}) pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pane102->setMinimumWidth(m_pane102->fontMetrics().horizontalAdvance(
        QStringLiteral("OUTPUT AREA B BBBBBBBBBBBBBBBBBBBBBBBBBBBBBB")));
    m_pane101->setMinimumWidth(m_pane101->fontMetrics().horizontalAdvance(
        QStringLiteral("OUTPUT AREA AAAAAAAAAAAAAAAAAAAAAAAAAA")));
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->addPermanentWidget(m_pane102);
    statusBar()->addPermanentWidget(m_pane101);
    statusBar()->showMessage(QStringLiteral("Ready"));

    RebuildMenus();
    resize(1000, 720);
}

MainWindow::~MainWindow() {
    // The child windows close while the frame goes: nothing may reach back
    // (the documents go with the application).
    m_destroying = true;
    disconnect(m_area, nullptr, this, nullptr);
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* f = qobject_cast<ChildFrame*>(w)) {
            f->CloseAgreed();
        }
    delete m_area;
    for (unsigned id : m_attached) {
        app::CommandTable::Get().Detach(id, app::Route::Frame);
        app::CommandTable::Get().SetRule(id, {}); // the rules look at this window
    }
}

void MainWindow::CreateActions() {
    for (const app::CommandRow& row : app::CommandTable::Get().Rows()) {
        auto* action = new QAction(QString::fromUtf8(row.text), this);
        action->setObjectName(QStringLiteral("cmd%1").arg(row.id));
        action->setData(row.id);
        if (*row.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(row.shortcut)));
        action->setStatusTip(QString::fromUtf8(row.prompt));
        action->setToolTip(QString::fromUtf8(*row.tip ? row.tip : row.prompt));
        if (*row.icon) action->setIcon(QIcon(QStringLiteral(":/icons/%1.png").arg(row.icon)));
        action->setCheckable(Checkable(row.id));
        const unsigned id = row.id;
        connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
        addAction(action); // shortcuts work with any menu showing
        m_actions[row.id] = action;
    }
}

QAction* MainWindow::Action(unsigned id) const {
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

void MainWindow::AttachFrameCommands() {
    using app::CommandContext;
    using app::CommandState;
    using app::Route;
    // The frame's handlers, each remembered so that only they go with it.
    struct Table {
        MainWindow& main;
        void Attach(unsigned id, Route route, app::CommandHandler handler,
                    app::CommandRule rule = {}) {
            app::CommandTable::Get().Attach(id, route, std::move(handler), std::move(rule));
            main.m_attached.push_back(id);
        }
        void SetRule(unsigned id, app::CommandRule rule) {
            app::CommandTable::Get().SetRule(id, std::move(rule));
            main.m_attached.push_back(id);
        }
    } table{*this};
    auto visible = [](QWidget* w) {
        return [w](const CommandContext&) { return CommandState{true, w->isVisible()}; };
    };
    table.Attach(
        app::cmd::ViewToolBar, Route::Frame,
        [this](CommandContext&) { m_mainBar->setVisible(!m_mainBar->isVisible()); },
        [this](const CommandContext&) {
            return CommandState{true, m_mainBar->isVisible()};
        });
    table.Attach(
        app::cmd::ViewWaveToolBar, Route::Frame,
        [this](CommandContext&) { m_waveBar->setVisible(!m_waveBar->isVisible()); },
        [this](const CommandContext&) {
            return CommandState{true, m_waveBar->isVisible()};
        });
    table.Attach(
        app::cmd::ViewStatusBar, Route::Frame,
        [this](CommandContext&) { statusBar()->setVisible(!statusBar()->isVisible()); },
        visible(statusBar()));
    table.Attach(app::cmd::WindowNew, Route::Frame, [this](CommandContext& c) {
        if (c.doc) CreateView(*c.doc);
    });
    table.SetRule(app::cmd::WindowNew,
                  [](const CommandContext& c) { return CommandState{c.doc != nullptr}; });
    table.Attach(app::cmd::WindowCascade, Route::Frame,
                 [this](CommandContext&) { m_area->cascadeSubWindows(); });
    table.Attach(app::cmd::WindowTile, Route::Frame,
                 [this](CommandContext&) { m_area->tileSubWindows(); });
    for (unsigned id : {app::cmd::WindowCascade, app::cmd::WindowTile})
        table.SetRule(id, [this](const CommandContext&) {
            return CommandState{!m_area->subWindowList().isEmpty()};
        });
    auto contents = [](CommandContext&) { platform::Ui().ShowHelp(0); };
    table.Attach(app::cmd::HelpFinder, Route::Frame, contents);
    table.Attach(app::cmd::DefaultHelp, Route::Frame, contents);
    table.Attach(app::cmd::Help, Route::Frame, contents);
    table.Attach(app::cmd::ContextHelp, Route::Frame, [this](CommandContext&) {
        m_contextHelp = true;
        QGuiApplication::setOverrideCursor(Qt::WhatsThisCursor);
    });
}

// ---- Menus ------------------------------------------------------------------------

QMenu* MainWindow::BuildMenu(const std::vector<app::MenuEntry>& entries, std::size_t& at,
                             const QString& title, QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    menu->installEventFilter(this);
    connect(menu, &QMenu::aboutToShow, this, &MainWindow::UpdateCommandStates);
    while (at < entries.size()) {
        const app::MenuEntry& e = entries[at++];
        switch (e.kind) {
        case app::MenuEntry::End:
            return menu;
        case app::MenuEntry::Separator:
            menu->addSeparator();
            break;
        case app::MenuEntry::Submenu:
            menu->addMenu(BuildMenu(entries, at, QString::fromUtf8(e.text), menu));
            break;
        case app::MenuEntry::RecentFiles: {
            // A hidden marker: the recent files are listed before it.
            QAction* marker = menu->addAction(QString());
            marker->setVisible(false);
            m_recentSlots.emplace_back(menu, marker);
            break;
        }
        case app::MenuEntry::WindowList: {
            connect(menu, &QMenu::aboutToShow, this, [this, menu] { FillWindowList(menu); });
            break;
        }
        case app::MenuEntry::Command: {
            QAction* action = Action(e.id);
            if (!action) break;
            if (e.text) {
                // The same command under another text: an item of its own.
                auto* alias = menu->addAction(QString::fromUtf8(e.text));
                alias->setStatusTip(action->statusTip());
                const unsigned id = e.id;
                connect(alias, &QAction::triggered, this, [this, id] { Dispatch(id); });
                connect(menu, &QMenu::aboutToShow, alias,
                        [alias, action] { alias->setEnabled(action->isEnabled()); });
            } else {
                menu->addAction(action);
            }
            break;
        }
        }
    }
    return menu;
}

void MainWindow::RebuildMenus() {
    const bool document = ActiveDocument() != nullptr;
    if (document == m_documentMenu && !menuBar()->actions().isEmpty()) return;
    m_documentMenu = document;
    for (QAction* a : menuBar()->actions())
        if (a->menu()) a->menu()->deleteLater();
    menuBar()->clear();
    m_recentSlots.clear();
    const auto& entries =
        app::CommandTable::Menu(document ? app::kMenuDocument : app::kMenuNoDocument);
    std::size_t at = 0;
    while (at < entries.size()) {
        const app::MenuEntry& e = entries[at++];
        if (e.kind != app::MenuEntry::Submenu) continue;
        if (document && m_researchRemoved && QString::fromUtf8(e.text) == QStringLiteral("...")) {
            BuildMenu(entries, at, QString(), this)->deleteLater();
            continue;
        }
        menuBar()->addMenu(BuildMenu(entries, at, QString::fromUtf8(e.text), menuBar()));
    }
    RebuildRecentFiles();
}

void MainWindow::RebuildRecentFiles() {
    const auto& files = m_app.Recent().Files();
    const std::string current = QDir::currentPath().toStdString();
    for (const auto& [menu, marker] : m_recentSlots) {
        for (QAction* a : menu->actions())
            if (a->property("recent").toBool()) {
                menu->removeAction(a);
                a->deleteLater();
            }
        for (int i = 0; i < static_cast<int>(files.size()); ++i) {
            const std::string path = files[static_cast<std::size_t>(i)];
            auto* a = new QAction(
                QString::fromStdString(app::RecentFileList::MenuText(i, path, current)), menu);
            a->setObjectName(QStringLiteral("recent%1").arg(i + 1));
            a->setProperty("recent", true);
            a->setStatusTip(QString::fromStdString(path));
            connect(a, &QAction::triggered, this, [this, path] { m_app.OpenFile(path); });
            menu->insertAction(marker, a);
        }
    }
}

void MainWindow::FillWindowList(QMenu* menu) {
    for (QAction* a : menu->actions())
        if (a->property("windowItem").toBool()) {
            menu->removeAction(a);
            a->deleteLater();
        }
    int n = 0;
    for (QMdiSubWindow* w : m_area->subWindowList()) {
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setProperty("windowItem", true);
        a->setCheckable(true);
        a->setChecked(w == m_area->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_area->setActiveSubWindow(w); });
    }
}

void MainWindow::TrackPopup(int menuId, int submenu, const QPoint& globalPos) {
    const auto& entries = app::CommandTable::Menu(menuId);
    std::size_t at = 0;
    int index = 0;
    while (at < entries.size()) {
        const app::MenuEntry& e = entries[at++];
        if (e.kind != app::MenuEntry::Submenu) continue;
        QMenu* menu = BuildMenu(entries, at, QString::fromUtf8(e.text), this);
        if (index++ == submenu) {
            UpdateCommandStates();
            menu->exec(globalPos);
        }
        menu->deleteLater();
    }
}

void MainWindow::RemoveResearchMenu() {
    m_researchRemoved = true;
    for (QAction* a : menuBar()->actions())
        if (a->text() == QStringLiteral("...")) menuBar()->removeAction(a);
}

void MainWindow::RemoveElectrodeItems() {
    for (unsigned id : kElectrodeItems)
        if (QAction* a = Action(id)) a->setVisible(false);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // F1 over a highlighted menu item opens that command's help.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1)
        if (auto* menu = qobject_cast<QMenu*>(watched))
            if (QAction* a = menu->activeAction(); a && a->data().isValid()) {
                platform::Ui().ShowHelp(0x10000 + a->data().toUInt());
                return true;
            }
    return QMainWindow::eventFilter(watched, event);
}

// ---- Commands ------------------------------------------------------------------------

app::CommandContext MainWindow::Context() {
    m_state.anyDocumentRunning = m_app.Documents().AnyRunning();
    m_state.playbackActive = app::PlaybackActive();
    m_state.splashShowing = m_app.SplashShowing();
    app::CommandContext c;
    c.app = &m_state;
    c.host = this;
    if (DornoView* view = ActiveView()) {
        c.view = view;
        c.viewState = &view->State();
        c.doc = &view->Document();
    }
    return c;
}

void MainWindow::UpdateCommandStates() {
    const app::CommandContext c = Context();
    const auto& table = app::CommandTable::Get();
    for (const auto& [id, action] : m_actions) {
        const app::CommandState s = table.Evaluate(id, c);
        action->setEnabled(s.enabled);
        if (action->isCheckable()) action->setChecked(s.checked);
    }
}

void MainWindow::Dispatch(unsigned id) {
    if (m_contextHelp) {
        m_contextHelp = false;
        QGuiApplication::restoreOverrideCursor();
        platform::Ui().ShowHelp(0x10000 + id);
        return;
    }
    UpdateCommandStates();
    app::CommandContext c = Context();
    app::CommandTable::Get().Execute(id, c);
    // The command may have closed this window's views or the program.
    UpdateCommandStates();
}

// ---- Views -------------------------------------------------------------------------------

DornoView* MainWindow::CreateView(CDornoDoc& doc) {
    auto* view = new DornoView(doc, *this);
    auto* frame = new ChildFrame(view, *this);
    m_area->addSubWindow(frame);
    frame->resize(560, 420);
    frame->show();
    view->setFocus();
    m_area->setActiveSubWindow(frame);
    UpdateTitles();
    RebuildMenus();
    UpdateCommandStates();
    return view;
}

DornoView* MainWindow::ActiveView() const {
    QMdiSubWindow* w = m_area->activeSubWindow();
    if (!w) {
        const auto list = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
        if (list.isEmpty()) return nullptr;
        w = list.last();
    }
    auto* frame = qobject_cast<ChildFrame*>(w);
    return frame ? frame->View() : nullptr;
}

CDornoDoc* MainWindow::ActiveDocument() const {
    DornoView* v = ActiveView();
    return v ? &v->Document() : nullptr;
}

std::vector<DornoView*> MainWindow::Views() const {
    std::vector<DornoView*> out;
    for (QMdiSubWindow* w : m_area->subWindowList(QMdiArea::StackingOrder))
        if (auto* f = qobject_cast<ChildFrame*>(w)) out.push_back(f->View());
    return out;
}

std::vector<DornoView*> MainWindow::ViewsOf(const CDornoDoc* doc) const {
    std::vector<DornoView*> out;
    for (DornoView* v : Views())
        if (&v->Document() == doc) out.push_back(v);
    return out;
}

std::vector<CDornoDoc*> MainWindow::DocumentsInWindowOrder() const {
    std::vector<CDornoDoc*> out;
    auto add = [&](CDornoDoc* d) {
        if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    };
    add(ActiveDocument());
    for (DornoView* v : Views()) add(&v->Document());
    for (CDornoDoc* d : m_app.Documents().Documents()) add(d);
    return out;
}

void MainWindow::ActivateView(DornoView* view) {
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* f = qobject_cast<ChildFrame*>(w); f && f->View() == view) {
            m_area->setActiveSubWindow(w);
            view->setFocus();
        }
}

bool MainWindow::CanCloseView(DornoView* view) {
    CDornoDoc& doc = view->Document();
    if (ViewsOf(&doc).size() > 1) return true;
    return app::CanCloseDocument(doc) == 1;
}

void MainWindow::ViewClosing(DornoView* view) {
    CDornoDoc* doc = &view->Document();
    connect(view, &QObject::destroyed, this, [this, doc] {
        if (m_destroying) return;
        if (!m_app.Documents().Contains(doc) || !doc->GetViews().empty()) return;
        doc->OnCloseDocument();
        m_app.Documents().Remove(doc);
        RebuildMenus();
        UpdateTitles();
        UpdateCommandStates();
    });
}

void MainWindow::DropView(DornoView* view) {
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* f = qobject_cast<ChildFrame*>(w); f && f->View() == view) {
            m_area->removeSubWindow(f);
            f->hide();
            f->deleteLater();
        }
    if (m_destroying) return;
    RebuildMenus();
    UpdateTitles();
    UpdateCommandStates();
}

bool MainWindow::CloseDocument(CDornoDoc* doc) {
    if (!app::CanCloseDocument(*doc)) return false;
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* f = qobject_cast<ChildFrame*>(w); f && &f->View()->Document() == doc)
            f->CloseAgreed();
    return true;
}

void MainWindow::UpdateTitles() {
    std::map<const CDornoDoc*, int> counts, seen;
    const auto views = m_area->subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* w : views)
        if (auto* f = qobject_cast<ChildFrame*>(w)) ++counts[&f->View()->Document()];
    for (QMdiSubWindow* w : views) {
        auto* f = qobject_cast<ChildFrame*>(w);
        if (!f) continue;
        const CDornoDoc* d = &f->View()->Document();
        QString title = QString::fromStdString(d->GetTitle());
        if (counts[d] > 1) title += QStringLiteral(":%1").arg(++seen[d]);
        f->setWindowTitle(title);
    }
    const CDornoDoc* active = ActiveDocument();
    setWindowTitle(
        active ? QStringLiteral("Kelvane - %1").arg(QString::fromStdString(active->GetTitle()))
               : QStringLiteral("Kelvane"));
}

// ---- Frame parts ---------------------------------------------------------------------------

platform::Rect MainWindow::GetWaveToolBarRect() {
    if (layout()) layout()->activate();
    const QRect r = m_waveBar->geometry();
    const QPoint topLeft = mapToGlobal(r.topLeft());
    return {topLeft.x(), topLeft.y(), topLeft.x() + r.width(), topLeft.y() + r.height()};
}

QLabel* MainWindow::Pane(int pane) const {
    return pane == platform::PaneProgress ? m_pane102 : m_pane101;
}

void MainWindow::SetPane(int pane, const std::string& text) {
    Pane(pane)->setText(QString::fromStdString(text));
}

// ---- Placement -------------------------------------------------------------------------------

void MainWindow::RestorePlacement(QSettings& s) {
    app::WindowPlacement p;
    p.flags = s.value(QStringLiteral("flags"), -1).toInt();
    p.showCmd = s.value(QStringLiteral("showCmd"), -1).toInt();
    p.x1 = s.value(QStringLiteral("x1"), -1).toInt();
    p.y1 = s.value(QStringLiteral("y1"), -1).toInt();
    p.x2 = s.value(QStringLiteral("x2"), -1).toInt();
    p.y2 = s.value(QStringLiteral("y2"), -1).toInt();
    std::vector<platform::Rect> screens;
    for (QScreen* screen : QGuiApplication::screens()) {
        const QRect g = screen->geometry();
        screens.push_back({g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
    }
    if (!app::PlacementUsable(p, screens)) return;
    setGeometry(p.x1, p.y1, p.x2 - p.x1, p.y2 - p.y1);
    if (p.showCmd == app::kShowMaximized ||
        (p.showCmd == app::kShowMinimized && (p.flags & app::kRestoreToMaximized)))
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::SavePlacement(QSettings& s) const {
    const QRect g = normalGeometry().isValid() ? normalGeometry() : geometry();
    const int show = isMaximized()   ? app::kShowMaximized
                     : isMinimized() ? app::kShowMinimized
                                     : app::kShowNormal;
    s.setValue(QStringLiteral("flags"), isMaximized() ? app::kRestoreToMaximized : 0);
    s.setValue(QStringLiteral("showCmd"), show);
    s.setValue(QStringLiteral("x1"), g.left());
    s.setValue(QStringLiteral("y1"), g.top());
    s.setValue(QStringLiteral("x2"), g.left() + g.width());
    s.setValue(QStringLiteral("y2"), g.top() + g.height());
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_firstShow) m_firstShow = false;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!m_app.CanExit()) {
        event->ignore();
        return;
    }
    m_app.SaveProfile();
    // The documents have agreed: their windows close without asking again.
    for (QMdiSubWindow* w : m_area->subWindowList())
        if (auto* f = qobject_cast<ChildFrame*>(w)) f->CloseAgreed();
    event->accept();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) m_app.OpenFile(url.toLocalFile().toStdString());
    event->acceptProposedAction();
}

// ---- Host ------------------------------------------------------------------------------------

void MainWindow::ShowModelData(const run_dialogs::ModelDataValues& values) {
    engine_qt::ModelDataDialog dialog(this, values);
    dialog.exec();
}

bool MainWindow::EditDirectories(app::PathForm& form) {
    PathDialog dialog(this, form);
    return dialog.exec() == QDialog::Accepted;
}

void MainWindow::PopupMenu(platform::View* view, int menuId, int submenu, platform::Point screen) {
    if (auto* v = dynamic_cast<DornoView*>(view)) ActivateView(v);
    TrackPopup(menuId, submenu, QPoint(screen.x, screen.y));
}

bool MainWindow::PrintPage(QPrinter& printer, DornoView& view) {
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    platform::QtCanvas canvas(painter, true);
    view.OnPrint(canvas, view.PrintClientRect());
    return painter.end();
}

void MainWindow::PrintView(platform::View* v, PrintMode mode) {
    auto* view = dynamic_cast<DornoView*>(v);
    if (!view) return;
    QPrinter& printer = m_app.Printer();
    auto print = [&](QPrinter& p) {
        if (!PrintPage(p, *view))
            platform::Ui().MessageBox("Unable to access the printer.", platform::MsgIconExclamation,
                                      0, "Error");
    };
    switch (mode) {
    case PrintMode::Dialog: {
        QPrintDialog dialog(&printer, this);
        dialog.setObjectName(QStringLiteral("PrintDialog"));
        dialog.setMinMax(1, 1);
        if (dialog.exec() == QDialog::Accepted) print(printer);
        break;
    }
    case PrintMode::Direct:
        print(printer);
        break;
    case PrintMode::Preview: {
        QPrintPreviewDialog preview(&printer, this);
        preview.setObjectName(QStringLiteral("PrintPreview"));
        connect(&preview, &QPrintPreviewDialog::paintRequested, this,
                [&](QPrinter* p) { PrintPage(*p, *view); });
        preview.exec();
        break;
    }
    }
}

} // namespace app_qt
