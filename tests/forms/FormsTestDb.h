// A small table on a fresh SQLite file for the forms' grids: three columns, three rows whose
// order differs by each column, so a sort shows in the first row.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

namespace ztest {

struct FormsTestDb {
    static constexpr const char *kAlias = "Forms_Test";

    FormsTestDb() {
        db.setAliasName(QLatin1String(kAlias));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("forms.db")),
                      QStringLiteral("SQL DIALECT=SQLITE"), QStringLiteral("CREATE DATABASE=YES")});
        db.open();
        exec("create table lote (codigo integer, produto varchar(20), peso real)");
        exec("insert into lote values (1, 'costela', 30.5)");
        exec("insert into lote values (2, 'acem', 10.25)");
        exec("insert into lote values (3, 'bisteca', 5)");
    }

    void exec(const char *sql) {
        zdb::Query q;
        q.setAliasName(QLatin1String(kAlias));
        q.sql().add(QString::fromUtf8(sql));
        q.execSql();
    }

    // A query of the table on the test database, its SQL as the lines given.
    void prepare(zdb::Query &query, const QStringList &lines) {
        query.setAliasName(QLatin1String(kAlias));
        query.sql().setLines(lines);
    }

    QTemporaryDir dir;
    zdb::Database db;
};

} // namespace ztest
