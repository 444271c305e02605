// A control's key-down event of the system's kind, `Handler(Key, Shift)`: it runs through the
// dispatch point for every key press the control receives, and a handler that sets Key to 0
// keeps the key from the control. Installed after other filters of the control, it sees the
// key before them.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace zlookup {

class KeyDownHandler : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(int &Key, Qt::KeyboardModifiers Shift)>;

    // Owned by `control`.
    KeyDownHandler(QWidget *control, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler handler_;
};

} // namespace zlookup
