// The native PostgreSQL driver with PostgreSQL's own SQL: named parameters bound by number,
// every column type to the library's fields with exact values, types without a binary form
// as their text, streaming, and the server's errors.
#include "PostgresFixture.h"
#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"

#include <QDate>
#include <QTime>

namespace {

using ztest::TextRow;

// The initializer runs before main, so the shared server's environment is registered before a test
// starts. GoogleTest takes ownership of the pointer, so nothing here may delete it.
const testing::Environment *const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment);

// The class adds nothing to its base; it gives these tests a suite name of their own.
class PostgresDriver : public ztest::PostgresTest {};

// Only text is transformed here, so the test needs neither a client nor the fixture.
TEST(PostgresMarkers, OneNumberPerNameAndLiteralsUntouched) {
    // Each piece is a place where a colon does not start a parameter. The backslash in the E''
    // literal escapes the quote, so ending the literal there would turn :y into a marker. The line
    // comment ends at its newline, so the :a after it counts again. In v$1 the dollar belongs to
    // an identifier and opens no dollar quote.
    const zdb::NumberedStatement s = zdb::numberedMarkers(
        QStringLiteral("select :A, ':x', E'it\\'s :y', $$ :z $$, $tag$ :w $tag$, \":q\", "
                       "x::text, :b -- :c\n, :a /* :d */ from t where v$1 = :B"));
    // Names match without regard to case: :A and :a share $1, :b and :B share $2.
    EXPECT_EQ(s.text, QStringLiteral("select $1, ':x', E'it\\'s :y', $$ :z $$, $tag$ :w $tag$, "
                                     "\":q\", x::text, $2 -- :c\n, $1 /* :d */ from t where v$1 "
                                     "= $2"));
    // Position gives the number, so index 0 supplies $1. The spelling kept is that of the first
    // occurrence, which is why the list has "A" and "b".
    EXPECT_EQ(s.names, (QStringList{QStringLiteral("A"), QStringLiteral("b")}));
}

// The value for b closes a literal and drops the table, so the later select succeeds only if it
// travelled as data.
TEST_F(PostgresDriver, NamedParametersAreBoundByNumberNeverWrittenIntoTheText) {
    auto c = autocommitClient();
    ASSERT_EQ(c->exec("create table params_t (a int, b text, c int)"), 0) << c->err;
    // The two markers inside comments have no values supplied; taking them for parameters would
    // fail the statement, as :missing does below. :A and :a are one parameter, so 7 gives a = 7
    // and c = 7 + 1 = 8. In :B::text the marker ends where the cast begins.
    ASSERT_EQ(c->exec("insert into params_t (a, b, c) -- :notParam\n"
                      "values (:A, 'x:y' || :B::text, :a + 1) /* :other */",
                      {"a", "b"}, {"7", "z'); drop table params_t; --"}),
              0)
        << c->err;
    std::vector<TextRow> rows;
    // One value given as "A" serves both :a markers. The row matches through a = 7, since its c is
    // 8.
    ASSERT_EQ(c->query("select a, b, c from params_t where a = :a or c = :a", rows, {"A"}, {"7"}),
              0)
        << c->err;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (TextRow{"7", "x:yz'); drop table params_t; --", "8"}));

    // A marker without a value is an error that names it, not a silent NULL.
    EXPECT_NE(c->exec("select :missing"), 0);
    EXPECT_NE(std::string(c->err).find("Nenhum valor para o parâmetro 'missing'"),
              std::string::npos)
        << c->err;
}

// The rows are compared as text, so a value that passed through a double on the way would show
// lost digits.
TEST_F(PostgresDriver, ValuesReachTheCInterfaceExactly) {
    auto c = autocommitClient();
    // This is 102400 bytes, so a fixed-size cell buffer on the way in or out would cut it short.
    const std::string longText(100 * 1024, 'x');
    // The emoji and the clef take four bytes in UTF-8 and a surrogate pair in UTF-16, which a
    // conversion has to keep together.
    const std::string utf8 = "ação, coração, 😀 𝄞 ☃";
    ASSERT_EQ(c->exec("create table types_t (n numeric(40,9), big int8, small int8, memo text, "
                      "v varchar(40), e varchar(10), z numeric, flag bool)"),
              0)
        << c->err;
    // The number has 29 significant digits, far beyond a double's 15 to 17. The two integers are
    // the ends of the int8 range, where a detour through a double or a negation would go wrong.
    ASSERT_EQ(c->exec("insert into types_t values (:n, 9223372036854775807, "
                      "-9223372036854775808, :memo, :v, '', null, true)",
                      {"n", "memo", "v"},
                      {"12345678901234567890.123456789", longText.c_str(), utf8.c_str()}),
              0)
        << c->err;
    std::vector<TextRow> rows;
    ASSERT_EQ(c->query("select n, -n, big, small, memo, v, e, z, flag, 0.5::numeric(3,1) from "
                       "types_t",
                       rows),
              0)
        << c->err;
    ASSERT_EQ(rows.size(), 1u);
    const TextRow &r = rows[0];
    EXPECT_EQ(r[0], "12345678901234567890.123456789");
    EXPECT_EQ(r[1], "-12345678901234567890.123456789");
    EXPECT_EQ(r[2], "9223372036854775807");
    EXPECT_EQ(r[3], "-9223372036854775808");
    EXPECT_EQ(r[4], longText);
    EXPECT_EQ(r[5], utf8);
    EXPECT_EQ(r[6], ""); // PostgreSQL keeps '' apart from NULL
    // A NULL cell is an empty optional, unlike the empty string of the column before it.
    EXPECT_EQ(r[7], std::nullopt);
    // A boolean reads as "1", not as PostgreSQL's own "t".
    EXPECT_EQ(r[8], "1");
    EXPECT_EQ(r[9], "0.5");
}

TEST_F(PostgresDriver, ColumnsBecomeTheLibrarysFieldsWithExactCells) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    params.add(QStringLiteral("when"))
        .setAsDateTime(zelta::toDateTime(QDate(2024, 3, 9), QTime(13, 45, 30, 250)));
    params.add(QStringLiteral("half")).setAsFloat(0.5);
    // The magnitude is 2^53 + 1, the first whole number a double cannot hold; rounding would turn
    // it into ...992.
    params.add(QStringLiteral("big")).setAsInteger(Q_INT64_C(-9007199254740993));
    zdb::ResultSet result;
    d->execute(QStringLiteral("select 1.5::numeric(10,2) as n, 42 as i, 2.25::float8 as f, "
                              "1.1::float4 as r, timestamp '2024-03-09 13:45:30.123456' as t, "
                              "date '1899-12-29' as d, 'abc'::varchar(10) as s, "
                              "'ab'::char(4) as p, true as b, '\\x00ff'::bytea as y, "
                              "null::numeric as z, :when as w, :half * 3 as h, :big as g"),
               params, &result);
    using zdb::FieldType;
    // Numeric, integer and floating columns are all declared Float. The column type therefore does
    // not tell how a cell is stored: i is Float here, yet its cell holds the integer 42.
    const std::vector<std::pair<QString, FieldType>> expected = {
        {QStringLiteral("n"), FieldType::Float},    {QStringLiteral("i"), FieldType::Float},
        {QStringLiteral("f"), FieldType::Float},    {QStringLiteral("r"), FieldType::Float},
        {QStringLiteral("t"), FieldType::DateTime}, {QStringLiteral("d"), FieldType::DateTime},
        {QStringLiteral("s"), FieldType::String},   {QStringLiteral("p"), FieldType::String},
        {QStringLiteral("b"), FieldType::Boolean},  {QStringLiteral("y"), FieldType::Blob},
        {QStringLiteral("z"), FieldType::Float},    {QStringLiteral("w"), FieldType::DateTime},
        {QStringLiteral("h"), FieldType::Float},    {QStringLiteral("g"), FieldType::Float}};
    // A different count has to stop the test, because the loop below indexes both lists by the
    // same i.
    ASSERT_EQ(result.columns.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.columns[i].name, expected[i].first);
        EXPECT_EQ(result.columns[i].type, expected[i].second) << i;
    }
    ASSERT_EQ(result.rows.rowCount(), 1);
    const auto cell = [&](int column) { return result.rows.cell(0, column); };
    EXPECT_EQ(cell(0).kind, zdb::CellKind::Real);
    EXPECT_EQ(cell(0).real, 1.5);
    EXPECT_EQ(cell(1).integer, 42);
    EXPECT_EQ(cell(2).real, 2.25);
    EXPECT_EQ(cell(3).real, 1.1); // the float4's shortest text, not 1.10000002384
    // A date-time counts days, so a second is 1/86400. This base leaves out the fraction of a
    // second, which is added below.
    const double noon = zelta::toDateTime(QDate(2024, 3, 9), QTime(13, 45, 30));
    // Near day 45360 neighbouring doubles lie about 0.6 microseconds apart. A tolerance of 0.2
    // therefore accepts only the same double.
    EXPECT_NEAR(cell(4).real, noon + 0.123456 / 86400, 0.2e-6 / 86400); // to the microsecond
    // The bound lies half a microsecond lower and rejects a fraction cut to 0.123455 or to whole
    // milliseconds.
    EXPECT_GT(cell(4).real, noon + 0.1234555 / 86400);
    // Day 0 is 1899-12-30, so the day before it is -1.
    EXPECT_EQ(cell(5).real, -1.0);
    EXPECT_STREQ(cell(6).text, "abc");
    // A char(4) keeps its padding: two blanks follow "ab".
    EXPECT_STREQ(cell(7).text, "ab  ");
    EXPECT_EQ(cell(8).integer, 1);
    // The first byte is zero, so the length has to come from size; a C string comparison would see
    // an empty text.
    ASSERT_EQ(cell(9).size, 2u);
    EXPECT_EQ(QByteArray(cell(9).text, 2), QByteArray::fromHex("00ff"));
    EXPECT_EQ(cell(10).kind, zdb::CellKind::Null);
    // The bound parameter keeps its 250 milliseconds: 1e-9 days is about 0.09 milliseconds.
    EXPECT_NEAR(cell(11).real, zelta::toDateTime(QDate(2024, 3, 9), QTime(13, 45, 30, 250)), 1e-9);
    EXPECT_EQ(cell(12).real, 1.5);
    EXPECT_EQ(cell(13).integer, Q_INT64_C(-9007199254740993));
}

TEST_F(PostgresDriver, TypesWithoutABinaryDecoderArriveAsTheirTextBesideExactValues) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    // The driver and the statement text stay the same in both rounds, so whatever the first run
    // taught the driver must not change a value in the second.
    for (int round = 0; round < 2; ++round) { // the second run reads as text from the start
        zdb::ResultSet result;
        d->execute(QStringLiteral("select interval '1 day 2 hours' as i, "
                                  "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'::uuid as u, "
                                  "array[1, 2] as a, 2.50::numeric(5,2) as n, "
                                  "timestamp '2024-03-09 13:45:30.5' as t, 7::int8 as k, "
                                  "'\\x01'::bytea as y, false as b"),
                   params, &result);
        ASSERT_EQ(result.rows.rowCount(), 1) << round;
        const auto cell = [&](int column) { return result.rows.cell(0, column); };
        EXPECT_STREQ(cell(0).text, "1 day 02:00:00");
        EXPECT_STREQ(cell(1).text, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11");
        EXPECT_STREQ(cell(2).text, "{1,2}");
        // From here on the columns do have exact cells, and sharing a row with an interval, a uuid
        // or an array must not turn them into text.
        EXPECT_EQ(cell(3).real, 2.5);
        EXPECT_DOUBLE_EQ(cell(4).real,
                         zelta::toDateTime(QDate(2024, 3, 9), QTime(13, 45, 30, 500)));
        EXPECT_EQ(cell(5).integer, 7);
        // As text the server writes this value as a backslash, an x and two digits; the cell has
        // to hold the single decoded byte.
        EXPECT_EQ(QByteArray(cell(6).text, int(cell(6).size)), QByteArray("\x01", 1));
        EXPECT_EQ(cell(7).integer, 0);
    }
}

TEST_F(PostgresDriver, TimestampsWithTimeZoneAreTheSessionsLocalReading) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    // The setting belongs to this session, so the select has to run on the same driver.
    d->execute(QStringLiteral("set TimeZone = 'America/Sao_Paulo'"), params, nullptr);
    zdb::ResultSet result;
    d->execute(QStringLiteral("select timestamptz '2024-03-09 12:00:00+00', "
                              "timestamptz '2024-03-09 12:00:00+00'::text"),
               params, &result);
    // 12:00 UTC is 09:00 at three hours behind, so the cell holds local clock time without an
    // offset. The second column is the server's own conversion and confirms the reading.
    EXPECT_DOUBLE_EQ(result.rows.cell(0, 0).real,
                     zelta::toDateTime(QDate(2024, 3, 9), QTime(9, 0)));
    EXPECT_STREQ(result.rows.cell(0, 1).text, "2024-03-09 09:00:00-03");
}

TEST_F(PostgresDriver, RowsStreamAndAQueryCanStopEarly) {
    auto d = driver(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    zdb::Params params;
    zdb::ResultSet streamed;
    qint64 seen = 0;
    double sum = 0;
    int mostKept = 0;
    // The callback runs once a row is in the set. Clearing the rows each time keeps memory flat,
    // and returning true asks for the next row.
    streamed.onRow = [&] {
        mostKept = std::max(mostKept, streamed.rows.rowCount());
        // A whole numeric arrives exact, as an integer; the others as doubles.
        const zdb::Cell half = streamed.rows.cell(0, 1);
        // For g = 1 the product is 0.5 and sits in real; for g = 2 it is 1.0 and sits in integer.
        // Reading one member for both would spoil the sum.
        sum += half.kind == zdb::CellKind::Integer ? double(half.integer) : half.real;
        ++seen;
        streamed.rows.clearRows();
        return true;
    };
    d->execute(QStringLiteral("select g, g * 0.5, 'linha ' || g from generate_series(1, 100000) g"),
               params, &streamed);
    EXPECT_EQ(seen, 100000);
    // The total is 2500025000. Terms and partial sums are multiples of 0.5 well below 2^53, so the
    // doubles are exact. Starting with 0.5 also keeps the product out of int, which it would
    // overflow.
    EXPECT_EQ(sum, 0.5 * 100000 * 100001 / 2);
    // Rows gathered before delivery would push this count above one.
    EXPECT_EQ(mostKept, 1);

    zdb::ResultSet some;
    // The tenth row makes 10 < 10 false, which stops the query with that row still in the set.
    some.onRow = [&some] { return some.rows.rowCount() < 10; };
    d->execute(QStringLiteral("select g from generate_series(1, 100000) g"), params, &some);
    EXPECT_EQ(some.rows.rowCount(), 10);
    zdb::ResultSet again; // the connection is free for the next statement
    d->execute(QStringLiteral("select 1"), params, &again);
    EXPECT_EQ(again.rows.rowCount(), 1);
}

TEST_F(PostgresDriver, ErrorsCarryTheServersMessageAndSqlState) {
    auto c = autocommitClient();
    EXPECT_NE(c->exec("selec 1"), 0);
    EXPECT_NE(std::string(c->err).find("syntax error"), std::string::npos) << c->err;
    EXPECT_NE(std::string(c->err).find("(SQLSTATE 42601)"), std::string::npos) << c->err;
    std::vector<TextRow> rows;
    EXPECT_NE(c->query("create table not_a_query_t (a int)", rows), 0);
    EXPECT_STREQ(c->err, "O comando não retorna registros.");
    // Neither the server's error nor the driver's own spoils the connection for the next query.
    EXPECT_EQ(c->value("select 3"), "3");
    // The end of a query as people write it: a semicolon, a comment on the last line.
    EXPECT_EQ(c->value("select 4;\n"), "4");
    // Anything placed right after the query on the same line, such as a closing parenthesis, would
    // vanish into the comment.
    EXPECT_EQ(c->value("select 5 -- cinco"), "5");

    char err[512] = {};
    QString params = server.libpqParams() + QStringLiteral("\nPASSWORD=s3cr3t-value");
    // The other settings stay valid, so the database name is what makes the connection fail.
    params.replace(QStringLiteral("dbname=postgres"), QStringLiteral("dbname=no_such_db"));
    zdb_connection *bad = zdb_connect("POSTGRESQL", params.toUtf8().constData(), err, sizeof err);
    EXPECT_EQ(bad, nullptr);
    EXPECT_NE(std::string(err).find("no_such_db"), std::string::npos) << err;
    // The message names the database but must not repeat the password that was passed along with
    // it.
    EXPECT_EQ(std::string(err).find("s3cr3t"), std::string::npos) << err;
}

} // namespace
