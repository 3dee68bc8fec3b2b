/*
 * Builds the help, splash, About and folder windows from Qt widgets and embedded resources, with
 * texts, drawing and checks taken from the app layer. The splash window paints its picture and
 * carries the icon widget and two labels on top. The icon widget hands its pixels to the shared
 * canvas drawing code. The folder dialog edits a form owned by its caller, writing the fields back
 * and validating them before it closes.
 */
#include "app/qt/AppWindows.h"

#include "app/Application.h"
#include "app/ViewPaint.h"
#include "platform/Ui.h"
#include "platform/qt/HelpButton.h"
#include "platform/qt/QtCanvas.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace app_qt {

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/icons/kelvane.png"));
}

// ---- Help -------------------------------------------------------------------------

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Kelvane Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new QTextBrowser;
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    // Links to outside pages are not handed to the system browser; relative links between help
    // pages still work inside the window.
    m_browser->setOpenExternalLinks(false);
    layout->addWidget(m_browser);
    resize(640, 520);
}

QString HelpWindow::PageOf(unsigned topic) {
    const QString page = QString::fromStdString(app::HelpPageName(topic));
    if (QFile::exists(QStringLiteral(":/help/") + page)) return page;
    return QString::fromUtf8(app::kHelpNotYetPage);
}

// The window may already be open behind others or hidden, so after loading the page it is shown,
// raised and given the focus.
void HelpWindow::ShowTopic(unsigned topic) {
    m_browser->setSource(QUrl(QStringLiteral("qrc:/help/") + PageOf(topic)));
    show();
    raise();
    activateWindow();
}

// ---- Splash --------------------------------------------------------------------------

BigIcon::BigIcon(QWidget* parent) : QWidget(parent) {
    // DrawBigIcon is given an indexed image, so the picture is reduced in two steps: RGB32 drops
    // the alpha channel, then Indexed8 gives one byte a pixel with a colour table of at most 256
    // entries.
    m_icon = QImage(QStringLiteral(":/icons/kelvane.png"))
                 .convertToFormat(QImage::Format_RGB32)
                 .convertToFormat(QImage::Format_Indexed8);
    // Pixels that the drawing leaves untouched let the splash picture show through.
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize BigIcon::sizeHint() const {
    // Twice 32 pixels plus 8 makes 72 pixels a side.
    return {2 * 32 + 8, 2 * 32 + 8};
}

void BigIcon::paintEvent(QPaintEvent*) {
    if (m_icon.isNull()) return;
    // Zero-filled, so entries past the end of a shorter colour table are black instead of
    // undefined.
    platform::Rgb palette[256] = {};
    const QList<QRgb> table = m_icon.colorTable();
    for (int i = 0; i < table.size() && i < 256; ++i)
        palette[i] = {static_cast<std::uint8_t>(qRed(table[i])),
                      static_cast<std::uint8_t>(qGreen(table[i])),
                      static_cast<std::uint8_t>(qBlue(table[i]))};
    // Borrows the pixels and the local palette without copying them, so it must not outlive this
    // call. The row stride is passed apart from the width because QImage pads rows to a multiple
    // of four bytes: a row 30 pixels wide takes 32.
    platform::IndexedImage icon{m_icon.constBits(), m_icon.width(), m_icon.height(),
                                static_cast<std::ptrdiff_t>(m_icon.bytesPerLine()), palette};
    QPainter painter(this);
    platform::QtCanvas canvas(painter);
    app::DrawBigIcon(canvas, icon, {0, 0, width(), height()});
}

SplashWindow::SplashWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setModal(false);
    m_picture = QImage(QStringLiteral(":/pictures/splash.png"));
    // The size must be settled before the labels are placed, since their positions are measured
    // from the bottom edge.
    setFixedSize(m_picture.isNull() ? QSize(480, 300) : m_picture.size());
    auto* icon = new BigIcon(this);
    icon->setObjectName(QStringLiteral("bigIcon"));
    icon->setGeometry(16, 16, icon->sizeHint().width(), icon->sizeHint().height());
    auto* version = new QLabel(QString::fromStdString(app::VersionText()), this);
    version->setObjectName(QStringLiteral("version"));
    auto* notice = new QLabel(
        QStringLiteral("Elastic waves in voxel bodies. Free to use; no warranty of any kind."),
        this);
    notice->setObjectName(QStringLiteral("notice"));
    for (QLabel* l : {version, notice}) l->setStyleSheet(QStringLiteral("color: white;"));
    // At the fallback height of 300 the version starts at 244 and the notice at 268, which leaves
    // 12 pixels below the notice.
    version->setGeometry(16, height() - 56, width() - 32, 20);
    notice->setGeometry(16, height() - 32, width() - 32, 20);
}

// Without a picture a dark fill takes its place, on which the white labels stay readable.
void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_picture.isNull())
        painter.fillRect(rect(), QColor(20, 60, 80));
    else
        painter.drawImage(rect(), m_picture);
}

// ---- About -----------------------------------------------------------------------------

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About Kelvane"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(ProgramIcon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    auto* text = new QLabel(QString::fromStdString(app::AboutText()));
    text->setObjectName(QStringLiteral("version"));
    row->addWidget(icon);
    row->addWidget(text, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// ---- Set Directories ------------------------------------------------------------------

PathDialog::PathDialog(QWidget* parent, app::PathForm& form) : QDialog(parent), m_form(form) {
    setObjectName(QStringLiteral("WavePath"));
    setWindowTitle(QString::fromUtf8(app::PathForm::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QFormLayout;
    for (int i = 0; i < app::DirectorySettings::kFolderCount; ++i) {
        // The fields start from the form's texts and keep the folder index i, which ties label,
        // edit field and form entry together.
        m_fields[i] = new QLineEdit(QString::fromStdString(form.fields[i]));
        m_fields[i]->setObjectName(QStringLiteral("folder%1").arg(i));
        m_fields[i]->setMinimumWidth(360);
        fields->addRow(QString::fromUtf8(app::DirectorySettings::Label(i)), m_fields[i]);
    }
    layout->addLayout(fields);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    platform::AddHelpButton(this, buttons, app::PathForm::kHelpTopic);
    connect(buttons, &QDialogButtonBox::accepted, this, &PathDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Copies the texts into the form before checking them, so after a rejected OK followed by Cancel
// the form still holds the edited texts. The caller must go by the dialog's result, not by the
// form's contents.
void PathDialog::accept() {
    for (int i = 0; i < app::DirectorySettings::kFolderCount; ++i)
        m_form.fields[i] = m_fields[i]->text().toStdString();
    std::string message;
    int field = 0;
    // Validate reports the offending field by index; the dialog stays open with that text selected
    // for retyping, because the base accept is not reached.
    if (!m_form.Validate(message, field)) {
        platform::Ui().MessageBox(message, platform::MsgIconExclamation, 0);
        m_fields[field]->setFocus();
        m_fields[field]->selectAll();
        return;
    }
    QDialog::accept();
}

} // namespace app_qt
