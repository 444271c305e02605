// The query component on the embedded driver: parameters, opening and closing, fields and
// their types, navigation and bookmarks, errors.
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"

namespace {

// Runs a query component against a small table that is created and filled before each test. A test
// first writes SQL text into `q`, because the parameters come from that text, then gives them
// values, opens the query and reads rows through its fields. The data is two rows of company 1
// (seq 10 and 11) and one of company 2 (seq 10 again, with a null date), and the expected counts
// and positions rest on it. Changing the text or the database, or closing, ends an opening; the
// next one runs the statement again.
class QueryTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        // The declared types matter as much as the data: the field type test expects NUMBER to
        // read as Float and DATE as DateTime.
        exec("create table romaneio (empresa NUMBER, seq NUMBER(10), nome VARCHAR2(60), "
             "saida DATE)");
        // Dates are day numbers with the time as a fraction, so 45000.5 is noon of day 45000. The
        // single null date is the row the typed null test counts.
        exec("insert into romaneio values (1, 10, 'Primeiro', 45000.5), "
             "(1, 11, 'Segundo', 45001), (2, 10, 'Outra empresa', null)");
        q.setAliasName("Data_Base");
    }
    zdb::Query q;
};

} // namespace

TEST_F(QueryTest, OneValuePerNameIgnoringCaseForEveryOccurrence) {
    // Two branches naming the same parameters, as the report's union does.
    q.sql().add("select seq from romaneio where empresa = :CODIGO_EMPRESA and seq = "
                ":SEQUENCIAL_ROMANEIO");
    q.sql().add("union all");
    q.sql().add("select seq + 100 from romaneio where empresa = :codigo_empresa and seq = "
                ":sequencial_romaneio");
    // Four placeholders in two spellings make two parameters, so each value is set once.
    ASSERT_EQ(q.params().count(), 2);
    q.paramByName("codigo_empresa").setAsFloat(1);
    q.paramByName("sequencial_romaneio").setAsFloat(10);
    q.open();
    ASSERT_EQ(q.recordCount(), 2) << "both branches saw both values";
    // The second branch adds 100, so 10 and 110 show which branch gave each row.
    EXPECT_EQ(q.field(0).asInteger(), 10);
    q.next();
    EXPECT_EQ(q.field(0).asInteger(), 110);
}

TEST_F(QueryTest, ColonsInLiteralsAndCommentsAreNoParameters) {
    q.sql().add("select ':nao' lit, -- :nao");
    // The `--` comment ends with the first line, so `:sim` counts only because added lines are
    // joined with line breaks.
    q.sql().add("/* :nao */ :sim v");
    ASSERT_EQ(q.params().count(), 1);
    q.paramByName("SIM").setAsString("ok");
    q.open();
    EXPECT_EQ(q.fieldByName("lit").asString(), ":nao");
    EXPECT_EQ(q.fieldByName("v").asString(), "ok");
}

TEST_F(QueryTest, NumericParameterNameBindsByName) {
    q.sql().add("select nome from romaneio where seq = :1 and empresa = 1");
    // "1" is looked up as a name, not as a position. The text still matches the number 11, because
    // SQLite converts it by the column's numeric affinity before comparing.
    q.paramByName("1").setAsString("11"); // a text key, as lookups by key bind it
    q.open();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Segundo");
}

TEST_F(QueryTest, UnassignedParameterIsAnErrorButATypedNullBindsNull) {
    // `is` is needed here: `=` is not true for any row when the bound value is null.
    q.sql().add("select count(*) n from romaneio where saida is :d");
    try {
        q.open();
        FAIL() << "opened without a value";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("'d'")) << e.message().toStdString();
    }
    // Giving a type without a value is enough to make the parameter an intended null, so the same
    // text now opens.
    q.paramByName("d").setDataType(zdb::FieldType::DateTime);
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 1);
}

TEST_F(QueryTest, ChangingTheSqlClosesAndKeepsValuesOfRemainingNames) {
    q.sql().add("select nome from romaneio where seq = :seq");
    q.paramByName("seq").setAsFloat(11);
    q.open();
    ASSERT_TRUE(q.active());

    // The new line closes the query and the parameters are worked out again; `seq` is still named
    // in the text, so it keeps 11. Had it lost the value, the next open would throw.
    q.sql().add("order by nome");
    EXPECT_FALSE(q.active());
    q.open();
    EXPECT_EQ(q.fieldByName("nome").asString(), "Segundo") << "the value survived the rewrite";

    q.sql().clear();
    q.sql().add("select :other x");
    // `find` answers an unknown name with a null pointer, so it can test whether a name is there.
    EXPECT_EQ(q.params().find("seq"), nullptr);
    EXPECT_NE(q.params().find("other"), nullptr);
}

TEST_F(QueryTest, FieldTypesFromDeclaredTypesThenFromFirstValue) {
    // `seq` and `ci` hold the same numbers but differ in type: the plain column follows its
    // declared NUMBER, while the cast is an expression without a declared type and follows its
    // first value. `n` has neither a declared type nor a value and falls back to String.
    q.sql().add("select empresa, seq, nome, saida, 5 i, 2.5 r, 'x' s, null n, "
                "cast(seq as INTEGER) ci from romaneio");
    q.open();
    using T = zdb::FieldType;
    const std::pair<const char *, T> expected[] = {
        {"empresa", T::Float},  {"seq", T::Float}, {"nome", T::String},
        {"saida", T::DateTime}, {"i", T::Integer}, {"r", T::Float},
        {"s", T::String},       {"n", T::String},  {"ci", T::Integer},
    };
    for (const auto &[name, type] : expected) {
        EXPECT_EQ(q.fieldByName(name).dataType(), type) << name;
    }
}

TEST_F(QueryTest, DuplicateColumnNamesStayReachable) {
    // Only seq 10 exists in both companies, so the join gives one row: 'Primeiro' beside 'Outra
    // empresa'.
    q.sql().add("select a.nome, b.nome from romaneio a join romaneio b on a.seq = b.seq "
                "where a.empresa = 1 and b.empresa = 2");
    q.open();
    EXPECT_EQ(q.fieldNames(), QStringList({"nome", "nome_1"}));
    EXPECT_EQ(q.fieldByName("NOME_1").asString(), "Outra empresa");
}

TEST_F(QueryTest, NavigationBofEofAndCount) {
    q.sql().add("select seq from romaneio order by empresa, seq");
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());

    QList<qint64> seen;
    // Reaching the last row does not set eof; only the next() that finds no further row does. That
    // is why the loop still reads the third row.
    for (q.first(); !q.eof(); q.next()) {
        seen << q.field(0).asInteger();
    }
    EXPECT_EQ(seen, QList<qint64>({10, 11, 10}));
    EXPECT_EQ(q.currentRow(), 2) << "next() past the end stays on the last row";

    // From eof, prior() goes to the row before the last, from 2 to 1, since the position had
    // stayed on row 2.
    q.prior();
    EXPECT_EQ(q.currentRow(), 1);
    EXPECT_FALSE(q.eof());
    q.first();
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(q.currentRow(), 0);
    // Unlike arriving there with next(), last() sets eof at once, so a `!eof()` loop started after
    // it would not run.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.currentRow(), 2);
}

TEST_F(QueryTest, EmptyResult) {
    q.sql().add("select seq from romaneio where empresa = 99");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.bof());
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.field(0).isNull()) << "fields of an empty query read as null";
    // A null reads as 0 through the numeric accessor, so only isNull() tells it from a real zero.
    EXPECT_EQ(q.field(0).asFloat(), 0);
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(QueryTest, BookmarksReturnToTheRowAndDieWithTheOpening) {
    // The rowid order is the order of insertion, which puts seq 11 at row 1, where the bookmark is
    // taken.
    q.sql().add("select seq from romaneio order by rowid");
    q.open();
    q.next();
    const zdb::Bookmark mark = q.bookmark();
    q.last();
    q.gotoBookmark(mark);
    EXPECT_EQ(q.currentRow(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 11);

    q.close();
    q.open();
    // The reopened query has the same rows, yet the mark is refused: it belongs to one opening,
    // not to a row number.
    EXPECT_FALSE(q.bookmarkValid(mark));
    EXPECT_THROW(q.gotoBookmark(mark), zdb::DatabaseError);
}

TEST_F(QueryTest, AfterOpenRunsOnEveryOpening) {
    int runs = 0;
    // The callback holds a reference to the local `runs`, while `q` lives on in the fixture, so
    // `q` must not be opened after the test body ends.
    q.setAfterOpen([&](zdb::Query &sender) {
        ++runs;
        sender.fieldByName("empresa").setDisplayFormat("##,###,##0.00");
    });
    q.sql().add("select empresa * 1000000 empresa from romaneio where seq = 11");
    q.open();
    // The pattern is written with a comma for groups and a point for decimals; the text shown uses
    // them the other way round.
    EXPECT_EQ(q.fieldByName("empresa").displayText(), "1.000.000,00");
    q.close();
    q.open();
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(q.fieldByName("empresa").displayText(), "1.000.000,00");
}

TEST_F(QueryTest, DatabaseErrorCarriesItsMessageAndTheStatementApart) {
    q.sql().add("select nope from romaneio where seq = :s");
    q.paramByName("s").setAsFloat(1);
    try {
        q.open();
        FAIL() << "opened";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_EQ(e.message(), "no such column: nope");
        EXPECT_STREQ(e.what(), "no such column: nope");
        // The statement is the whole text as the component holds it, with the line break that ends
        // each added line and with `:s` still unreplaced.
        EXPECT_EQ(e.statement(), "select nope from romaneio where seq = :s\r\n");
    }
    EXPECT_FALSE(q.active());
}

TEST_F(QueryTest, ExecSqlRunsCommandsAndOpenRefusesThem) {
    q.sql().add("delete from romaneio where empresa = :e");
    q.paramByName("e").setAsInteger(1);
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);

    q.sql().clear();
    q.sql().add("update romaneio set nome = 'x'");
    EXPECT_THROW(q.open(), zdb::DatabaseError);
    // A second query reads the table. Company 2's row is the only one left after the delete, so
    // its unchanged name shows the update had no effect.
    zdb::Query check;
    check.setAliasName("Data_Base");
    check.sql().add("select nome from romaneio");
    check.open();
    EXPECT_EQ(check.field(0).asString(), "Outra empresa") << "the refused command did not run";
}

TEST_F(QueryTest, OneTextMayHoldSeveralStatementsTheLastGivingTheRows) {
    // The comment after the last semicolon must not count as a further statement, or the select
    // would no longer be the one that gives the rows.
    q.sql().setText("insert into romaneio (seq) values (50);\r\n"
                    "insert into romaneio (seq) values (51);\r\n"
                    "select count(*) n from romaneio; -- done\r\n");
    q.open();
    // Three rows from the fixture plus the two inserted just before make 5.
    EXPECT_EQ(q.fieldByName("n").asInteger(), 5);
}

TEST_F(QueryTest, EmptySqlRefused) {
    EXPECT_THROW(q.open(), zdb::DatabaseError);
    EXPECT_THROW(q.execSql(), zdb::DatabaseError);
}

TEST_F(QueryTest, AGivenDatabaseIsUsedWhateverTheAliasAndClosesItsQueries) {
    zdb::Database own; // no alias: reachable only by being given
    own.setDriverName(QStringLiteral("SQLITE"));
    own.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("own.db")),
                   QStringLiteral("SQL DIALECT=SQLITE"), QStringLiteral("CREATE DATABASE=YES")});
    zdb::Query setup;
    setup.setDatabase(&own);
    setup.sql().add("create table romaneio (nome VARCHAR2(60))");
    setup.execSql();
    // setLines replaces the whole text, where add() would have put the insert after the create
    // statement.
    setup.sql().setLines({QStringLiteral("insert into romaneio values ('Proprio')")});
    setup.execSql();

    q.sql().add("select nome from romaneio order by nome");
    q.setDatabase(&own);
    EXPECT_EQ(q.database(), &own);
    q.open();
    // Both databases have a table of this name, so the count tells which one answered: one row
    // here, three in Data_Base.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName("nome").asString(), "Proprio");
    own.closeDatasets();
    EXPECT_FALSE(q.active()) << "the given component lists the query while it is open";

    // This also leaves `q` without a pointer to `own`, which is destroyed before the fixture's
    // query.
    q.setDatabase(nullptr); // back to Data_Base
    q.open();
    EXPECT_EQ(q.recordCount(), 3);
}
