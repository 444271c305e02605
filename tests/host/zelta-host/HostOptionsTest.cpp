// The demo host's command line: what each option sets and what it refuses.
#include "HostOptions.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using host::HostOptions;

TEST(HostOptions, DefaultsAndEveryOption) {
    const HostOptions d = HostOptions::parse({});
    EXPECT_TRUE(d.databasePath.isEmpty());
    EXPECT_EQ(d.language, 1);
    EXPECT_EQ(d.company, 1);
    EXPECT_TRUE(d.user.isEmpty());
    EXPECT_FALSE(d.modeless);
    EXPECT_EQ(d.closeAfterSeconds, 0);

    const HostOptions o =
        HostOptions::parse({"--db", "/tmp/x.sqlite", "--language", "2", "--company", "3", "--user",
                            " demo ", "--modeless", "--close-after", "5"});
    EXPECT_EQ(o.databasePath, QStringLiteral("/tmp/x.sqlite"));
    EXPECT_EQ(o.language, 2);
    EXPECT_EQ(o.company, 3);
    EXPECT_EQ(o.user, QStringLiteral("DEMO")) << "database users are upper case";
    EXPECT_EQ(o.typedUser, QStringLiteral("demo")) << "PostgreSQL's role, as typed";
    EXPECT_TRUE(o.modeless);
    EXPECT_EQ(o.closeAfterSeconds, 5);

    const HostOptions odbc = HostOptions::parse({"--odbc", " DSN=ZELTA "});
    EXPECT_EQ(odbc.odbc, QStringLiteral("DSN=ZELTA"));
    EXPECT_TRUE(odbc.databasePath.isEmpty());
    EXPECT_EQ(HostOptions::parse({"--postgres", " host=db dbname=zelta "}).postgres,
              QStringLiteral("host=db dbname=zelta"));
}

TEST(HostOptions, RefusesWhatItCannotUseWithAMessage) {
    struct Case {
        QStringList args;
        const char *mentions;
    } cases[] = {
        {{"--language", "4"}, "--language"},
        {{"--language", "x"}, "--language"},
        {{"--company", "0"}, "--company"},
        {{"--db"}, "--db"},
        {{"--user", "  "}, "--user"},
        {{"--depurar"}, "--depurar"},
        {{"--odbc", " "}, "--odbc"},
        {{"--db", "x", "--odbc", "DSN=Z"}, "--odbc"},
        {{"--postgres", " "}, "--postgres"},
        {{"--odbc", "DSN=Z", "--postgres", "host=db"}, "--postgres"},
        {{"--user", QString(10000, u'a')}, "no máximo 30 caracteres"},
    };
    for (const Case &c : cases) {
        try {
            HostOptions::parse(c.args);
            ADD_FAILURE() << c.args.join(' ').toStdString() << " accepted";
        } catch (const std::invalid_argument &e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

} // namespace
