// The library's application object: its hidden owner window and the exception hook.
#include "Application.h"

#include "platform/ui/MessageDlg.h"
#include "platform/ui/SilentAbort.h"

#include <QCoreApplication>

#include <cassert>
#include <stdexcept>

namespace zui {

namespace {

Application *current = nullptr;     // the one application object of the process, or null
unsigned long long raisedCount = 0; // handlers that raised; UI thread only

} // namespace

Application::Application() {
    // One library, one application object: a second one would split the forms' ownership.
    assert(current == nullptr);
    current = this;
    setObjectName(QStringLiteral("Application"));
}

Application::~Application() {
    // Forms first: their destructors may still ask for the application object.
    delete window_.data();
    if (current == this) {
        current = nullptr;
    }
}

Application *Application::instance() {
    return current;
}

QWidget *Application::window() {
    if (window_.isNull()) {
        window_ = new QWidget(nullptr, Qt::Window);
        window_->setObjectName(QStringLiteral("ApplicationWindow"));
        window_->setAttribute(Qt::WA_DontShowOnScreen);
    }
    return window_.data();
}

void Application::handleException(QObject *sender, const std::exception &error) {
    if (dynamic_cast<const SilentAbort *>(&error) != nullptr) {
        return;
    }
    if (!onException_ || handlerDepth_ >= kMaxHandlerNesting) {
        showException(error);
        return;
    }
    struct DepthGuard {
        int &depth;
        explicit DepthGuard(int &d)
            : depth(++d) {}
        ~DepthGuard() { --depth; }
    } guard(handlerDepth_);
    try {
        onException_(sender, error);
    } catch (const SilentAbort &) {
    } catch (const std::exception &inner) {
        showException(inner);
    } catch (...) {
        showException(std::runtime_error("Erro desconhecido."));
    }
}

void Application::showException(const std::exception &error) {
    messageDlg(QString::fromUtf8(error.what()), MsgDlgType::Error, MsgDlgButton::OK);
}

void Application::processMessages() {
    QCoreApplication::processEvents();
}

unsigned long long raisedHandlerCount() noexcept {
    return raisedCount;
}

void handleCurrentException(QObject *sender) noexcept {
    ++raisedCount;
    try {
        try {
            throw;
        } catch (const SilentAbort &) {
        } catch (const std::exception &error) {
            if (Application *app = Application::instance()) {
                app->handleException(sender, error);
            } else {
                Application::showException(error);
            }
        } catch (...) {
            const std::runtime_error unknown("Erro desconhecido.");
            if (Application *app = Application::instance()) {
                app->handleException(sender, unknown);
            } else {
                Application::showException(unknown);
            }
        }
    } catch (...) {
        // Showing the error failed as well (no memory, no display): nothing is left to tell.
    }
}

} // namespace zui
