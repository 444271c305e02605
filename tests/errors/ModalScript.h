// Drives every modal window that becomes active while the script lives, in the order they
// appear, nested ones included: the action gets each showing of a window once and must close
// it (or open another modal window, which the script then handles inside it).
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

namespace ztest {

class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget *)> action)
        : action_(std::move(action)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }
    ModalScript(const ModalScript &) = delete;
    ModalScript &operator=(const ModalScript &) = delete;

private:
    void poll() {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        for (const QPointer<QWidget> &w : handling_) {
            if (w == modal) {
                return; // its action is still running (a nested loop of its own)
            }
        }
        handling_.emplace_back(modal);
        // The action runs from a timer of its own: a timer whose slot is still running does
        // not fire again, so the polling timer stays free for windows the action opens.
        QTimer::singleShot(0, &timer_, [this, window = QPointer<QWidget>(modal)] {
            if (!window.isNull()) {
                action_(window);
            }
            std::erase_if(handling_, [&](const QPointer<QWidget> &w) { return w == window; });
        });
    }

    std::function<void(QWidget *)> action_;
    QTimer timer_;
    std::vector<QPointer<QWidget>> handling_;
};

} // namespace ztest
