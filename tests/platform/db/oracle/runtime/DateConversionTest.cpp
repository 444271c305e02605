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
        exec(kDateTable);
    }

    // TO_DATE(text, model) shown as YYYY-MM-DD HH24:MI:SS, or the error.
    std::string toDate(const std::string &text, const std::string &model) {
        return eval(toDateQuery(text, model));
    }
};

TEST_F(DateText, ToCharElements) {
    EXPECT_CASES(kToCharElements);
}

TEST_F(DateText, ToDateMatching) {
    for (const auto &c : kToDateMatching) {
        EXPECT_EQ(toDate(c.text, c.model), c.expected) << c.text << " / " << c.model;
    }
}

TEST_F(DateText, ToDateErrors) {
    for (const auto &c : kToDateErrors) {
        EXPECT_EQ(toDate(c.text, c.model), std::string("error: ") + c.error)
            << c.text << " / " << c.model;
    }
    EXPECT_EQ(eval("SELECT ora_to_date('', 'DD')"), "NULL");
    EXPECT_EQ(eval("SELECT ora_to_date(NULL, 'DD')"), "NULL");
    EXPECT_EQ(eval("SELECT ora_to_date('09', NULL)"), "NULL");
}

TEST_F(DateText, ImplicitConversionsFollowTheSession) {
    // 09/03/2023 is day 44994.
    EXPECT_CASES(kImplicitConversionsFollowTheSessionBefore);

    EXPECT_EQ(eval("SELECT ora_alter_session('nls_date_format', 'DD/MM/YYYY')"), "NULL");
    EXPECT_CASES(kImplicitConversionsFollowTheSessionAfter);
}

TEST_F(DateText, AlterSessionRefusesBadSettings) {
    EXPECT_CASES(kAlterSessionRefusesBadSettings);
    // A refused setting keeps the one before.
    EXPECT_EQ(eval("SELECT ora_date_to_text(v) FROM d"), "'09-MAR-23'");
    EXPECT_EQ(session_.decimalChar(), '.');
}

} // namespace

} // namespace zdb::oracle::test
