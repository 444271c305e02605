#include "platform/core/InstallationSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using zelta::InstallationSettings;

namespace {

// Points the settings at a file of its own and clears the overrides, restoring both after.
class SettingsEnvironment {
public:
    SettingsEnvironment() {
        for (const char *name : kNames) {
            saved_.push_back(qgetenv(name));
            had_.push_back(qEnvironmentVariableIsSet(name));
            qunsetenv(name);
        }
        qputenv("ZELTA_SETTINGS", (dir_.path() + QStringLiteral("/sub/installation.ini")).toUtf8());
    }
    ~SettingsEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (had_[i]) {
                qputenv(kNames[i], saved_[i]);
            } else {
                qunsetenv(kNames[i]);
            }
        }
    }

private:
    static constexpr const char *kNames[] = {"ZELTA_SETTINGS",    "ZELTA_DB_USER",
                                             "ZELTA_DB_PASSWORD", "ZELTA_DB_SERVER",
                                             "ZELTA_DB_DRIVER",   "ZELTA_ROLE_PASSWORD"};
    QTemporaryDir dir_;
    std::vector<QByteArray> saved_;
    std::vector<bool> had_;
};

} // namespace

TEST(InstallationSettings, FileValuesEnvironmentOverridesOwnerOnlyFile) {
    SettingsEnvironment env;
    EXPECT_TRUE(InstallationSettings::load().userName.isEmpty()) << "no file yet";

    InstallationSettings::store(QStringLiteral("Database/UserName"), QStringLiteral("ZELTA"));
    InstallationSettings::store(QStringLiteral("Database/RolePassword"),
                                QStringLiteral("do-arquivo"));
    InstallationSettings::store(QStringLiteral("Database/Driver"), QStringLiteral("SQLITE"));
    const QString path = InstallationSettings::filePath();
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());

    InstallationSettings s = InstallationSettings::load();
    EXPECT_EQ(s.userName, QStringLiteral("ZELTA"));
    EXPECT_EQ(s.rolePassword, QStringLiteral("do-arquivo"));
    EXPECT_EQ(s.driver, QStringLiteral("SQLITE"));
    EXPECT_TRUE(s.serverName.isEmpty());

    qputenv("ZELTA_ROLE_PASSWORD", "do-ambiente");
    qputenv("ZELTA_DB_SERVER", "/tmp/x.db");
    s = InstallationSettings::load();
    EXPECT_EQ(s.rolePassword, QStringLiteral("do-ambiente"));
    EXPECT_EQ(s.serverName, QStringLiteral("/tmp/x.db"));
    EXPECT_EQ(s.userName, QStringLiteral("ZELTA")) << "keys without override keep the file's";

    qputenv("ZELTA_ROLE_PASSWORD", "");
    EXPECT_EQ(InstallationSettings::load().rolePassword, QStringLiteral("do-arquivo"))
        << "an empty variable overrides nothing";
}
