// Key preview: a form that sees the characters typed in it before the focused control does.
// The filter watches the form and every widget it holds, also those added later; for each key
// press that types a character it calls the form's handler with that character, which may
// leave it, replace it, or clear it (a null character) so that the control never sees it.
#pragma once

#include "platform/ui/WidgetTreeFilter.h"

#include <QChar>

#include <functional>

class QWidget;

namespace zui {

class KeyPreview : public WidgetTreeFilter {
    Q_OBJECT
public:
    using Handler = std::function<void(QChar &key)>;

    // Owned by `form`; the handler runs through the dispatch point.
    KeyPreview(QWidget *form, Handler handler);

protected:
    bool filterEvent(QObject *watched, QEvent *event) override;

private:
    Handler handler_;
    bool resending_ = false; // true while a replaced character goes on to its control
};

} // namespace zui
