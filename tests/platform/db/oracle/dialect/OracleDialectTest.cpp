// The dialect through the database client: every statement of a SQLite connection gets
// Oracle's semantics, the query component's field types follow the Oracle types of the
// result columns (also computed ones), errors carry the translator's message with the
// statement beside it, and a PL/SQL block is all or nothing.
#include "platform/core/DateTime.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/zelta_db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zdb::FieldType;

class OracleDialectTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("host.db");
        db.setAliasName("Data_Base");
        db.setDriverName("SQLITE");
        db.setParams({"DATABASE=" + path, "USER NAME=ZELTA", "CREATE DATABASE=YES"});
        run("CREATE TABLE ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO NUMBER(10) PRIMARY KEY, "
            "CODIGO_EMPRESA NUMBER(4), DATA DATE, NOME VARCHAR2(20))");
        run("INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5001, 1, "
            "TO_DATE('09/03/2023 08:15', 'DD/MM/YYYY HH24:MI'), 'Sul')");
        run("INSERT INTO ZELTA_VEN.ROMANEIO VALUES (5002, 1, NULL, '')");
        run("COMMIT"); // other connections see the rows
    }

    void run(const QString &sql) {
        zdb::Query q;
        q.setAliasName("Data_Base");
        q.sql().add(sql);
        q.execSql();
    }

    QTemporaryDir dir;
    QString path;
    zdb::Database db;
};

TEST_F(OracleDialectTest, FieldTypesFollowTheOracleTypesAlsoOfComputedColumns) {
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select r.sequencial_romaneio, r.data, r.nome \"Região\", TRUNC(r.data) dia,");
    q.sql().add("  trunc(r.data) + 3 prazo, nvl(r.data, sysdate) quando,");
    q.sql().add("  decode(r.nome, null, r.data, sysdate) d2, count(1) over_nothing,");
    q.sql().add("  '(' || r.codigo_empresa || ') ' || r.nome empresa");
    q.sql().add("from zelta_ven.romaneio r where r.sequencial_romaneio = :1");
    q.sql().add("group by r.sequencial_romaneio, r.data, r.nome, r.codigo_empresa");
    q.paramByName("1").setAsString("5001");
    q.open();
    const std::vector<std::pair<const char *, FieldType>> expected = {
        {"SEQUENCIAL_ROMANEIO", FieldType::Float},
        {"DATA", FieldType::DateTime},
        {"Região", FieldType::String},
        {"DIA", FieldType::DateTime},
        {"PRAZO", FieldType::DateTime},
        {"QUANDO", FieldType::DateTime},
        {"D2", FieldType::DateTime},
        {"OVER_NOTHING", FieldType::Float},
        {"EMPRESA", FieldType::String}};
    ASSERT_EQ(q.fieldCount(), static_cast<int>(expected.size()));
    for (int i = 0; i < q.fieldCount(); ++i) {
        EXPECT_EQ(q.field(i).fieldName(), QString::fromUtf8(expected[i].first)) << i;
        EXPECT_EQ(q.field(i).dataType(), expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(q.fieldByName("PRAZO").asDateTime(), zelta::toDateTime(QDate(2023, 3, 12)));
    EXPECT_EQ(q.fieldByName("EMPRESA").asString(), "(1) Sul");
}

TEST_F(OracleDialectTest, TheEmptyTextIsStoredAndBoundAsNull) {
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select count(*) n from zelta_ven.romaneio where nome is null and :p is null");
    q.paramByName("p").setAsString("");
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInteger(), 1);
}

TEST_F(OracleDialectTest, MergeCountsTheRowsItUpdatedAndInserted) {
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("merge into zelta_ven.romaneio r");
    q.sql().add("using (select 5002 seq, 'Norte' nome from dual union all select 5003, 'Leste' "
                "from dual) s on (r.sequencial_romaneio = s.seq)");
    q.sql().add("when matched then update set r.nome = s.nome");
    q.sql().add("when not matched then insert (sequencial_romaneio, nome) values (s.seq, s.nome)");
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);
    zdb::Query check;
    check.setAliasName("Data_Base");
    check.sql().add("select count(*) n from zelta_ven.romaneio where nome in ('Norte', 'Leste')");
    check.open();
    EXPECT_EQ(check.fieldByName("N").asInteger(), 2);
}

TEST_F(OracleDialectTest, AnErrorCarriesTheConstructAndPositionWithTheStatementBeside) {
    const QString sql = "select sequencial_romaneio\n  from zelta_ven.romaneio where rownum <> 1";
    try {
        run(sql);
        FAIL() << "no error";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_EQ(
            e.message().toStdString(),
            "ROWNUM in this place is not supported on the embedded database (line 2, column 33)");
        EXPECT_EQ(e.statement().toStdString(), sql.toStdString() + "\r\n"); // the lines as sent
    }
}

TEST_F(OracleDialectTest, APlsqlBlockThatFailsLeavesNothingDone) {
    // The second insert fails at run time ('x' is no number): the first is undone with it.
    EXPECT_THROW(run("BEGIN\n"
                     "  INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (1);\n"
                     "  INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES ('x');\n"
                     "END;"),
                 zdb::DatabaseError);
    zdb::Query q;
    q.setAliasName("Data_Base");
    q.sql().add("select count(*) n from zelta_ven.romaneio");
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInteger(), 2);
    run("BEGIN INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (1); "
        "INSERT INTO ZELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (2); END;");
    q.close();
    q.open();
    EXPECT_EQ(q.fieldByName("N").asInteger(), 4);
}

TEST_F(OracleDialectTest, CommitAndRollbackOutsideATransactionDoNothing) {
    EXPECT_NO_THROW(run("COMMIT"));
    EXPECT_NO_THROW(run("ROLLBACK"));
}

TEST_F(OracleDialectTest, ASqliteConnectionCanKeepSqlitesOwnSql) {
    zdb::Database plain;
    plain.setAliasName("Plain");
    plain.setDriverName("SQLITE");
    plain.setParams(
        {"DATABASE=" + dir.filePath("plain.db"), "SQL DIALECT=SQLITE", "CREATE DATABASE=YES"});
    zdb::Query q;
    q.setAliasName("Plain");
    q.sql().add("select 7 n"); // no FROM: not Oracle SQL
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 7);
}

int collect(void *ctx, int ncols, const char *const *names, const char *const *values) {
    auto *rows = static_cast<std::vector<std::string> *>(ctx);
    std::string row;
    for (int i = 0; i < ncols; ++i) {
        row += std::string(names[i]) + "=" + (values[i] ? values[i] : "NULL") + ";";
    }
    rows->push_back(row);
    return 0;
}

TEST_F(OracleDialectTest, TheCInterfaceGetsTheDialectToo) {
    char err[256] = {};
    zdb_connection *c =
        zdb_connect("SQLITE", ("DATABASE=" + path).toUtf8().constData(), err, sizeof err);
    ASSERT_NE(c, nullptr) << err;
    std::vector<std::string> rows;
    const char *names[] = {"data"};
    const char *values[] = {"09/03/2023"};
    // A text compared with a DATE column converts through the session's format, which the
    // host's NLS procedure would set; here ALTER SESSION does.
    ASSERT_EQ(zdb_execute(c, "ALTER SESSION SET NLS_DATE_FORMAT = 'DD/MM/YYYY'", 0, nullptr,
                          nullptr, err, sizeof err),
              0)
        << err;
    ASSERT_EQ(zdb_query(c,
                        "select sequencial_romaneio, trunc(data) dia from zelta_ven.romaneio "
                        "where trunc(data) = :data",
                        1, names, values, collect, &rows, err, sizeof err),
              0)
        << err;
    zdb_disconnect(c);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "SEQUENCIAL_ROMANEIO=5001;DIA=2023-03-09 00:00:00;");
}

} // namespace
