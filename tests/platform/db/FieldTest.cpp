// Field values and display texts, in the pt-BR number format the test main pins.
#include "DbFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"

namespace {

class FieldTest : public DbFixture {
protected:
    void SetUp() override {
        DbFixture::SetUp();
        exec("create table v (peso NUMBER, data DATE, nome VARCHAR2(20), qtd INTEGER)");
        q.setAliasName("Data_Base");
    }
    // One row with these values, the query open on it.
    void openRow(const QString &values) {
        exec("delete from v");
        exec("insert into v values (" + values + ")");
        q.close();
        q.sql().setText("select * from v");
        q.open();
    }
    zdb::Query q;
};

} // namespace

TEST_F(FieldTest, DisplayTextsInPtBr) {
    // 45000.75 days = 15/03/2023 18:00.
    openRow("1234567.891, 45000.75, 'São Paulo', 42");
    struct Case {
        const char *field;
        const char *format;
        const char *expected;
    };
    const Case cases[] = {
        {"peso", "", "1234567,891"}, // no format: general form, decimal comma, no grouping
        {"peso", "#,##0.000", "1.234.567,891"},
        {"peso", "##,###,##0.00", "1.234.567,89"},
        {"data", "DD/MM/YYYY", "15/03/2023"},
        {"data", "", "15/03/2023 18:00:00"}, // date-time: the time when there is one
        {"nome", "", "São Paulo"},
        {"qtd", "", "42"},
        {"qtd", "#,##0.000", "42,000"},
    };
    for (const Case &c : cases) {
        zdb::Field &f = q.fieldByName(c.field);
        f.setDisplayFormat(c.format);
        EXPECT_EQ(f.displayText(), QString::fromUtf8(c.expected)) << c.field << " " << c.format;
    }
}

TEST_F(FieldTest, DateAtMidnightStoredAsIntegerIsStillADate) {
    // The NUMERIC affinity of DATE stores 45000.0 as the integer 45000.
    openRow("0.5, 45000, null, null");
    zdb::Field &data = q.fieldByName("data");
    EXPECT_EQ(data.displayText(), "15/03/2023");
    EXPECT_EQ(data.asDateTime(), 45000.0);
    EXPECT_EQ(data.value().toDateTime().date(), QDate(2023, 3, 15));
    EXPECT_EQ(q.fieldByName("peso").displayText(), "0,5");
}

TEST_F(FieldTest, NullsReadAsEmptyOrZero) {
    openRow("null, null, null, null");
    for (const char *name : {"peso", "data", "nome", "qtd"}) {
        zdb::Field &f = q.fieldByName(name);
        f.setDisplayFormat(name == QLatin1String("data") ? "DD/MM/YYYY" : "#,##0.000");
        EXPECT_TRUE(f.isNull()) << name;
        EXPECT_EQ(f.displayText(), "") << name;
        EXPECT_EQ(f.asString(), "") << name;
        EXPECT_EQ(f.asFloat(), 0) << name;
        EXPECT_EQ(f.asInteger(), 0) << name;
        EXPECT_FALSE(f.value().isValid()) << name;
    }
}

TEST_F(FieldTest, ConversionsBetweenTypes) {
    openRow("2.5, 45000.5, '1,5', 3");
    EXPECT_EQ(q.fieldByName("peso").asInteger(), 2) << "ties to even";
    EXPECT_EQ(q.fieldByName("nome").asFloat(), 1.5) << "text read with the decimal comma";
    EXPECT_EQ(q.fieldByName("qtd").asFloat(), 3.0);
    EXPECT_EQ(q.fieldByName("peso").asString(), "2,5");
    EXPECT_EQ(q.fieldByName("peso").value(), QVariant(2.5));
    EXPECT_EQ(q.fieldByName("qtd").value(), QVariant(qint64(3)));

    openRow("1, 1, 'abc', 1");
    try {
        q.fieldByName("nome").asFloat();
        FAIL() << "converted";
    } catch (const zdb::DatabaseError &e) {
        EXPECT_TRUE(e.message().contains("'abc'")) << e.message().toStdString();
    }
    EXPECT_EQ(q.fieldByName("nome").value(), QVariant("abc")) << "value() never throws";
}

TEST_F(FieldTest, ValuesAtOtherRowsLeaveTheCursorAlone) {
    exec("insert into v (peso) values (1), (2), (3)");
    q.sql().setText("select peso from v order by peso");
    q.open();
    zdb::Field &peso = q.fieldByName("PESO");
    EXPECT_EQ(peso.displayTextAt(2), "3");
    EXPECT_EQ(peso.asFloatAt(1), 2);
    EXPECT_EQ(q.currentRow(), 0);
    EXPECT_THROW(peso.valueAt(3), zdb::DatabaseError);
}

TEST_F(FieldTest, DisplayNameIsTheLabelWhenSet) {
    openRow("1, 1, 'x', 1");
    zdb::Field &f = q.fieldByName("peso");
    EXPECT_EQ(f.displayName(), "peso");
    f.setDisplayLabel("Peso Líquido");
    EXPECT_EQ(f.displayName(), "Peso Líquido");
    EXPECT_EQ(f.fieldName(), "peso");
}
