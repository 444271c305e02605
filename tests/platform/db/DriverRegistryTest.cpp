// Drivers found by name through the registry: a registered driver opens through
// connectDriver, whatever the case of its name, and unknown or missing names are errors.
#include "platform/db/DriverRegistry.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"

#include <gtest/gtest.h>

namespace {

QString errorOf(const QString &driver) {
    try {
        zdb::connectDriver(driver, {});
    } catch (const zdb::DatabaseError &e) {
        return e.message();
    }
    return {};
}

TEST(DriverRegistryTest, ConnectDriverOpensThroughTheRegisteredFactory) {
    QStringList seen;
    zdb::DriverRegistry::add(QStringLiteral("Teste"), [&seen](const QStringList &params) {
        seen = params;
        return std::unique_ptr<zdb::DriverConnection>();
    });
    EXPECT_EQ(zdb::connectDriver(QStringLiteral(" TESTE "), {QStringLiteral("A=1")}), nullptr);
    EXPECT_EQ(seen, QStringList{QStringLiteral("A=1")});
    zdb::DriverRegistry::remove(QStringLiteral("teste"));
    EXPECT_TRUE(errorOf(QStringLiteral("TESTE")).contains(QStringLiteral("não existe")));
    EXPECT_TRUE(errorOf(QString()).contains(QStringLiteral("Nenhum driver")));
}

TEST(DriverRegistryTest, TheBuiltInDriversAreRegistered) {
    for (const char *name : {"SQLITE", "ODBC", "ORACLE"}) {
        EXPECT_TRUE(bool(zdb::DriverRegistry::find(QString::fromLatin1(name)))) << name;
    }
}

} // namespace
