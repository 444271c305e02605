// The text rules of the lookup dialogs, without a database: operators and their wildcards, the
// case folding of a to z only, the WHERE and ORDER BY rewrites, and the first-generation
// ascending/descending toggle.
#include "lookup/LookupSql.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace zlookup;

namespace {

// The padding is stripped before the wildcards go on, so they sit against the text itself: with
// Iniciado, the padded input below becomes a'b_c and then a'b_c%. The apostrophe is not doubled,
// because the value travels as a bound parameter and never enters the SQL text.
TEST(LookupSqlTest, PredicateBindsTheTrimmedValueWithTheOperatorsWildcards) {
    const struct {
        const char *op;
        const char *comparison;
        const char *bound;
    } cases[] = {
        {"Contendo", "LIKE :ValorPesquisa", "%a'b_c%"},
        {"Iniciado", "LIKE :ValorPesquisa", "a'b_c%"},
        {"Finalizado", "LIKE :ValorPesquisa", "%a'b_c"},
        {"=", "= :ValorPesquisa", "a'b_c"},
        {"<", "< :ValorPesquisa", "a'b_c"},
        {"<=", "<= :ValorPesquisa", "a'b_c"},
        {">", "> :ValorPesquisa", "a'b_c"},
        {">=", ">= :ValorPesquisa", "a'b_c"},
        {"<>", "<> :ValorPesquisa", "a'b_c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.op);
        const Predicate p = predicate(QString::fromUtf8(c.op), QStringLiteral(" \t a'b_c\r\n "));
        EXPECT_EQ(p.comparison, c.comparison);
        EXPECT_EQ(p.parameter, c.bound);
    }
    // An operator name outside the table throws instead of falling back to some default
    // comparison.
    EXPECT_THROW(predicate(QStringLiteral("Parecido"), QStringLiteral("x")), std::invalid_argument);
}

// List equality compares position by position, so the order is part of the check. Both lists hold
// the same nine names the predicate test covers; only the three LIKE operators change places.
TEST(LookupSqlTest, OperatorListsInTheirOrders) {
    EXPECT_EQ(operatorItems(),
              (QStringList{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
    EXPECT_EQ(operatorItemsContendoFirst(),
              (QStringList{"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"}));
}

TEST(LookupSqlTest, CaseModesFoldOnlyAToZAndQuoteTheColumn) {
    // '{' and '[' come right after 'z' and 'Z' in ASCII, so they catch a range check that is one
    // too wide. A full Unicode upper-casing would turn ß into SS.
    EXPECT_EQ(upperAscii(QStringLiteral("joão é ß z{")), QStringLiteral("JOãO é ß Z{"));
    EXPECT_EQ(lowerAscii(QStringLiteral("JOÃO É Z[")), QStringLiteral("joÃo É z["));
    // A column name cannot be bound, so it is written as a quoted identifier with its inner quote
    // doubled: A"B becomes "A""B". The value stays whole in the parameter, quote and dashes
    // included.
    const SearchClause exact = searchClause(QStringLiteral("A\"B"), QStringLiteral("="),
                                            QStringLiteral("x' OR 1=1 --"), CaseMode::Exact);
    EXPECT_EQ(exact.line, "WHERE \"A\"\"B\" = :ValorPesquisa");
    EXPECT_EQ(exact.parameter, "x' OR 1=1 --");
    EXPECT_EQ(searchClause("N", "Iniciado", "ab", CaseMode::Upper).line,
              "WHERE Upper(\"N\") LIKE :ValorPesquisa");
    // The mode folds the value as well as the column, or the two sides would differ in case: AB
    // becomes ab, then Iniciado adds its %.
    EXPECT_EQ(searchClause("N", "Iniciado", "AB", CaseMode::Lower).parameter, "ab%");
}

TEST(LookupSqlTest, WhereAndOrderByRewritesKeepTheMarkers) {
    // The caller's statement stays a single entry despite its line break, which puts the WHERE
    // marker at index 3. The order column is trimmed before it is quoted.
    const QStringList opened = wrappedSql(QStringLiteral("SELECT 1 X\nFROM DUAL"), " X ");
    EXPECT_EQ(opened,
              (QStringList{"SELECT * FROM (", "SELECT 1 X\nFROM DUAL", ")", "/* Clausula WHERE */",
                           "/* Clausula ORDER BY */", "ORDER BY \"X\""}));
    // The first call inserts a line under the marker and the second replaces it, so WHERE A is
    // gone instead of piling up.
    const QStringList searched = withWhereLine(opened, "WHERE A");
    const QStringList again = withWhereLine(searched, "WHERE B");
    EXPECT_EQ(again,
              (QStringList{"SELECT * FROM (", "SELECT 1 X\nFROM DUAL", ")", "/* Clausula WHERE */",
                           "WHERE B", "/* Clausula ORDER BY */", "ORDER BY \"X\""}));
    const QStringList sorted = withOrderBy(again, "Y\"Z");
    EXPECT_EQ(sorted.mid(3), (QStringList{"/* Clausula WHERE */", "WHERE B",
                                          "/* Clausula ORDER BY */", "ORDER BY \"Y\"\"Z\""}));
    // Sorting again by the same column changes nothing; this rewrite does not flip the direction
    // as toggledOrderBy does.
    EXPECT_EQ(withOrderBy(sorted, "Y\"Z"), sorted);
    // A caller's statement that quotes a marker: the last line holding it counts.
    const QStringList quoting = wrappedSql("SELECT '/* Clausula WHERE */' T FROM DUAL", "");
    // Entry 1 is the caller's statement and entry 3 the real marker, so the clause must land at 4.
    // Taking the first match would put it at 2, inside the parentheses.
    EXPECT_EQ(withWhereLine(quoting, "WHERE C").at(1), quoting.at(1));
    EXPECT_EQ(withWhereLine(quoting, "WHERE C").at(4), "WHERE C");
}

// The statement text is the only state: the trailing comment tells the next call which direction
// is in force. The filter is trimmed but the head is not, and each part is joined with a leading
// space, so the gap before "order by" grows from two spaces to three on the second click and four
// on the third.
TEST(LookupSqlTest, ToggledOrderBySplitsHeadFilterAndOrder) {
    const QString asc = QStringLiteral(" ASC /* ORDER ASC */");
    const QString desc = QStringLiteral(" DESC /* ORDER DESC */");
    const struct {
        const char *name;
        QString sql; // the statement's lines, each followed by CR LF
        const char *field;
        QString expected;
    } cases[] = {
        {"plain statement gets an ascending order", "select * from T\r\n", "N",
         "select * from T\r\n order by \"N\"" + asc},
        {"filter kept, trimmed", "select * from T where  N like :W \r\n", "N",
         "select * from T  where N like :W order by \"N\"" + asc},
        {"caller's order replaced", "select * from T\r\norder by X desc\r\n", "N",
         "select * from T\r\n order by \"N\"" + asc},
        {"filter and order", "select * from T where N like :W order by X\r\n", "N",
         "select * from T  where N like :W order by \"N\"" + asc},
        {"second click descends", "select * from T  order by \"N\"" + asc + "\r\n", "N",
         "select * from T   order by \"N\"" + desc},
        {"third click ascends again", "select * from T   order by \"N\"" + desc + "\r\n", "N",
         "select * from T    order by \"N\"" + asc},
        {"another column starts ascending", "select * from T  order by \"N\"" + asc + "\r\n", "M",
         "select * from T   order by \"M\"" + asc},
        {"bare order on the same column is dropped", "select * from T order by \"N\"\r\n", "N",
         "select * from T "},
        {"keywords found in any case", "SELECT * FROM T WHERE A = 1 ORDER BY B\r\n", "A",
         "SELECT * FROM T  where A = 1 order by \"A\"" + asc},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison is exact, so the spacing in the expected strings counts.
        EXPECT_EQ(toggledOrderBy(c.sql, QString::fromUtf8(c.field)), c.expected);
    }
}

} // namespace
