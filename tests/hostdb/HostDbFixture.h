// A host database for a test: its own installation settings file (with a role password the
// test makes up, stored through the settings mechanism), a new host database file, optionally
// the R206 fixture, and connections through the C interface with a connection component
// attached, the way a host hands its connection to the plug-in.
#pragma once

#include "platform/core/InstallationSettings.h"
#include "platform/db/Database.h"
#include "platform/db/FieldType.h"
#include "platform/db/zelta_db.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace hostdbtest {

// Points ZELTA_SETTINGS at a file of the test's own and stores a fresh random role password
// in it; restores the environment when it goes.
class TestSettings {
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;

    QString rolePassword() const { return zelta::InstallationSettings::load().rolePassword; }

private:
    QTemporaryDir dir_;
    std::vector<std::pair<QByteArray, std::optional<QByteArray>>> saved_;
};

struct QueryResult {
    QStringList names;
    std::vector<zdb::FieldType> types;
    std::vector<std::vector<QVariant>> rows; // null = invalid QVariant; dates as double days
};

// One connection through the C interface, with a connection component attached to it.
class Connection {
public:
    Connection(const QString &path, const QString &user);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    zdb_connection *handle() const { return handle_; }
    zdb::Database &database() { return *database_; }

    // Runs a statement that returns rows; `binds` are (name, value) pairs, the value's type
    // choosing the parameter's (QString text, double float, an invalid QVariant a text null).
    QueryResult query(const QString &sql,
                      const std::vector<std::pair<QString, QVariant>> &binds = {});
    void exec(const QString &sql, const std::vector<std::pair<QString, QVariant>> &binds = {});

private:
    zdb_connection *handle_ = nullptr;
    std::unique_ptr<zdb::Database> database_;
};

class HostDbTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the statements of tests/hostdb/<name> on a connection of its own.
    void applyScript(const QString &name);
    std::unique_ptr<Connection> connect(const QString &user = QStringLiteral("TESTE"));

    TestSettings settings;
    QTemporaryDir dir;
    QString path;
};

QString sourceFile(const QString &relative); // under ZELTA_SOURCE_DIR

} // namespace hostdbtest
