// Drives modal windows from tests: the action runs on the first modal widget of the wanted
// type that becomes active after the call, from inside the event loop that window runs.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ztest {

// Polls every 10 ms; gives up after timeoutMs so that a window that never opens fails the test
// (through its own assertions) instead of hanging it.
template <typename W = QWidget>
void whenModal(std::function<void(W *)> action, int timeoutMs = 5000) {
    auto *timer = new QTimer;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, clock, timeoutMs] {
        W *modal = qobject_cast<W *>(QApplication::activeModalWidget());
        if (modal == nullptr && clock.elapsed() < timeoutMs) {
            return;
        }
        timer->stop();
        timer->deleteLater();
        if (modal != nullptr) {
            action(modal);
        }
    });
    timer->start(10);
}

} // namespace ztest
