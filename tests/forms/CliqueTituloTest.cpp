// Sorting a consultation grid by a click on a column title: each click replaces the previous
// ordering at the end of the SQL, the query opens again in the new order, and the wait cursor
// goes away also when the database refuses the new statement.
#include "FormsTestDb.h"
#include "forms/TF_Consult_Form5.h"
#include "platform/db/DatabaseError.h"
#include "platform/grid/DBGrid.h"
#include "platform/ui/Application.h"
#include "support/QtPrinters.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Each test gives the shared query its SQL lines, opens it and sorts it by a grid column, either
// by calling CliqueTitulo directly or by a real mouse click on the header. The grid shows that
// same query, so the rewritten SQL and the first row after reopening can both be read from it. The
// three rows are ordered differently by each column: produto puts acem first, peso bisteca and
// codigo costela.
class CliqueTituloTest : public testing::Test {
protected:
    CliqueTituloTest() {
        form = zui::create<TF_Consult_Form5>(app.window());
        grid = new zgrid::DBGrid(form);
        form->setClientControl(grid);
        grid->setDataSet(&query);
        QObject::connect(grid, &zgrid::DBGrid::titleClick, form,
                         [this](const zgrid::Column &column) {
                             zui::dispatch(grid, [&] { form->CliqueTitulo(column); });
                         });
        // An exception that reaches the application's handler is kept as text, so the click test
        // can check that none occurred.
        app.setOnException([this](QObject *, const std::exception &error) {
            errors << QString::fromUtf8(error.what());
        });
    }
    // The form goes first, while the query its grid shows, the database and the application still
    // exist; the members are destroyed only after this body.
    ~CliqueTituloTest() override { delete form; }

    QString firstProduto() { return query.fieldByName(QStringLiteral("PRODUTO")).asString(); }

    zui::Application app;
    ztest::FormsTestDb db;
    zdb::Query query;
    TF_Consult_Form5 *form;
    zgrid::DBGrid *grid;
    QStringList errors;
};

} // namespace

TEST_F(CliqueTituloTest, TwoSortsLeaveOneMarkerPairAndTheLastOrder) {
    const QString select = QStringLiteral("select codigo, produto, peso from lote");
    db.prepare(query, {select, QStringLiteral("where peso > 0")});
    query.open();
    form->show();

    form->CliqueTitulo(grid->column(1)); // produto
    EXPECT_TRUE(query.active());
    EXPECT_EQ(firstProduto(), QStringLiteral("acem"));
    form->CliqueTitulo(grid->column(2)); // peso
    // The query's own where line stays, and the second sort swaps only the ordering below the
    // markers instead of adding another pair.
    EXPECT_EQ(query.sql().lines(), QStringList({select, "where peso > 0", "/* Clausula WHERE */",
                                                "/* Clausula ORDER BY */", "ORDER BY \"peso\""}));
    EXPECT_TRUE(query.active());
    EXPECT_EQ(firstProduto(), QStringLiteral("bisteca"));
    form->CliqueTitulo(grid->column(0));
    EXPECT_EQ(firstProduto(), QStringLiteral("costela"));
    EXPECT_EQ(
        query.sql().lines().mid(2),
        QStringList({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"codigo\""}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CliqueTituloTest, AnOrderingOfTheQueryItselfIsReplacedFromItsLastMarker) {
    // An earlier marker line stays; from the last one on the text is replaced. No WHERE marker
    // is added to a query that had an ORDER BY marker.
    db.prepare(query, {QStringLiteral("select codigo, produto, peso from lote"),
                       QStringLiteral("/* Clausula ORDER BY */ -- antiga"),
                       QStringLiteral("where peso > 0 /* Clausula ORDER BY */"),
                       QStringLiteral("order by codigo desc")});
    query.open();
    form->CliqueTitulo(grid->column(1));
    // The last marker stands behind a condition on its line, and the whole line goes with it: peso
    // > 0 is absent from the expected text, as is the old codigo desc.
    EXPECT_EQ(
        query.sql().lines(),
        QStringList({"select codigo, produto, peso from lote", "/* Clausula ORDER BY */ -- antiga",
                     "/* Clausula ORDER BY */", "ORDER BY \"produto\""}));
}

TEST_F(CliqueTituloTest, ATitleClickSorts) {
    db.prepare(query, {QStringLiteral("select codigo, produto, peso from lote")});
    query.open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QHeaderView *header = grid->horizontalHeader();
    // Five pixels inside the left edge of section 1, in the coordinates of the viewport that
    // receives the click.
    const QPoint title(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(query.sql().lines().last(), QStringLiteral("ORDER BY \"produto\""));
    EXPECT_EQ(firstProduto(), QStringLiteral("acem"));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CliqueTituloTest, ARefusedStatementReachesTheCallerWithTheCursorRestored) {
    db.prepare(query, {QStringLiteral("select codigo, produto from lote")});
    query.open();
    db.exec("drop table lote"); // the query cannot open again
    // The direct call bypasses the dispatch in the fixture's connection, so the exception arrives
    // here and not in errors.
    EXPECT_THROW(form->CliqueTitulo(grid->column(1)), zdb::DatabaseError);
    // The SQL is changed before the query opens, so the new ordering remains after the failure.
    EXPECT_EQ(query.sql().lines().last(), QStringLiteral("ORDER BY \"produto\""));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(CliqueTituloTest, DoubleQuotesInAFieldNameAreDoubled) {
    db.prepare(query, {QStringLiteral("select codigo as \"a\"\"b\", produto from lote")});
    query.open();
    ASSERT_EQ(grid->column(0).fieldName(), QStringLiteral("a\"b"));
    form->CliqueTitulo(grid->column(0));
    EXPECT_EQ(query.sql().lines().last(), QStringLiteral("ORDER BY \"a\"\"b\""));
    // Costela is the row with codigo 1; reading it shows that the database accepted the quoted
    // name.
    EXPECT_EQ(query.fieldByName(QStringLiteral("PRODUTO")).asString(), QStringLiteral("costela"));
}
