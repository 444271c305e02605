// The library's own application object. The process's QApplication may belong to the host,
// so the library keeps an object of its own for what its windows need: the owner of its forms
// (a hidden application window), the handler of unhandled exceptions, message processing.
// Every event handler of a library window runs through dispatch(), the one place that stops
// exceptions: they never cross Qt's event loop. Everything here lives on the UI thread.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <utility>

namespace zui {

// Receives every exception that escapes an event handler, except the silent abort.
using ExceptionHandler = std::function<void(QObject *sender, const std::exception &error)>;

class Application : public QObject {
    Q_OBJECT
public:
    Application();
    ~Application() override; // frees every form still owned, then the application window
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // The application object alive in this process, or null.
    static Application *instance();

    // Hidden top-level window that owns the library's forms; made on first use.
    QWidget *window();
    bool hasWindow() const { return !window_.isNull(); }

    void setOnException(ExceptionHandler handler) { onException_ = std::move(handler); }
    const ExceptionHandler &onException() const { return onException_; }
    bool hasOnException() const { return static_cast<bool>(onException_); }

    // Hands an error to the installed handler, or shows it in a plain message box when none is
    // installed. Silent aborts are dropped. An error raised by the handler itself goes to the
    // plain box and never back to the handler. An error that arrives while the handler is busy
    // (from a window it shows) reaches the handler again, which decides what to do with it; past
    // kMaxHandlerNesting nested calls the plain box takes over, so the handler can never call
    // itself without end.
    void handleException(QObject *sender, const std::exception &error);
    static constexpr int kMaxHandlerNesting = 8;

    // The default presentation: the error text in a box with the error icon and an OK button.
    static void showException(const std::exception &error);

    // Lets the windows handle the messages waiting for them.
    static void processMessages();

private:
    QPointer<QWidget> window_;
    ExceptionHandler onException_;
    int handlerDepth_ = 0; // > 0 while onException_ runs
};

// How many exceptions handlers have raised into the dispatch point since the process started,
// silent aborts included. A caller that sets handlers off indirectly (a focus change runs exit
// handlers) compares two readings to learn whether one of them raised.
unsigned long long raisedHandlerCount() noexcept;

// Routes the exception being handled (call inside a catch block) to the application object,
// or to the plain box when there is none. Unknown exception types get a generic text.
void handleCurrentException(QObject *sender) noexcept;

// The one dispatch point: runs an event handler of a library window and stops every exception
// it raises there. Returns false when the handler raised.
template <typename Handler>
bool dispatch(QObject *sender, Handler &&handler) noexcept {
    try {
        std::forward<Handler>(handler)();
        return true;
    } catch (...) {
        handleCurrentException(sender);
        return false;
    }
}

// Binds a signal to a form's handler in the system's style, `void Form::Handler(QObject *Sender)`;
// the handler runs through dispatch() with the signal's sender.
template <typename Sender, typename Signal, typename Receiver>
QMetaObject::Connection connect(Sender *sender, Signal signal, Receiver *receiver,
                                void (Receiver::*handler)(QObject *)) {
    return QObject::connect(sender, signal, receiver, [sender, receiver, handler] {
        dispatch(sender, [&] { (receiver->*handler)(sender); });
    });
}

// Binds a signal to any callable taking the signal's arguments, run through dispatch().
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connect(Sender *sender, Signal signal, const QObject *context, Fn fn) {
    return QObject::connect(sender, signal, context, [sender, fn](auto &&...args) {
        dispatch(sender, [&] { fn(std::forward<decltype(args)>(args)...); });
    });
}

} // namespace zui
