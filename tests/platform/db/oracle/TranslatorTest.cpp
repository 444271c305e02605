// The translator's cache: one translation per statement text, dropped when the schema
// changes, never kept for statements that hold a secret; and errors located in the text.
#include "platform/db/oracle/sqlgen/Translator.h"

#include "OracleTestDatabase.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/SqliteCatalog.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace zdb::oracle::test {
namespace {

class TranslatorTest : public testing::Test {
protected:
    void SetUp() override {
        db.run("CREATE TABLE T.A (ID NUMBER, NOME VARCHAR2(10))");
        db.run("select id from t.a"); // after the schema change: the cache holds this one
        ASSERT_EQ(db.translator().cachedCount(), 1u);
    }
    OracleTestDatabase db;
};

TEST_F(TranslatorTest, TranslatesAStatementTextOnce) {
    Translator &t = db.translator();
    const auto first = t.translate("select id from t.a");
    EXPECT_EQ(t.translate("select id from t.a"), first);
    EXPECT_NE(t.translate("select id  from t.a"), first) << "the key is the exact text";
}

TEST_F(TranslatorTest, ForgetsTranslationsWhenTheSchemaChanges) {
    Translator &t = db.translator();
    EXPECT_EQ(t.translate("select * from t.a")->columns.size(), 2u);
    // Changed behind the translator's back, as another connection could.
    ASSERT_EQ(sqlite3_exec(db.handle(), "ALTER TABLE \"T.A\" ADD COLUMN \"D\" DATE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const auto after = t.translate("select * from t.a");
    ASSERT_EQ(after->columns.size(), 3u);
    EXPECT_EQ(after->columns[2].type, OraType::Date);
}

TEST_F(TranslatorTest, KeepsNoStatementThatHoldsAPassword) {
    Translator &t = db.translator();
    const std::size_t before = t.cachedCount();
    const auto role = t.translate("SET ROLE ZELTA_USER IDENTIFIED BY SEGREDO");
    EXPECT_TRUE(role->sensitive);
    EXPECT_EQ(t.cachedCount(), before);
}

TEST_F(TranslatorTest, DropsTheLeastRecentlyUsedBeyondItsCapacity) {
    SqliteCatalog catalog(db.handle(), nullptr);
    Translator t(catalog, 2);
    const auto one = t.translate("select 1 from dual");
    t.translate("select 2 from dual");
    EXPECT_EQ(t.translate("select 1 from dual"), one); // now the most recent
    t.translate("select 3 from dual");                 // drops "select 2"
    EXPECT_EQ(t.cachedCount(), 2u);
    EXPECT_EQ(t.translate("select 1 from dual"), one);
}

TEST_F(TranslatorTest, ReadsATableMadeOutsideTheDialectBySqlitesRulesForNames) {
    // SQLite made it with lower-case names and its own types; unquoted names find it as
    // SQLite would, and INTEGER/TEXT read as NUMBER/text.
    ASSERT_EQ(sqlite3_exec(db.handle(),
                           "CREATE TABLE bench (id INTEGER, nome TEXT); "
                           "INSERT INTO bench VALUES (1, 'um'), (2, 'dois')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const Result r = db.run("select b.id, bench.nome from bench, bench b "
                            "where bench.id = b.id and b.ID > '1'");
    EXPECT_EQ(r.names, (std::vector<std::string>{"id", "nome"}));
    EXPECT_EQ(r.types, (std::vector<OraType>{OraType::Number, OraType::Text}));
    EXPECT_EQ(r.rows, (std::vector<std::string>{"2 | 'dois'"}));
    EXPECT_THROW(db.run("select \"Id\" from bench"), TranslationError) << "quoted: exact";
}

TEST_F(TranslatorTest, AnErrorIsLocatedAndNotCached) {
    Translator &t = db.translator();
    const std::size_t before = t.cachedCount();
    try {
        t.translate("select id,\n       nomes from t.a");
        FAIL() << "no error";
    } catch (const TranslationError &e) {
        EXPECT_STREQ(e.what(), "ORA-00904: \"NOMES\": invalid identifier (line 2, column 8)");
        EXPECT_EQ(e.message(), "ORA-00904: \"NOMES\": invalid identifier");
    }
    EXPECT_EQ(t.cachedCount(), before);
}

} // namespace
} // namespace zdb::oracle::test
