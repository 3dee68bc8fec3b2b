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
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer;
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

// Types a path into an open file chooser's name box and accepts it. (The
// chooser's selectFile leaves the box alone while it has the focus, as it
// has once the chooser shows.)
inline void AcceptFileDialog(QFileDialog* chooser, const QString& path) {
    if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    else
        chooser->selectFile(path);
    QMetaObject::invokeMethod(chooser, "accept");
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

// Processes events for a while.
inline void Spin(int ms = 20) {
    QTimer t;
    t.setSingleShot(true);
    t.start(ms);
    while (t.isActive()) QApplication::processEvents(QEventLoop::AllEvents, 5);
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
