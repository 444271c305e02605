#include "platform/core/InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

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
        qputenv("ZELTA_SETTINGS", (dir_.path() + QStringLiteral("/installation.ini")).toUtf8());
    }
    QString folder() const { return dir_.path(); }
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

namespace {

void writeFile(const QString &path, const QByteArray &content) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

} // namespace

TEST(InstallationSettings, AFileOthersMayReadKeepsItsPasswordsUnused) {
    SettingsEnvironment env;
    const QString path = InstallationSettings::filePath();
    writeFile(path, "[Database]\nUserName=ZELTA\nPassword=segredo\nRolePassword=papel\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    InstallationSettings s = InstallationSettings::load();
    EXPECT_EQ(s.userName, QStringLiteral("ZELTA")) << "what is no secret is still read";
    EXPECT_TRUE(s.password.isEmpty());
    EXPECT_TRUE(s.rolePassword.isEmpty());
    ASSERT_EQ(s.problems.size(), 1);
    EXPECT_TRUE(s.problems[0].contains(QStringLiteral("outros usuários")))
        << s.problems[0].toStdString();
    EXPECT_FALSE(s.problems[0].contains(QStringLiteral("segredo")));

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    s = InstallationSettings::load();
    EXPECT_EQ(s.password, QStringLiteral("segredo"));
    EXPECT_EQ(s.rolePassword, QStringLiteral("papel"));
    EXPECT_TRUE(s.problems.isEmpty());
}

TEST(InstallationSettings, AnUnreadableOrGarbledFileIsReportedAndNeverOverwritten) {
    struct Case {
        const char *name;
        const char *content; // nullptr: a folder in the file's place
        const char *says;
    };
    const Case cases[] = {
        // Run as root, permission bits would not stop the read: a folder in its place does.
        {"unreadable", nullptr, "não pode ser lido"},
        {"garbled", "[Database\nUserName ZELTA\n\x01\x02\xff\n",
         "não é um arquivo de configurações"},
        // Qt's INI reader takes the line for a key; writing would replace the notes.
        {"someone's notes", "notes: password hunter2\n", "não é um arquivo de configurações"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SettingsEnvironment env;
        const QString path = InstallationSettings::filePath();
        if (c.content) {
            writeFile(path, c.content);
        } else {
            QDir().mkpath(path);
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ExeOwner);
        const InstallationSettings s = InstallationSettings::load();
        ASSERT_EQ(s.problems.size(), 1);
        EXPECT_TRUE(s.problems[0].contains(QString::fromUtf8(c.says)))
            << s.problems[0].toStdString();
        EXPECT_TRUE(s.userName.isEmpty());
        EXPECT_THROW(InstallationSettings::store(QStringLiteral("Database/UserName"),
                                                 QStringLiteral("OUTRO")),
                     std::runtime_error);
        if (c.content) {
            QFile kept(path);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), QByteArray(c.content));
        }
    }
}

// Saving one key rewrites its line alone; what the owner wrote elsewhere stays, and a value
// saved reads back exactly, whatever it holds.
TEST(InstallationSettings, SavingKeepsTheOtherLinesAndEveryValueReadsBackExactly) {
    SettingsEnvironment env;
    const QString path = InstallationSettings::filePath();
    const QByteArray before = "; notas do dono\n[Database]\nUserName = ZELTA\nPassword=ti;ger\n\n"
                              "[Services]\nServiceHost=http://a.example\n";
    writeFile(path, before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    InstallationSettings::store(QStringLiteral("Database/RolePassword"), QStringLiteral("x"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(),
              "; notas do dono\n[Database]\nUserName = ZELTA\nPassword=ti;ger\n\nRolePassword=x\n"
              "[Services]\nServiceHost=http://a.example\n");
    f.close();
    InstallationSettings s = InstallationSettings::load();
    EXPECT_EQ(s.userName, QStringLiteral(" ZELTA")) << "the value is what follows '='";
    EXPECT_EQ(s.password, QStringLiteral("ti;ger"));
    EXPECT_EQ(s.services.value(QStringLiteral("ServiceHost")), QStringLiteral("http://a.example"));

    for (const char *value :
         {"a,b,c", "ti;ger", "#x", "a\\b", "a=b", " blanks ", "\"quoted\"", "\"", ""}) {
        InstallationSettings::store(QStringLiteral("Database/Password"), QString::fromUtf8(value));
        EXPECT_EQ(InstallationSettings::load().password.toStdString(), value);
    }
    EXPECT_THROW(InstallationSettings::store(QStringLiteral("Database/Password"),
                                             QStringLiteral("a\nUserName=x")),
                 std::runtime_error);
}

TEST(InstallationSettings, SavingMakesNoFolderButTheDefaultOne) {
    SettingsEnvironment env;
    const QString sub = env.folder() + QStringLiteral("/nao/existe");
    qputenv("ZELTA_SETTINGS", (sub + QStringLiteral("/installation.ini")).toUtf8());
    EXPECT_THROW(
        InstallationSettings::store(QStringLiteral("Database/UserName"), QStringLiteral("ZELTA")),
        std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(env.folder() + QStringLiteral("/nao")));
}

TEST(InstallationSettings, NamespaceRootsAreAbsoluteUrisWithoutQueryOrFragment) {
    struct Case {
        const char *value;
        bool kept;
    };
    const Case cases[] = {
        {"http://a.example", true}, {"urn:empresa", true},
        {"http://x/a&b", true}, // '&' belongs in a path; the envelope escapes it
        {"http://x/a&b<c", false},  {"relativo/caminho", false},
        {"http://x/?q=1", false},   {"http://x/?", false},
        {"http://x/#parte", false}, {"http://x y", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        SettingsEnvironment env;
        writeFile(InstallationSettings::filePath(), QByteArray("[Services]\nDataContractRoot=") +
                                                        c.value +
                                                        "\nServiceHost=http://ok.example\n");
        QFile::setPermissions(InstallationSettings::filePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const InstallationSettings s = InstallationSettings::load();
        // The other key is kept either way.
        EXPECT_EQ(s.services.value("ServiceHost"), "http://ok.example");
        EXPECT_EQ(s.services.contains("DataContractRoot"), c.kept);
        if (c.kept) {
            EXPECT_TRUE(s.problems.isEmpty());
            EXPECT_TRUE(s.refusedKeys.isEmpty());
            continue;
        }
        EXPECT_EQ(s.refusedKeys, QStringList{"Services/DataContractRoot"});
        ASSERT_EQ(s.problems.size(), 1);
        EXPECT_TRUE(s.problems[0].contains("Services/DataContractRoot"));
        EXPECT_TRUE(s.problems[0].contains(QString::fromUtf8(c.value)));
    }
}
