// The SQLite driver's seams: connection extensions run on every new connection, and the
// statement translator decides what SQLite runs and how result columns are typed and named.
#include "platform/db/SqliteConnection.h"

#include "DbFixture.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/SqliteExtensions.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Stands in for a dialect: "CALL x" becomes two statements, the second giving rows, and the
// result columns get Oracle types and names of their own.
class FakeTranslator : public zdb::StatementTranslator {
public:
    zdb::Translation translate(const QString &sql, const zdb::Params &) override {
        // The text is recorded before the choice, so a refused statement is listed too.
        seen << sql;
        zdb::Translation t;
        t.emptyTextBindsNull = true;
        if (sql.startsWith("CALL")) {
            t.statements << "insert into log values (:v)"
                         << "select 45000 as a, 7 as b, 8 as c from log";
            // The hints go by position. The second gives a type but no name, so the column stays
            // "b"; the third column has no hint at all.
            t.columns = {{zdb::OracleType::Date, QStringLiteral("DATA")},
                         {zdb::OracleType::Number, std::nullopt}};
        } else if (sql.startsWith("FAIL")) {
            throw zdb::DatabaseError("ORA-00900: invalid SQL statement");
        } else {
            t.statements << sql;
        }
        return t;
    }
    // Holds each text given to this translator, including the ones that prepare the tables, so a
    // test looks at the last entry.
    QStringList seen;
};

class SqliteConnectionTest : public DbFixture {
protected:
    // Registrations outlast the test that made them, and their callbacks hold references to that
    // test's locals. They must be gone before another test opens a connection. Tests that added
    // only "test" remove both names as well.
    void TearDown() override {
        zdb::SqliteExtensions::remove("test");
        zdb::SqliteExtensions::remove("test-first");
    }
};

} // namespace

TEST_F(SqliteConnectionTest, ExtensionsRunInOrderOnEveryNewConnectionWithItsParameters) {
    QStringList calls;
    // Registered first but with the higher number: the expected order must come from the number,
    // not from the order of registration.
    zdb::SqliteExtensions::add("test", 200, [&](zdb::SqliteConnection &c) {
        calls << "second:" + zdb::connectionParam(c.parameters(), "USER NAME");
    });
    zdb::SqliteExtensions::add("test-first", 100, [&](zdb::SqliteConnection &c) {
        // A function registered here is there for every statement of the connection.
        sqlite3_create_function(
            c.handle(), "answer", 0, SQLITE_UTF8, nullptr,
            [](sqlite3_context *ctx, int, sqlite3_value **) { sqlite3_result_int(ctx, 42); },
            nullptr, nullptr);
        calls << "first";
    });
    db.setParams(
        {"DATABASE=" + path, "USER NAME=zelta", "SQL DIALECT=SQLITE", "CREATE DATABASE=YES"});

    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select answer() a");
    // Opening the query also opens the connection, which is the first run of both extensions.
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 42);
    // Closing and opening makes a new connection, so both extensions run a second time.
    db.close();
    db.open();
    zdb::SqliteExtensions::remove("test-first");

    EXPECT_EQ(calls, QStringList({"first", "second:zelta", "first", "second:zelta"}));
}

TEST_F(SqliteConnectionTest, FailingExtensionFailsTheConnectionAndClosesIt) {
    bool closed = false;
    zdb::SqliteExtensions::add("test", 1, [&](zdb::SqliteConnection &c) {
        // The hook is added before the throw, so it can show that the half-opened connection is
        // closed again.
        c.addCloseHook([&] { closed = true; });
        throw zdb::DatabaseError("host objects missing");
    });
    try {
        db.open();
        FAIL() << "opened";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_EQ(e.message(), "host objects missing");
    }
    EXPECT_TRUE(closed);
    EXPECT_FALSE(db.connected());
}

TEST_F(SqliteConnectionTest, TranslatorDecidesStatementsColumnTypesAndNames) {
    FakeTranslator *translator = nullptr;
    zdb::SqliteExtensions::add("test", 1, [&](zdb::SqliteConnection &c) {
        auto t = std::make_unique<FakeTranslator>();
        // The connection takes ownership of the translator, so this plain pointer is good only
        // while that connection lives.
        translator = t.get();
        c.setTranslator(std::move(t));
    });
    // The connection is opened here explicitly so that the translator exists before the table is
    // created through it.
    db.open();
    exec("create table log (v)");

    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("CALL :v");
    q.paramByName("v").setAsString(""); // the translator asks for '' as NULL
    // Both statements run in order. The second selects from `log`, which has a row only because
    // the first has just inserted one.
    q.open();

    // This has to be checked before the `check` query below, whose text goes through the same
    // translator and would become the last entry.
    EXPECT_EQ(translator->seen.last(), "CALL :v\r\n") << "the program's text goes in";
    ASSERT_EQ(q.fieldCount(), 3);
    EXPECT_EQ(q.field(0).fieldName(), "DATA");
    EXPECT_EQ(q.field(0).dataType(), zdb::FieldType::DateTime);
    // Day 45000 is 15/03/2023; without the Date hint it would be a plain integer.
    EXPECT_EQ(q.field(0).displayText(), "15/03/2023");
    EXPECT_EQ(q.field(1).fieldName(), "b");
    EXPECT_EQ(q.field(1).dataType(), zdb::FieldType::Float) << "NUMBER, though an integer";
    EXPECT_EQ(q.field(2).dataType(), zdb::FieldType::Integer) << "no hint: the value's type";

    zdb::Query check;
    check.setAliasName("Data_Base");
    check.sql().add("select count(*) from log where v is null");
    check.open();
    EXPECT_EQ(check.field(0).asInteger(), 1) << "the first statement ran, binding NULL";
}

TEST_F(SqliteConnectionTest, TranslationErrorsCarryTheProgramsStatement) {
    zdb::SqliteExtensions::add("test", 1, [&](zdb::SqliteConnection &c) {
        c.setTranslator(std::make_unique<FakeTranslator>());
    });
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("FAIL here");
    try {
        // No connection is open yet, so this one call opens it, installs the translator and then
        // fails in the translation.
        q.open();
        FAIL() << "opened";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_EQ(e.message(), "ORA-00900: invalid SQL statement");
        // The translator throws with a message only; the statement is added on the way out, as the
        // program wrote it.
        EXPECT_EQ(e.statement(), "FAIL here\r\n");
    }
}

TEST(SqliteDeclaredTypes, MapToFieldTypes) {
    using T = zdb::FieldType;
    // Letter case and a length or precision in brackets make no difference. An empty declaration
    // gives Unknown, which leaves the type to the first value.
    const std::pair<const char *, T> cases[] = {
        {"NUMBER", T::Float},        {"NUMBER(10,2)", T::Float}, {"number(6)", T::Float},
        {"VARCHAR2(60)", T::String}, {"CHAR(1)", T::String},     {"TEXT", T::String},
        {"DATE", T::DateTime},       {"TIMESTAMP", T::DateTime}, {"INTEGER", T::Integer},
        {"CLOB", T::Memo},           {"BLOB", T::Blob},          {"REAL", T::Float},
        {"BOOLEAN", T::Boolean},     {"", T::Unknown},
    };
    for (const auto &[declared, type] : cases) {
        EXPECT_EQ(zdb::SqliteConnection::fieldTypeOfDeclared(declared), type) << declared;
    }
    // SQLite gives a null declared type for a column that is an expression, so null must be
    // accepted as well as empty text.
    EXPECT_EQ(zdb::SqliteConnection::fieldTypeOfDeclared(nullptr), T::Unknown);
}

// A file the driver cannot use is named in words at open, not by the first statement, and
// SQLite's own text stays in the message; a write refused by a read-only connection says so.
TEST_F(SqliteConnectionTest, FileProblemsAreSaidInWordsWithSqlitesOwnText) {
    QFile junk(path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The bytes do not start with SQLite's file header, so the file cannot pass for a database.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    try {
        // SQLite does not read the file when it opens it, so an error here means the driver has
        // looked at the content itself.
        db.open();
        FAIL() << "opened a file that is no database";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(u"não é um banco de dados (file is not a database)"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(path));
    }
    EXPECT_FALSE(db.connected());

    // The junk file has to go first, so that the driver can create a new database under the same
    // path.
    ASSERT_TRUE(QFile::remove(path));
    db.open();
    // The table is made while writing is still allowed; the insert below can then fail only
    // because the connection is read-only.
    exec(QStringLiteral("create table t(a)"));
    db.close();
    db.setParams({QStringLiteral("DATABASE=") + path, QStringLiteral("SQL DIALECT=SQLITE"),
                  QStringLiteral("OPEN MODE=READ ONLY")});
    db.open();
    try {
        exec(QStringLiteral("insert into t values (1)"));
        FAIL() << "wrote through a read-only connection";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().startsWith(u"ORA-16000: o banco de dados está aberto só para "
                                           u"leitura"))
            << e.message().toStdString();
        EXPECT_TRUE(e.message().endsWith(u"(attempt to write a readonly database)"));
    }
}
