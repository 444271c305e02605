// Answers the message boxes a call shows, in order, and records each one's title and text.
// A box beyond the planned answers is recorded and closed with its escape button, so an
// unexpected box fails the comparison instead of hanging the test.
#pragma once

#include "platform/ui/ModalResult.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <utility>

namespace ztest {

struct SeenBox {
    QString title;
    QString text;
    bool operator==(const SeenBox &) const = default;
};

inline void PrintTo(const SeenBox &box, std::ostream *os) {
    *os << '{' << box.title.toStdString() << " | " << box.text.toStdString() << '}';
}

class BoxRecorder {
public:
    explicit BoxRecorder(std::deque<zui::ModalResult> answers = {})
        : answers_(std::move(answers)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(10);
    }

    const std::vector<SeenBox> &seen() const { return seen_; }

private:
    void poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (box == nullptr || box == answered_) {
            return;
        }
        answered_ = box;
        seen_.push_back({box->windowTitle(), box->text()});
        QAbstractButton *button = box->escapeButton();
        if (!answers_.empty()) {
            const zui::ModalResult wanted = answers_.front();
            answers_.pop_front();
            for (QAbstractButton *b : box->buttons()) {
                if (b->property("modalResult").toInt() == wanted) {
                    button = b;
                }
            }
        }
        if (button != nullptr) {
            button->click();
        } else {
            box->reject();
        }
    }

    QTimer timer_;
    std::deque<zui::ModalResult> answers_;
    std::vector<SeenBox> seen_;
    QPointer<QMessageBox> answered_; // the box being closed: answered once
};

} // namespace ztest
