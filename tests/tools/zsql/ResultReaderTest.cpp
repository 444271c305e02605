// Stored rows read into the shell's rows for each target: a server's decimal text keeps its
// digits, a column the driver left untyped takes the kind of its first value, and booleans
// are numbers to print but True/False in the workbook, as the export writes them.
#include "ResultReader.h"

#include "platform/db/ResultSet.h"

#include <gtest/gtest.h>

namespace zsql {

namespace {

// Two rows: (null, '2.5000', 1, 7) and (5, 0.5, 0, 1.5), the first column untyped.
zdb::ResultSet fixture() {
    zdb::ResultSet result;
    result.columns = {{QStringLiteral("A"), zdb::FieldType::Unknown},
                      {QStringLiteral("B"), zdb::FieldType::Float},
                      {QStringLiteral("C"), zdb::FieldType::Boolean},
                      {QStringLiteral("A"), zdb::FieldType::String}};
    result.rows.reset(4);
    zdb::RowSlots first = result.rows.appendRow();
    first.kinds[0] = zdb::CellKind::Null;
    first.values[0] = 0;
    first.kinds[1] = zdb::CellKind::Text;
    first.values[1] = zdb::RowStore::bitsOf(result.rows.storeBytes("2.5000", 6));
    first.kinds[2] = zdb::CellKind::Integer;
    first.values[2] = zdb::RowStore::bitsOf(qint64{1});
    first.kinds[3] = zdb::CellKind::Integer;
    first.values[3] = zdb::RowStore::bitsOf(qint64{7});
    zdb::RowSlots second = result.rows.appendRow();
    second.kinds[0] = zdb::CellKind::Integer;
    second.values[0] = zdb::RowStore::bitsOf(qint64{5});
    second.kinds[1] = zdb::CellKind::Real;
    second.values[1] = zdb::RowStore::bitsOf(0.5);
    second.kinds[2] = zdb::CellKind::Integer;
    second.values[2] = zdb::RowStore::bitsOf(qint64{0});
    second.kinds[3] = zdb::CellKind::Real;
    second.values[3] = zdb::RowStore::bitsOf(1.5);
    return result;
}

std::vector<std::string> texts(const Row &row) {
    std::vector<std::string> out;
    for (const Cell &c : row) {
        out.push_back(c.kind == CellKind::Null ? "<null>" : ResultPrinter::cellText(c));
    }
    return out;
}

TEST(ResultReader, EachTargetReadsTheSameRowsItsOwnWay) {
    const zdb::ResultSet result = fixture();
    using Texts = std::vector<std::string>;
    const struct {
        Target target;
        Texts first, second;
        CellKind booleanKind;
    } cases[] = {
        {Target::Csv, {"<null>", "2.5", "1", "7"}, {"5", "0.5", "0", "1,5"}, CellKind::Number},
        {Target::Table, {"<null>", "2.5", "1", "7"}, {"5", ".5", "0", "1,5"}, CellKind::Number},
        {Target::Workbook,
         {"<null>", "2.5", "True", "7"},
         {"5", "0.5", "False", "1,5"},
         CellKind::Text},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.target));
        ResultReader reader(result.columns, c.target, nullptr);
        EXPECT_EQ(reader.columns()[3].name, "A_1") << "named as a query names its fields";
        EXPECT_EQ(reader.columns()[2].kind, c.booleanKind);
        EXPECT_FALSE(reader.settled());
        EXPECT_EQ(texts(reader.read(result.rows, 0)), c.first);
        EXPECT_FALSE(reader.settled()) << "a null says nothing of the column's kind";
        EXPECT_EQ(texts(reader.read(result.rows, 1)), c.second);
        EXPECT_TRUE(reader.settled());
        EXPECT_EQ(reader.columns()[0].kind, CellKind::Number);
    }
    // The number a workbook cell gets from a server's decimal text.
    ResultReader reader(result.columns, Target::Workbook, nullptr);
    EXPECT_EQ(reader.read(result.rows, 0)[1].number, 2.5);
}

TEST(ResultReader, AColumnWithoutAValueIsText) {
    const zdb::ResultSet result = fixture();
    ResultReader reader(result.columns, Target::Csv, nullptr);
    reader.read(result.rows, 0);
    reader.settleRest();
    EXPECT_TRUE(reader.settled());
    EXPECT_EQ(reader.columns()[0].kind, CellKind::Text);
}

} // namespace

} // namespace zsql
