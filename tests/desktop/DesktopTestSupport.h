// Helpers of the desktop tests: acting on modal windows from inside their
// event loops, and looking at widgets and pictures.
#pragma once

#include <QApplication>
#include <QImage>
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
