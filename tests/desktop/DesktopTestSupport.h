// Helpers of the desktop tests: acting on modal windows from inside their
// event loops, and looking at widgets and pictures.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace desktop_test {

// Calls act with the modal window on top as soon as one shows (polling from
// the event loop that the modal window runs); gives up after timeoutMs.
// The helpers' timers belong to the application under this name, so that
// one test's helper that never met its window ends with that test.
constexpr const char* kHelperName = "desktop-test-helper";

inline QTimer* HelperTimer() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QString::fromUtf8(kHelperName));
    return timer;
}

inline void CancelPendingHelpers() {
    for (QTimer* t : QCoreApplication::instance()->findChildren<QTimer*>(
             QString::fromUtf8(kHelperName), Qt::FindDirectChildrenOnly))
        delete t;
}

inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 120000) {
    auto* timer = HelperTimer();
    auto waited = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, waited, timeoutMs] {
        *waited += 10;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (*waited > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Answers the next modal windows in order, each with the button of that
// text (pressed from the event loop, so that a button may open the next
// window), and keeps what each message box said.
class ModalScript {
public:
    explicit ModalScript(QStringList buttons) : m_buttons(std::move(buttons)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start(5);
    }
    QStringList said;
    bool Done() const { return m_buttons.isEmpty(); }

private:
    void Poll() {
        if (m_handled) return; // the last one answered is still closing
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || m_buttons.isEmpty()) return;
        auto* text = modal->findChild<QLabel*>(QStringLiteral("text"));
        said << (text ? text->text() : modal->windowTitle());
        const QString press = m_buttons.takeFirst();
        m_handled = modal;
        for (QAbstractButton* b : modal->findChildren<QAbstractButton*>())
            if (b->text() == press) {
                QTimer::singleShot(0, b, [b] { b->click(); });
                return;
            }
        QTimer::singleShot(0, modal, [modal] {
            if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
        });
    }

    QStringList m_buttons;
    QTimer m_timer;
    QPointer<QWidget> m_handled;
};

// Chooses the file in Qt's file dialog and confirms it, again every 50 ms
// until the dialog has closed (the dialog reads its folder in a thread of its
// own, and on a busy machine a first confirmation can come too early).
inline void AcceptFileDialog(QFileDialog* dialog, const QString& path) {
    auto* timer = HelperTimer();
    auto tries = std::make_shared<int>(0);
    QPointer<QFileDialog> guarded(dialog);
    QObject::connect(timer, &QTimer::timeout, [timer, guarded, path, tries] {
        if (!guarded || !guarded->isVisible() || ++*tries > 1200) {
            timer->stop();
            timer->deleteLater();
            return;
        }
        // Typed as a person would: the name field takes a whole path.
        if (auto* name = guarded->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        else
            guarded->selectFile(path);
        QMetaObject::invokeMethod(guarded.data(), "accept", Qt::QueuedConnection);
    });
    timer->start(50);
}

// Processes events for a while.
inline void Spin(int ms = 20) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    while (t.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 5);
    // Windows closed with deleteLater go now, as at the event loop's return.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The number of distinct colours of a picture (1 means blank).
inline int DistinctColors(const QImage& image) {
    QImage img = image.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> seen;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            if (std::find(seen.begin(), seen.end(), c) == seen.end()) {
                seen.push_back(c);
                if (seen.size() > 64) return 65;
            }
        }
    return static_cast<int>(seen.size());
}

} // namespace desktop_test
