// Messages that every driver gives in the same words, so that a program (and the error
// dialog) meets one text for one situation whatever the database behind it.
#pragma once

#include "platform/db/Export.h"

#include <QString>

namespace zdb {

// The running statement was ended by zdb_cancel / interrupt(); Oracle's wording.
ZDB_EXPORT QString cancelledMessage();
constexpr int kCancelledCode = 1013;

// Another program held what the statement had to change for longer than `seconds`; `detail`
// is the database's own text.
ZDB_EXPORT QString lockWaitMessage(int seconds, const QString &detail);

// The connection broke; every later call on it fails with this message.
ZDB_EXPORT QString lostConnectionMessage(const QString &detail);

// `text` with every occurrence of `secret` (a password) replaced by "***".
ZDB_EXPORT QString withoutSecret(QString text, const QString &secret);

} // namespace zdb
