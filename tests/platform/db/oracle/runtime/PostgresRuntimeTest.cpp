// The PostgreSQL run-time (PostgresRuntime.sql) against the embedded run-time's case tables,
// with the same session steps; then what only PostgreSQL has: every RuntimeFunction row's
// function installed with the row's counts, sequences, SET ROLE.
#include "PostgresRuntimeFixture.h"

namespace zdb::oracle::test {

namespace {

// Initialising this constant registers the environment before RUN_ALL_TESTS starts. GoogleTest
// then owns the object and deletes it, so nothing here may.
const testing::Environment *const kServerEnvironment =
    testing::AddGlobalTestEnvironment(new ztest::SharedServerEnvironment);

using PostgresRuntime = PostgresRuntimeFixture;

TEST_F(PostgresRuntime, NumberText) {
    expectCases(kNumberToText);
    expectCases(kTextToNumber);
    expectCases(kToCharWithFormat);
    expectCases(kFillMode);
    expectCases(kToCharErrorsAndNulls);
    // Stands in for the EEEE case that kToCharErrorsAndNulls marks as SQLite-only, because the
    // message names the database.
    EXPECT_EQ(eval("SELECT ora_to_char_num(5, '9.99EEEE')"),
              "error: Elemento de formato numérico não suportado no PostgreSQL: EEEE");
}

TEST_F(PostgresRuntime, NumericCharactersOfTheSession) {
    // The first character is the decimal mark, the second the group mark. This has to run before
    // the cases, which expect 1.5 to read '1,5'.
    EXPECT_EQ(eval("SELECT ora_alter_session('NLS_NUMERIC_CHARACTERS', ',.')"), "NULL");
    expectCases(kNumericCharactersOfTheSession);
}

TEST_F(PostgresRuntime, DateText) {
    exec(kDateTable);
    expectCases(kToCharElements);
    // Models that leave out the year or month expect May 2024 ('15' under DD gives 2024-05-15), so
    // these rows hold only while the session's current date lies in that month.
    for (const auto &c : kToDateMatching) {
        EXPECT_EQ(eval(toDateQuery(c.text, c.model)), c.expected) << c.text << " / " << c.model;
    }
    // The table holds the bare ORA- message; eval puts "error: " before it.
    for (const auto &c : kToDateErrors) {
        EXPECT_EQ(eval(toDateQuery(c.text, c.model)), std::string("error: ") + c.error)
            << c.text << " / " << c.model;
    }
}

TEST_F(PostgresRuntime, ImplicitConversionsFollowTheSession) {
    // The table is built with an explicit model, so its value doesn't depend on the session's date
    // format. The first group of cases needs the default DD-MON-RR and so must run before the
    // setting changes.
    exec(kDateTable);
    expectCases(kImplicitConversionsFollowTheSessionBefore);
    EXPECT_EQ(eval("SELECT ora_alter_session('nls_date_format', 'DD/MM/YYYY')"), "NULL");
    expectCases(kImplicitConversionsFollowTheSessionAfter);
}

TEST_F(PostgresRuntime, AlterSessionRefusesBadSettings) {
    exec(kDateTable);
    expectCases(kAlterSessionRefusesBadSettings);
    // A refused setting must leave the session as it was: still DD-MON-RR, and still a point as
    // the decimal mark.
    EXPECT_EQ(eval("SELECT ora_date_to_text(v) FROM d"), "'09-MAR-23'");
    EXPECT_EQ(eval("SELECT ora_num_to_text(1.5)"), "'1.5'");
}

TEST_F(PostgresRuntime, DateFunctions) {
    exec(kDateTable);
    expectCases(kTrunc);
    expectCases(kMonthArithmetic);
    expectCases(kSysdateAndRaise);
}

TEST_F(PostgresRuntime, NumberFunctions) {
    expectCases(kRoundAndTrunc);
    expectCases(kDivisionAndModulo);
    expectCases(kArithmeticChains);
    expectCases(kSumAndAverage);
}

TEST_F(PostgresRuntime, TextFunctions) {
    expectCases(kConcatenation);
    expectCases(kLike);
    expectCases(kUpperAndLower);
    expectCases(kSubstrAndLength);
    expectCases(kInstr);
    expectCases(kTrimAndPad);
    expectCases(kReplace);
}

// TO_CHAR takes PostgreSQL's to_char for plain models and numbers that fit; those give what
// the full layout (the embedded run-time's, case by case above) gives, in both sessions'
// numeric characters.
TEST_F(PostgresRuntime, ToCharShortcutAgreesWithTheFullLayout) {
    // Pairs every model with every value and lists the pairs where the two layouts differ. With no
    // such pair string_agg has no rows and gives NULL, so "NULL" means full agreement. IS DISTINCT
    // FROM also catches a NULL on one side only, and coalesce keeps that NULL from blanking the
    // pair's report.
    const std::string mismatches =
        "SELECT string_agg(m || ' ' || v || ': ' || coalesce(zelta_ora.ora_to_char_num(v, m), "
        "'NULL') || ' / ' || coalesce(zelta_ora.format_number(v, zelta_ora.number_model(m)), "
        "'NULL'), '; ') FROM unnest(array['09', '999', '9,999', '9,999.99', 'FM9,999.99', "
        "'FM990.00', 'FM999.99', '99.99', '9.99', '9099', '000000', 'FM09', 'FM99', '9G999D99', "
        "'999G990D00', 'FM999G990D00', '0.00', 'FM0.0999', '9,9,9', 'FM9G9G9', '.99', 'FM.99', "
        "'0', 'FM0']) m, unnest(array[1, -1, 5, -5, 12, -12, 100, 105, 0.5, -0.5, 1.25, 2.675, "
        "9.996, -0.001, 1234.5, -1234.567, 99999.999, 0.004, 0.005, -0.005, 7.10, 123456789, "
        "0.1, -0.05, 10, 1000000]::numeric[]) v WHERE zelta_ora.ora_to_char_num(v, m) IS "
        "DISTINCT FROM zelta_ora.format_number(v, zelta_ora.number_model(m))";
    EXPECT_EQ(eval(mismatches), "NULL");
    EXPECT_EQ(eval("SELECT ora_alter_session('NLS_NUMERIC_CHARACTERS', ',.')"), "NULL");
    // The same query again, now with G and D giving '.' and ','.
    EXPECT_EQ(eval(mismatches), "NULL");
}

// pg_proc against the table: each row's function exists with each of the row's counts (-1: a
// VARIADIC one), as an aggregate exactly for SUM and AVG.
TEST_F(PostgresRuntime, EveryRowIsInstalledWithItsCounts) {
    for (const RuntimeFunctionRow &row : kRuntimeFunctions) {
        SCOPED_TRACE(std::string(row.postgres));
        const std::string_view qualified = row.postgres;
        const std::size_t dot = qualified.find('.');
        // Gives one word per overload, its argument count or 'v' followed by prokind: '1f 2f' is a
        // plain function taking one or two arguments.
        const std::string query =
            "SELECT string_agg(CASE WHEN p.provariadic <> 0 THEN 'v' ELSE p.pronargs::text END "
            "|| p.prokind::text, ' ' ORDER BY p.pronargs) FROM pg_proc p JOIN pg_namespace n ON "
            "n.oid = p.pronamespace WHERE n.nspname = '" +
            std::string(qualified.substr(0, dot)) + "' AND p.proname = '" +
            std::string(qualified.substr(dot + 1)) + "'";
        const std::string found = eval(query);
        // A name absent from pg_proc gives NULL without quotes. Stopping here matters because the
        // quotes are stripped by position below.
        ASSERT_EQ(found.front(), '\'') << found;
        const bool aggregate =
            row.function == RuntimeFunction::Sum || row.function == RuntimeFunction::Avg;
        for (const int count : row.arities) {
            const std::string wanted =
                (count < 0 ? std::string("v") : std::to_string(count)) + (aggregate ? "a" : "f");
            // The blanks on both sides make the match a whole word, so "1f" isn't found inside
            // "11f". Overloads beyond the row's counts pass unnoticed.
            EXPECT_NE((" " + found.substr(1, found.size() - 2) + " ").find(" " + wanted + " "),
                      std::string::npos)
                << "no " << wanted << " in " << found;
        }
    }
}

TEST_F(PostgresRuntime, CurrvalIsTheSessionsLastNextval) {
    exec("CREATE SCHEMA zelta_t; CREATE SEQUENCE zelta_t.sq_x START 41");
    // Must come before any nextval in this session, or the error would not arise.
    EXPECT_EQ(eval("SELECT ora_currval('ZELTA_T.SQ_X')"),
              "error: ORA-08002: sequence SQ_X.CURRVAL is not yet defined in this session");
    // PostgreSQL's own nextval draws the number as the inner argument; ora_nextval returns it, and
    // ora_currval finds it under the same name. START 41 tells it apart from a default start of 1.
    EXPECT_EQ(eval("SELECT ora_nextval('ZELTA_T.SQ_X', nextval('zelta_t.sq_x'))"), "41");
    EXPECT_EQ(eval("SELECT ora_currval('ZELTA_T.SQ_X')"), "41");
}

TEST_F(PostgresRuntime, SetRoleTakesTheLowerCaseRoleAndNoPassword) {
    // Without superuser rights, SET ROLE needs membership in the target role, hence the grant. The
    // unquoted name is stored in lower case.
    exec("CREATE ROLE zelta_user_t; GRANT zelta_user_t TO zelta_ora_owner");
    EXPECT_EQ(eval("SELECT ora_set_role('ZELTA_USER_T', 'segredo')"), "NULL");
    EXPECT_EQ(eval("SELECT current_user"), "'zelta_user_t'");
    // The lower-case name in the message shows that the conversion comes before the role is looked
    // up.
    EXPECT_EQ(eval("SELECT ora_set_role('NAO_EXISTE', 'x')"),
              "error: role \"nao_existe\" does not exist");
}

} // namespace

} // namespace zdb::oracle::test
