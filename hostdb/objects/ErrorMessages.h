// How zelta.pkg_erro.mensagem_erro turns an error's text into the message a user reads. The
// text is searched for error codes: first the host's own codes (ZLT-nnnnn), then Oracle's
// (ORA-nnnnn), each in order of appearance; the first code the message table knows gives its
// message. An application error (ORA-20000 to ORA-20999) the table does not know carries the
// host's own message: the rest of its line. Anything else gets the generic message. Only an
// empty text (Oracle's NULL) gives no message.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace hostdb {

// The message table: the message of a code ("ORA-00001"), or none.
using MessageLookup = std::function<std::optional<QString>(const QString &code)>;

std::optional<QString> userMessageForError(const QString &errorText, const MessageLookup &lookup);

QString genericErrorMessage();

} // namespace hostdb
