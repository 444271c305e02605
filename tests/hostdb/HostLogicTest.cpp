// The host objects' pure logic: the role verifier (against RFC 7914's PBKDF2-HMAC-SHA256
// vector), the traceability code format, the error-message rules and the script splitter.
#include "hostdb/objects/ErrorMessages.h"
#include "hostdb/objects/TraceabilityCode.h"
#include "hostdb/schema/RoleVerifier.h"
#include "hostdb/schema/SqlScript.h"

#include <QMap>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace hostdb;

TEST(RoleVerifier, Pbkdf2MatchesPublishedVectorAndChecksPasswords) {
    // RFC 7914 section 11: PBKDF2-HMAC-SHA256, P = "passwd", S = "salt", c = 1; first 32 bytes.
    EXPECT_EQ(RoleVerifier::pbkdf2Sha256("passwd", "salt", 1).toHex(),
              QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"));

    const QString password = QStringLiteral("Q%1").arg(QRandomGenerator::global()->generate());
    const RoleVerifier v = RoleVerifier::make(password, 50);
    EXPECT_EQ(v.salt.size(), 16);
    EXPECT_EQ(v.hash.size(), 32);
    EXPECT_TRUE(v.matches(password));
    EXPECT_FALSE(v.matches(password.toLower()));
    EXPECT_FALSE(v.matches(password + u'x'));
    EXPECT_FALSE(v.matches(QString()));
    // A fresh salt each time: two verifiers of one password differ.
    EXPECT_NE(RoleVerifier::make(password, 50).hash, v.hash);
}

TEST(TraceabilityCode, EncodesCompanySifAndDay) {
    const double day = 44994.0; // 09/03/2023
    struct Case {
        const char *name;
        std::optional<double> company, sif;
        std::optional<double> date;
        std::optional<std::string> expected;
    } cases[] = {
        {"padded parts", 1, 2437, day, "001.2437.09032023"},
        {"time of day dropped", 1, 2437, day + 0.75, "001.2437.09032023"},
        {"wide values keep every digit", 1050, 123456, day, "1050.123456.09032023"},
        {"integer part only", 7.9, 88.2, day, "007.0088.09032023"},
        {"epoch", 150, 4518, 0.0, "150.4518.30121899"},
        {"null company", std::nullopt, 2437, day, std::nullopt},
        {"null sif", 1, std::nullopt, day, std::nullopt},
        {"null date", 1, 2437, std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formatTraceabilityCode(c.company, c.sif, c.date), c.expected) << c.name;
    }
}

TEST(ErrorMessages, LooksCodesUpInOrderWithHostCodesFirst) {
    const QMap<QString, QString> table = {
        {QStringLiteral("ORA-00001"), QStringLiteral("Registro já cadastrado.")},
        {QStringLiteral("ORA-01400"), QStringLiteral("Campo obrigatório.")},
        {QStringLiteral("ZLT-00001"), QStringLiteral("Empresa não liberada.")},
    };
    const MessageLookup lookup = [&](const QString &code) -> std::optional<QString> {
        if (table.contains(code)) {
            return table[code];
        }
        return std::nullopt;
    };
    struct Case {
        const char *name;
        QString text;
        std::optional<QString> expected;
    } cases[] = {
        {"known Oracle code", "ORA-00001: unique constraint (ZELTA.PK_X) violated",
         QStringLiteral("Registro já cadastrado.")},
        {"first known code of a stack",
         "ORA-06512: at line 1\nORA-01400: cannot insert NULL into (\"X\".\"Y\")",
         QStringLiteral("Campo obrigatório.")},
        {"host code wins over the Oracle code before it",
         "ORA-20001: ZLT-00001: empresa 7 bloqueada", QStringLiteral("Empresa não liberada.")},
        {"application error carries its own message",
         "ORA-20005: Período fechado para lançamentos\nORA-06512: at \"ZELTA.PKG\", line 10",
         QStringLiteral("Período fechado para lançamentos")},
        {"unknown code", "ORA-12345: something", genericErrorMessage()},
        {"no code at all", "no such table: X", genericErrorMessage()},
        {"code inside a word is no code", "XORA-00001 y", genericErrorMessage()},
        {"empty text is null", QString(), std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(userMessageForError(c.text, lookup), c.expected) << c.name;
    }
}

TEST(SqlScript, SplitsOnSemicolonsOutsideLiteralsAndComments) {
    const QString script =
        QStringLiteral("-- heading comment\n"
                       "CREATE TABLE A (X NUMBER);\n"
                       "\n"
                       "-- the value holds a ';' and a quote\n"
                       "INSERT INTO A VALUES ('a;b''c');\n"
                       "INSERT /* ; */ INTO \"A;\" VALUES (1); -- trailing; comment\n"
                       "SELECT 1 FROM DUAL\n");
    const QStringList expected = {
        QStringLiteral("CREATE TABLE A (X NUMBER)"),
        QStringLiteral("INSERT INTO A VALUES ('a;b''c')"),
        QStringLiteral("INSERT /* ; */ INTO \"A;\" VALUES (1)"),
        QStringLiteral("SELECT 1 FROM DUAL"),
    };
    EXPECT_EQ(splitSqlScript(script), expected);
}
