// A query of the database client feeding a report: fields found by name whatever their case,
// dates as day numbers with their short-date text, group footers summing the query's rows.
#include "platform/report/QueryDataSource.h"

#include "ReportTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zreport;
using namespace zreport::test;

namespace {

// Fills a temporary SQLite database with three rows and feeds them to a report through a query
// data source. The fixture opens the database, creates the table, inserts the rows and opens the
// sorted query, in that order, as each step needs the one before. The queries reach the database
// through its alias name, not through a pointer. The tests then read the source directly, and
// through a grouped report.
struct LotsDatabase {
    LotsDatabase() {
        db.setAliasName(QStringLiteral("Report_Test"));
        db.setDriverName(QStringLiteral("SQLITE"));
        db.setParams({QStringLiteral("DATABASE=") + dir.filePath(QStringLiteral("lots.db")),
                      QStringLiteral("CREATE DATABASE=YES")});
        db.open();
        exec("create table lote (produto VARCHAR2(20), peso NUMBER, abate DATE)");
        // 45000 = 15/03/2023; 44999.5 = 14/03/2023 12:00.
        insert("beef", 10.5, 45000);
        // Inserted after the heavier beef row on purpose of order: the query sorts by product and
        // weight, so this one comes out first.
        insert("beef", 2, 44999.5);
        insert("pork", 7.25, 45000);
        query.setAliasName(QStringLiteral("Report_Test"));
        // The column order fixes the field indexes used in the tests: produto 0, peso 1, abate 2.
        query.sql().add(
            QStringLiteral("select produto, peso, abate from lote order by produto, peso"));
        query.open();
    }
    void insert(const char *produto, double peso, zelta::DateTime abate) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Report_Test"));
        q.sql().add(QStringLiteral("insert into lote values (:produto, :peso, :abate)"));
        q.paramByName(QStringLiteral("produto")).setAsString(QString::fromUtf8(produto));
        q.paramByName(QStringLiteral("peso")).setAsFloat(peso);
        q.paramByName(QStringLiteral("abate")).setAsDateTime(abate);
        q.execSql();
    }
    void exec(const char *sql) {
        zdb::Query q;
        q.setAliasName(QStringLiteral("Report_Test"));
        q.sql().add(QString::fromUtf8(sql));
        q.execSql();
    }
    // Members are destroyed in reverse order, so the query and the database go before the
    // directory that holds their file.
    QTemporaryDir dir;
    zdb::Database db;
    zdb::Query query;
};

} // namespace

TEST(QueryDataSource, ReadsFieldsByNameWithDatesAsDayNumbers) {
    LotsDatabase fixture;
    QueryDataSource source(fixture.query);
    // Stops the test on a mismatch, since the later reads use index 2 directly.
    ASSERT_EQ(source.fieldIndex(QStringLiteral("Abate")), 2);
    EXPECT_EQ(source.fieldType(1), FieldType::Float);
    EXPECT_EQ(source.fieldType(2), FieldType::DateTime);
    source.first();
    EXPECT_EQ(source.displayText(0), QStringLiteral("beef"));
    // The half in 44999.5 is half a day, hence 12:00:00 in the text.
    EXPECT_DOUBLE_EQ(source.value(2).toDouble(), 44999.5);
    EXPECT_EQ(source.displayText(2), QStringLiteral("14/03/2023 12:00:00"));
    // Three steps from the first of three rows go past the last one; eof is not yet expected on
    // the last row itself.
    source.next();
    source.next();
    source.next();
    EXPECT_TRUE(source.eof());
}

TEST(QueryDataSource, ReportGroupsAndSumsOverAQueryWithoutReopeningIt) {
    LotsDatabase fixture;
    QueryDataSource source(fixture.query);
    Report report;
    smallPage(report, 297);
    report.pipeline().setDataSource(&source);
    // The group uses capitals and the header text below uses small letters for the same column, so
    // both spellings must find it.
    Group &product = report.addGroup("product", "PRODUTO");
    product.header().setHeight(4);
    product.header().addDBText("name", "produto", {0, 0, 20, 4}, arial(8));
    report.detail().setHeight(4);
    report.detail().addDBText("weight", "PESO", {0, 0, 20, 4}, arial(8)).setDisplayFormat("0.00");
    report.detail()
        .addDBText("date", "ABATE", {30, 0, 20, 4}, arial(8))
        .setDisplayFormat("DD/MM/YYYY");
    product.footer().setHeight(4);
    product.footer().addDBCalc("sum", "PESO", {0, 0, 30, 4}, arial(8)).setDisplayFormat("0.00");
    // The sum restarts with each product: 2 + 10.5 = 12.5 for beef, then 7.25 for pork. Without
    // the reset group the pork footer would show 19,75.
    static_cast<DBCalc *>(product.footer().findComponent("sum"))->setResetGroup(&product);

    const auto pages = generateAll(report);
    ASSERT_EQ(pages.size(), 1u);
    const QStringList expected = {"beef",  "2,00", "14/03/2023", "10,50",      "15/03/2023",
                                  "12,50", "pork", "7,25",       "15/03/2023", "7,25"};
    EXPECT_EQ(textsOf(pages[0]), expected);
    // The fixture opened the query once, and generating the report must leave it open.
    EXPECT_TRUE(fixture.query.active());
}
