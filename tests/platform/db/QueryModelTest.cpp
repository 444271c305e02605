// The item models over a query: what grids see, and check-box columns edited in the cache.
#include "platform/db/QueryModel.h"

#include "DbFixture.h"
#include "platform/db/CheckQueryModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

class QueryModelTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("create table item (sel NUMBER, codigo NUMBER, nome VARCHAR2(20))");
        exec("insert into item values (0, 1, 'um'), (1, 1234.5, 'dois')");
        q.setAliasName("Data_Base");
        q.sql().add("select sel, codigo, nome from item order by codigo");
    }
    zdb::Query q;
};

} // namespace

TEST_F(QueryModelTest, FollowsTheQueryThroughOpenAndClose) {
    zdb::QueryModel model(&q);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);

    q.open();
    q.fieldByName("codigo").setDisplayFormat("#,##0.000");
    q.fieldByName("nome").setDisplayLabel("Nome");
    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "1.234,500");
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole), QVariant(1234.5));
    EXPECT_EQ(model.data(model.index(1, 1), Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal).toString(), "Nome");
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    q.last();
    model.data(model.index(0, 2));
    EXPECT_EQ(q.currentRow(), 1) << "reading cells does not move the cursor";

    q.close();
    EXPECT_EQ(model.rowCount(), 0);
    q.open();
    EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(QueryModelTest, CheckColumnEditsTheCacheOnly) {
    q.setCachedUpdates(true);
    q.open();
    zdb::CheckQueryModel model(&q);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setCheckColumn(0);
    const QModelIndex first = model.index(0, 0);
    EXPECT_TRUE(model.flags(first) & Qt::ItemIsUserCheckable);
    EXPECT_EQ(model.data(first, Qt::CheckStateRole), QVariant(Qt::Unchecked));
    EXPECT_EQ(model.data(model.index(1, 0), Qt::CheckStateRole), QVariant(Qt::Checked));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(model.setData(first, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(model.data(first, Qt::CheckStateRole), QVariant(Qt::Checked));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(q.currentRow(), 0) << "the ticked row becomes current";

    zdb::Query check;
    check.setAliasName("Data_Base");
    check.sql().add("select sum(sel) from item");
    check.open();
    EXPECT_EQ(check.field(0).asFloat(), 1) << "nothing written to the database";
}

TEST_F(QueryModelTest, CheckColumnRefusedWithoutCachedUpdates) {
    q.open();
    zdb::CheckQueryModel model(&q);
    model.setCheckColumn(0);
    EXPECT_FALSE(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 0);
}
