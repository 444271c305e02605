// The database error: message for users, statement kept apart.
#include "platform/db/DatabaseError.h"

namespace zdb {

DatabaseError::DatabaseError(const QString &message, const QString &statement, int nativeCode)
    : message_(message)
    , statement_(statement)
    , nativeCode_(nativeCode)
    , utf8_(message.toUtf8()) {}

const char *DatabaseError::what() const noexcept {
    return utf8_.constData();
}

} // namespace zdb
