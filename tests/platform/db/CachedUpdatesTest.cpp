// Cached updates: edits change the fetched rows only and are never written back.
#include "DbFixture.h"
#include "platform/db/DatabaseError.h"

namespace {

class CachedUpdatesTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("create table item (sel NUMBER, codigo NUMBER, nome VARCHAR2(20))");
        exec("insert into item values (0, 1, 'um'), (0, 2, 'dois'), (1, 3, 'tres')");
        q.setAliasName("Data_Base");
        q.setCachedUpdates(true);
        q.sql().add("select sel, codigo, nome from item order by codigo");
        q.open();
    }
    double storedSel(int codigo) {
        zdb::Query check;
        check.setAliasName("Data_Base");
        check.sql().add("select sel from item where codigo = :c");
        check.paramByName("c").setAsInteger(codigo);
        check.open();
        return check.field(0).asFloat();
    }
    zdb::Query q;
};

} // namespace

TEST_F(CachedUpdatesTest, PostChangesTheFetchedRowOnly) {
    q.next(); // codigo 2
    q.edit();
    q.fieldByName("SEL").setAsInteger(1);
    q.fieldByName("nome").setAsString("alterado");
    q.post();

    q.first();
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 0) << "other rows untouched";
    q.next();
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 1);
    EXPECT_EQ(q.fieldByName("nome").asString(), "alterado");
    EXPECT_EQ(storedSel(2), 0) << "nothing written to the database";

    q.close();
    q.open();
    q.next();
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 0) << "reopening fetches the stored row again";
}

TEST_F(CachedUpdatesTest, NavigationPostsAndCancelDiscards) {
    q.edit();
    q.fieldByName("sel").setAsString("1");
    q.next(); // posts the edit of the first row
    q.edit();
    q.fieldByName("sel").setAsString("1");
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 1) << "the edit is visible while editing";
    q.cancel();
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 0);
    q.first();
    EXPECT_EQ(q.fieldByName("sel").asFloat(), 1);
}

TEST_F(CachedUpdatesTest, EditingRefusedWithoutCachedUpdatesOrOutsideEditState) {
    EXPECT_THROW(q.fieldByName("sel").setAsInteger(1), zdb::DatabaseError) << "not editing";
    zdb::Query plain;
    plain.setAliasName("Data_Base");
    plain.sql().add("select sel from item");
    plain.open();
    EXPECT_THROW(plain.edit(), zdb::DatabaseError);

    q.edit();
    EXPECT_THROW(q.fieldByName("codigo").setAsString("abc"), zdb::DatabaseError);
    q.fieldByName("codigo").setAsString("");
    EXPECT_TRUE(q.fieldByName("codigo").isNull()) << "an empty text clears a number";
}

TEST_F(CachedUpdatesTest, BookmarkWalkLikeSelectAll) {
    q.next();
    const zdb::Bookmark back = q.bookmark();
    for (q.first(); !q.eof(); q.next()) {
        q.edit();
        q.fieldByName("sel").setAsInteger(q.fieldByName("sel").asInteger() == 0 ? 1 : 0);
        q.post();
    }
    q.gotoBookmark(back);
    EXPECT_EQ(q.fieldByName("codigo").asInteger(), 2);
    QList<qint64> sel;
    for (int r = 0; r < q.recordCount(); ++r) {
        sel << q.fieldByName("sel").asIntegerAt(r);
    }
    EXPECT_EQ(sel, QList<qint64>({1, 1, 0}));
}
