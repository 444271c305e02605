#include "InstallationSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <stdexcept>

namespace zelta {

namespace {

struct KeySpec {
    QString InstallationSettings::*field;
    const char *key;
    const char *env;
};

const KeySpec kKeys[] = {
    {&InstallationSettings::userName, "Database/UserName", "ZELTA_DB_USER"},
    {&InstallationSettings::password, "Database/Password", "ZELTA_DB_PASSWORD"},
    {&InstallationSettings::serverName, "Database/ServerName", "ZELTA_DB_SERVER"},
    {&InstallationSettings::driver, "Database/Driver", "ZELTA_DB_DRIVER"},
    {&InstallationSettings::rolePassword, "Database/RolePassword", "ZELTA_ROLE_PASSWORD"},
};

} // namespace

QString InstallationSettings::filePath() {
    const QString fromEnv = qEnvironmentVariable("ZELTA_SETTINGS");
    if (!fromEnv.isEmpty()) {
        return fromEnv;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelta/installation.ini");
}

InstallationSettings InstallationSettings::load() {
    InstallationSettings s;
    const QString path = filePath();
    const bool hasFile = QFileInfo::exists(path);
    QSettings file(path, QSettings::IniFormat);
    for (const KeySpec &k : kKeys) {
        const QString fromEnv = qEnvironmentVariable(k.env);
        if (!fromEnv.isEmpty()) {
            s.*k.field = fromEnv;
        } else if (hasFile) {
            s.*k.field = file.value(QLatin1String(k.key)).toString();
        }
    }
    return s;
}

void InstallationSettings::store(const QString &key, const QString &value) {
    const QString path = filePath();
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível criar a pasta das configurações: %1")
                .arg(info.absolutePath())
                .toStdString());
    }
    // Created empty and owner-only before anything is written into it.
    if (!info.exists()) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) {
            throw std::runtime_error(
                QStringLiteral("Não foi possível criar o arquivo de configurações: %1")
                    .arg(path)
                    .toStdString());
        }
        f.close();
    }
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QSettings file(path, QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
    // The file may have been written anew; it stays owner-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.status() != QSettings::NoError) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo de configurações: %1")
                .arg(path)
                .toStdString());
    }
}

} // namespace zelta
