// The host's side of the session table: before it hands its connection to a plug-in, a host
// leaves its connection parameters there as rows named "*BDE*" + key, with the value as text
// and an ascending order number, which the plug-in reads in that order and deletes. Through
// zsql the same rows are written by ZELTA.PKG_SESSAO.GRAVA_PARAMETRO(nome, valor).
#pragma once

#include "platform/db/zelta_db.h"

#include <QList>
#include <QString>

namespace hostdb {

struct SessionParameter {
    QString name;  // without the prefix: "LANGUAGE", "DEFAULT COMPANY", "USER NAME", ...
    QString value; // empty text is stored as NULL, as Oracle stores ''
};

// Replaces the "*BDE*" rows of ZELTA.ZELTA_SESSION by one row per parameter, N_VALUE 1, 2, ...
// in the order given; other rows stay. Throws std::runtime_error with the database's message.
void writeSessionRows(zdb_connection *connection, const QList<SessionParameter> &parameters);

} // namespace hostdb
