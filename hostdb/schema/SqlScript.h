// Splits a script of Oracle statements into the statements it holds: each ends at a ';' that
// is outside string literals, quoted names and comments; the ';' itself is dropped, as Oracle
// takes statements without it. Comment lines between statements are dropped too.
#pragma once

#include <QString>
#include <QStringList>

namespace hostdb {

QStringList splitSqlScript(const QString &script);

} // namespace hostdb
