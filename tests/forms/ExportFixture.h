// A small table for the export tests, on a fresh SQLite file in plain SQLite SQL so that every
// field type the exports tell apart occurs: float, integer, text, date-time and Boolean, with a
// row of nulls between two full ones.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db.setAliasName(QStringLiteral("Data_Base"));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("test.db")),
                      QStringLiteral("SQL DIALECT=SQLITE"), QStringLiteral("CREATE DATABASE=YES")});
        exec("create table v (peso NUMBER, qtd INTEGER, nome VARCHAR2(40), data DATE,"
             " ativo BOOLEAN)");
        // 45000.5 = 15/03/2023 12:00, 45001 = 16/03/2023.
        exec("insert into v values (2.5, 7, 'Picanha', 45000.5, 1)");
        exec("insert into v values (null, null, null, null, null)");
        exec("insert into v values (-1234.125, 0, 'Acém \"A\"', 45001, 0)");
    }

    void exec(const QString &sql) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().add(sql);
        q.execSql();
    }

    // The table's rows in insertion order (or none), with a display label on qtd and a
    // display format on ativo, as a report form sets them.
    void openQuery(bool empty = false) {
        query.setAliasName(QStringLiteral("Data_Base"));
        query.sql().setText(QStringLiteral("select peso, qtd, nome, data, ativo from v") +
                            (empty ? QStringLiteral(" where 1 = 0") : QString()) +
                            QStringLiteral(" order by rowid"));
        query.open();
        query.fieldByName(QStringLiteral("qtd")).setDisplayLabel(QStringLiteral("Quantidade"));
        query.fieldByName(QStringLiteral("ativo")).setDisplayFormat(QStringLiteral("Sim;Não"));
    }

    QString file(const QString &name) const { return dir.filePath(name); }
    // Names in the folder besides the database, to see that no temporary file stays.
    QStringList filesBesideDatabase() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral("test.db"));
        return names;
    }

    QTemporaryDir dir;
    zdb::Database db;
    zdb::Query query;
};
