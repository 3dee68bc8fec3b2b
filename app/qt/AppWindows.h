// The application's own windows: the help window, the splash window, the
// About box and the Set Directories dialog.
#pragma once

#include "app/PathForm.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

class QLineEdit;
class QTextBrowser;

namespace app_qt {

// The help pages (resources/help/*.html) by topic number; a topic without a
// page of its own shows the page of commands not built yet.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent);
    void ShowTopic(unsigned topic);
    // The resource shown for a topic.
    static QString PageOf(unsigned topic);
    QTextBrowser* Browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};

// The program icon at double size with its frame and shadow, drawn through
// the Canvas.
class BigIcon : public QWidget {
    Q_OBJECT
public:
    explicit BigIcon(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_icon; // 8-bit indexed
};

// The start-up window: the program's picture, the big icon, the version and
// a one-line notice; closed by the application's idle step.
class SplashWindow : public QDialog {
    Q_OBJECT
public:
    explicit SplashWindow(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage m_picture;
};

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);
};

// "Wave Path": the seven folders, checked by the form on OK.
class PathDialog : public QDialog {
    Q_OBJECT
public:
    PathDialog(QWidget* parent, app::PathForm& form);
    void accept() override;
    QLineEdit* Field(int i) const { return m_fields[i]; }

private:
    app::PathForm& m_form;
    QLineEdit* m_fields[app::DirectorySettings::kFolderCount];
};

// The program icon (resources/icons/kelvane.png).
QIcon ProgramIcon();

} // namespace app_qt
