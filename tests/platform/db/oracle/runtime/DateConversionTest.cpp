// DATE <-> text: TO_CHAR with date format models, TO_DATE with Oracle's lenient matching and
// its errors, the RR century rule, and the implicit conversions through the session's
// NLS_DATE_FORMAT. The clock is pinned to 15/05/2024 10:30, which decides RR, YY and the
// defaults of TO_DATE.
#include "OracleSqlFixture.h"

namespace zdb::oracle::test {

namespace {

class DateText : public OracleSqlFixture {
protected:
    void SetUp() override {
        OracleSqlFixture::SetUp();
        // Thursday 09/03/2023 14:05:07, day 68 of its year.
        exec("CREATE TABLE d AS SELECT ora_to_date('2023-03-09 14:05:07', "
             "'YYYY-MM-DD HH24:MI:SS') AS v");
    }

    // TO_DATE(text, model) shown as YYYY-MM-DD HH24:MI:SS, or the error.
    std::string toDate(const std::string &text, const std::string &model) {
        return eval("SELECT ora_to_char_date(ora_to_date('" + text + "', '" + model +
                    "'), 'YYYY-MM-DD HH24:MI:SS')");
    }
};

TEST_F(DateText, ToCharElements) {
    const Case cases[] = {
        {"ora_to_char_date(v, 'DD/MM/YYYY') FROM d", "'09/03/2023'"},
        {"ora_to_char_date(v, 'DD/MM/RRRR') FROM d", "'09/03/2023'"},
        {"ora_to_char_date(v, 'DD-MON-RR') FROM d", "'09-MAR-23'"},
        {"ora_to_char_date(v, 'Mon') FROM d", "'Mar'"},
        {"ora_to_char_date(v, 'mon') FROM d", "'mar'"},
        {"ora_to_char_date(v, 'MONTH') FROM d", "'MARCH    '"}, // padded to SEPTEMBER's width
        {"ora_to_char_date(v, 'FMMonth') FROM d", "'March'"},
        {"ora_to_char_date(v, 'DAY') FROM d", "'THURSDAY '"},
        {"ora_to_char_date(v, 'Dy') FROM d", "'Thu'"},
        {"ora_to_char_date(v, 'D') FROM d", "'5'"}, // Sunday is 1
        {"ora_to_char_date(v, 'HH24:MI:SS') FROM d", "'14:05:07'"},
        {"ora_to_char_date(v, 'HH:MI AM') FROM d", "'02:05 PM'"},
        {"ora_to_char_date(v, 'hh12 a.m.') FROM d", "'02 p.m.'"},
        {"ora_to_char_date(v, 'SSSSS') FROM d", "'50707'"},
        {"ora_to_char_date(v, 'DDD') FROM d", "'068'"},
        {"ora_to_char_date(v, 'J') FROM d", "'2460013'"},
        {"ora_to_char_date(v, 'Y YYY YY') FROM d", "'3 023 23'"},
        {"ora_to_char_date(v, 'Q WW W CC') FROM d", "'1 10 2 21'"},
        {"ora_to_char_date(v, 'IW IYYY') FROM d", "'10 2023'"},
        {"ora_to_char_date(v, 'YYYY\"T\"HH24') FROM d", "'2023T14'"},
        {"ora_to_char_date(v, 'DD.MM.YYYY;') FROM d", "'09.03.2023;'"},
        {"ora_to_char_date(v, 'FMDD/FMMM/YYYY') FROM d", "'9/03/2023'"}, // FM toggles
        {"ora_to_char_date(v, NULL) FROM d", "NULL"},
        {"ora_to_char_date(NULL, 'DD') FROM d", "NULL"},
        {"ora_to_char_date(v, 'XX') FROM d", "error: ORA-01821: date format not recognized"},
        {"ora_to_char_date(v, 'DD \"open') FROM d", "error: ORA-01821: date format not recognized"},
        {"ora_to_char_date(1e9, 'YYYY')",
         "error: ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
    };
    EXPECT_CASES(cases);
}

TEST_F(DateText, ToDateMatching) {
    struct ToDateCase {
        const char *text;
        const char *model;
        const char *expected;
    };
    const ToDateCase cases[] = {
        {"09/03/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},
        {"9/3/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},   // short numbers
        {"09032023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},   // punctuation left out
        {"09-03-2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"}, // other punctuation
        {"15/ JAN /1998", "DD-MON-YYYY", "'1998-01-15 00:00:00'"},
        {" 09/03/2023 ", "DD/MM/YYYY", "'2023-03-09 00:00:00'"},
        {"2023.03.09 14:05:07", "YYYY-MM-DD HH24:MI:SS", "'2023-03-09 14:05:07'"},
        {"09/03/2023", "DD/MM/YYYY HH24:MI:SS", "'2023-03-09 00:00:00'"}, // time left out
        {"09-MAR-23", "DD-MON-RR", "'2023-03-09 00:00:00'"},
        {"09-mar-98", "DD-MON-RR", "'1998-03-09 00:00:00'"},
        {"09-MARCH-23", "DD-MON-RR", "'2023-03-09 00:00:00'"},  // MON takes a full name
        {"09/MAR/2023", "DD/MM/YYYY", "'2023-03-09 00:00:00'"}, // MM takes a name
        {"March 9, 2023", "Month DD, YYYY", "'2023-03-09 00:00:00'"},
        {"09/03/23", "DD/MM/YY", "'2023-03-09 00:00:00'"},
        {"09/03/98", "DD/MM/YY", "'2098-03-09 00:00:00'"},   // YY: the current century
        {"09/03/2023", "DD/MM/YY", "'2023-03-09 00:00:00'"}, // a full year is taken as such
        {"09/03/2023", "DD/MM/RR", "'2023-03-09 00:00:00'"},
        {"09/03/49", "DD/MM/RR", "'2049-03-09 00:00:00'"}, // RR in 2024: 00-49 this century
        {"09/03/50", "DD/MM/RR", "'1950-03-09 00:00:00'"}, // ... 50-99 the previous one
        {"09/03/49", "DD/MM/RRRR", "'2049-03-09 00:00:00'"},
        {"230309", "YYMMDD", "'2023-03-09 00:00:00'"},
        {"15", "DD", "'2024-05-15 00:00:00'"},     // year and month default to the current ones
        {"2023", "YYYY", "'2023-05-01 00:00:00'"}, // the day to the first
        {"10:30 PM", "HH:MI AM", "'2024-05-01 22:30:00'"},
        {"12:15 AM", "HH:MI AM", "'2024-05-01 00:15:00'"},
        {"12:15 p.m.", "HH:MI A.M.", "'2024-05-01 12:15:00'"},
        {"2460013", "J", "'2023-03-09 00:00:00'"},
        {"068 2023", "DDD YYYY", "'2023-03-09 00:00:00'"},
        {"29/02/2024", "DD/MM/YYYY", "'2024-02-29 00:00:00'"},
        {"x2023", "\"x\"YYYY", "'2023-05-01 00:00:00'"},
        {"THU 09/03/2023", "DY DD/MM/YYYY", "'2023-03-09 00:00:00'"},
        {"9/3/2023", "FXFMDD/MM/YYYY", "'2023-03-09 00:00:00'"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toDate(c.text, c.model), c.expected) << c.text << " / " << c.model;
    }
}

TEST_F(DateText, ToDateErrors) {
    struct ErrorCase {
        const char *text;
        const char *model;
        const char *error;
    };
    const ErrorCase cases[] = {
        {"32/01/2023", "DD/MM/YYYY",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"00/01/2023", "DD/MM/YYYY",
         "ORA-01847: day of month must be between 1 and last day of month"},
        {"31/02/2023", "DD/MM/YYYY", "ORA-01839: date not valid for month specified"},
        {"29/02/2023", "DD/MM/YYYY", "ORA-01839: date not valid for month specified"},
        {"09/13/2023", "DD/MM/YYYY", "ORA-01843: not a valid month"},
        {"09/XYZ/2023", "DD/MON/YYYY", "ORA-01843: not a valid month"},
        {"ab/03/2023", "DD/MM/YYYY",
         "ORA-01858: a non-numeric character was found where a numeric was expected"},
        {"09/03", "DD/MM/YYYY", "ORA-01840: input value not long enough for date format"},
        {"09/03/2023 10", "DD/MM/YYYY",
         "ORA-01830: date format picture ends before converting entire input string"},
        {"25:00", "HH24:MI", "ORA-01850: hour must be between 0 and 23"},
        {"13:00", "HH:MI", "ORA-01849: hour must be between 1 and 12"},
        {"10:60", "HH24:MI", "ORA-01851: minutes must be between 0 and 59"},
        {"10:00:60", "HH24:MI:SS", "ORA-01852: seconds must be between 0 and 59"},
        {"0000", "YYYY", "ORA-01841: (full) year must be between -4713 and +9999, and not be 0"},
        {"10 XM", "HH AM", "ORA-01855: AM/A.M. or PM/P.M. required"},
        {"367 2024", "DDD YYYY",
         "ORA-01848: day of year must be between 1 and 365 (366 for leap year)"},
        {"XYZ 09/03/2023", "DY DD/MM/YYYY", "ORA-01846: not a valid day of the week"},
        {"y2023", "\"x\"YYYY", "ORA-01861: literal does not match format string"},
        {"09-03-2023", "FXDD/MM/YYYY", "ORA-01861: literal does not match format string"},
        {"9/03/2023", "FXDD/MM/YYYY",
         "ORA-01862: the numeric value does not match the length of the format item"},
        {"09/03/2023/03", "DD/MM/YYYY/MM", "ORA-01810: format code appears twice"},
        {"09/03/2023/MAR", "DD/MM/YYYY/MON", "ORA-01816: month may only be specified once"},
        {"2023 2023", "YYYY RRRR", "ORA-01812: year may only be specified once"},
        {"10 10", "HH24 HH", "ORA-01813: hour may only be specified once"},
        {"10 AM", "HH24 AM", "ORA-01818: 'HH24' precludes use of meridian indicator"},
        {"1", "Q", "ORA-01820: format code cannot appear in date input format"},
        {"1", "XX", "ORA-01821: date format not recognized"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(toDate(c.text, c.model), std::string("error: ") + c.error)
            << c.text << " / " << c.model;
    }
    EXPECT_EQ(eval("SELECT ora_to_date('', 'DD')"), "NULL");
    EXPECT_EQ(eval("SELECT ora_to_date(NULL, 'DD')"), "NULL");
    EXPECT_EQ(eval("SELECT ora_to_date('09', NULL)"), "NULL");
}

TEST_F(DateText, ImplicitConversionsFollowTheSession) {
    // 09/03/2023 is day 44994.
    const Case before[] = {
        {"ora_date_to_text(v) FROM d", "'09-MAR-23'"}, // Oracle's default DD-MON-RR
        {"ora_text_to_date('09-MAR-23')", "44994r"},
        {"ora_to_date('09-MAR-23')", "44994r"},
        {"ora_text_to_date('09/03/2023')", "error: ORA-01843: not a valid month"},
        {"ora_text_to_date('')", "NULL"},
        {"ora_text_to_date(44994.5)", "44994.5r"}, // already a date
        {"ora_date_to_text('x')", "'x'"},          // already a text
    };
    EXPECT_CASES(before);

    EXPECT_EQ(eval("SELECT ora_alter_session('nls_date_format', 'DD/MM/YYYY')"), "NULL");
    const Case after[] = {
        {"ora_date_to_text(v) FROM d", "'09/03/2023'"},
        {"ora_text_to_date('09/03/2023')", "44994r"},
        {"ora_text_to_date('9/3/2023')", "44994r"},
        {"ora_to_char_date(v) FROM d", "'09/03/2023'"},
        // A text date compares with a DATE column through the NLS format.
        {"count(*) FROM d WHERE ora_trunc_date(v) = ora_text_to_date('09/03/2023')", "1"},
    };
    EXPECT_CASES(after);
}

TEST_F(DateText, AlterSessionRefusesBadSettings) {
    const Case cases[] = {
        {"ora_alter_session('NLS_DATE_FORMAT', 'XX')",
         "error: ORA-01821: date format not recognized"},
        {"ora_alter_session('NLS_TERRITORY', 'BRAZIL')",
         "error: ORA-02248: invalid option for ALTER SESSION"},
        {"ora_alter_session('NLS_NUMERIC_CHARACTERS', ',,')",
         "error: ORA-12705: Cannot access NLS data files or invalid environment specified"},
        {"ora_alter_session('NLS_NUMERIC_CHARACTERS', '1.')",
         "error: ORA-12705: Cannot access NLS data files or invalid environment specified"},
    };
    EXPECT_CASES(cases);
    // A refused setting keeps the one before.
    EXPECT_EQ(eval("SELECT ora_date_to_text(v) FROM d"), "'09-MAR-23'");
    EXPECT_EQ(session_.decimalChar(), '.');
}

} // namespace

} // namespace zdb::oracle::test
