// The one exception class of the database client. Its message is the database's own text
// (or the client's, for misuse such as an unknown field); the failing statement travels
// beside it for technical use and is never part of what() or message().
#pragma once

#include "platform/db/Export.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace zdb {

class ZDB_EXPORT DatabaseError : public std::exception {
public:
    explicit DatabaseError(const QString &message, const QString &statement = {},
                           int nativeCode = 0);

    const char *what() const noexcept override; // message() in UTF-8

    const QString &message() const { return message_; }
    const QString &statement() const { return statement_; } // empty when none
    int nativeCode() const { return nativeCode_; }          // driver's error code, 0 = none

private:
    QString message_;
    QString statement_;
    int nativeCode_;
    QByteArray utf8_;
};

} // namespace zdb
