// A fresh SQLite file per test, and the connection component "Data_Base" over it, the way
// the library names its one connection.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class DbFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("test.db"));
        db.setAliasName(QStringLiteral("Data_Base"));
        db.setDriverName(QStringLiteral("SQLITE"));
        // The client on plain SQLite: these tests are about the client, not the dialect.
        db.setParams({QStringLiteral("DATABASE=") + path, QStringLiteral("SQL DIALECT=SQLITE"),
                      QStringLiteral("CREATE DATABASE=YES")});
    }

    // Runs a command on Data_Base through a query of its own.
    void exec(const QString &sql) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Data_Base"));
        q.sql().add(sql);
        q.execSql();
    }

    QTemporaryDir dir;
    QString path;
    zdb::Database db;
};
