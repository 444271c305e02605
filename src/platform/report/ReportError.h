// The engine's user-facing error: a report that cannot be generated for a reason the user or
// the report's author can act on (a field missing from the data, a page with no room left).
#pragma once

#include <QString>

#include <stdexcept>

namespace zreport {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message)
        : std::runtime_error(message.toStdString())
        , message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace zreport
