// Reading the installation's INI file and environment, refusing files others may read.
#include "InstallationSettings.h"

#include "platform/core/IniText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>

#include <stdexcept>
#include <utility>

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

QString defaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/zelta/installation.ini");
}

bool isSecret(const KeySpec &k) {
    return k.field == &InstallationSettings::password ||
           k.field == &InstallationSettings::rolePassword;
}

constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther;

// QSettings takes almost any text for INI (a line without '=' becomes a key), and writing
// would then replace the text with its reading of it: only [group], key=value, comments and
// blank lines are an INI file here.
bool isIniText(QFile &file) {
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#') ||
            (line.startsWith('[') && line.endsWith(']')) ||
            (line.indexOf('=') > 0 && !line.startsWith('['))) {
            continue;
        }
        return false;
    }
    return true;
}

// Why the existing file at `path` cannot be used at all; empty when it can.
QString unusable(const QString &path, const QSettings &file) {
    QFile probe(path);
    if (QFileInfo(path).isDir() || !probe.open(QIODevice::ReadOnly)) {
        return QStringLiteral("O arquivo de configurações %1 não pode ser lido (%2); as "
                              "configurações dele não foram usadas.")
            .arg(path,
                 QFileInfo(path).isDir() ? QStringLiteral("é uma pasta") : probe.errorString());
    }
    if (file.status() != QSettings::NoError || !isIniText(probe)) {
        return QStringLiteral("O arquivo de configurações %1 não é um arquivo de configurações "
                              "válido; as configurações dele não foram usadas.")
            .arg(path);
    }
    return {};
}

// A namespace root becomes part of every namespace URI built on it: nothing but an absolute
// URI, and none that a query or fragment would cut short.
bool isNamespaceRoot(const QString &value) {
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() && !url.isRelative() && !url.hasQuery() && !url.hasFragment() &&
           !value.contains(u'?') && !value.contains(u'#');
}

// A service's address: where an HTTP request goes.
bool isEndpoint(const QString &value) {
    const QUrl url(value, QUrl::StrictMode);
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty() && !url.hasFragment();
}

// The keys of one group whose values pass `valid`; the others are refused and reported.
QMap<QString, QString> readGroup(const QSettings &file, const QString &group,
                                 bool (*valid)(const QString &), const QString &expected,
                                 InstallationSettings &s) {
    QMap<QString, QString> out;
    const QString prefix = group + u'/';
    for (const QString &key : file.allKeys()) {
        if (!key.startsWith(prefix)) {
            continue;
        }
        const QString value = file.value(key).toString().trimmed();
        if (value.isEmpty()) {
            continue;
        }
        if (!valid(value)) {
            s.refusedKeys << key;
            s.problems << QStringLiteral("A configuração %1 do arquivo %2 não é %3: \"%4\"; vale "
                                         "o padrão.")
                              .arg(key, InstallationSettings::filePath(), expected, value);
            continue;
        }
        out.insert(key.mid(prefix.size()), value);
    }
    return out;
}

// The file's text as UTF-8; empty when it cannot be read.
QString fileText(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "Database/Password" as the group and the key of an INI file.
std::pair<QString, QString> groupAndKey(const QString &path) {
    const qsizetype slash = path.indexOf(u'/');
    return {path.left(slash), path.mid(slash + 1)};
}

} // namespace

QString InstallationSettings::filePath() {
    const QString fromEnv = qEnvironmentVariable("ZELTA_SETTINGS");
    return fromEnv.isEmpty() ? defaultFilePath() : fromEnv;
}

InstallationSettings InstallationSettings::load() {
    InstallationSettings s;
    const QString path = filePath();
    bool useFile = QFileInfo::exists(path);
    bool useSecrets = useFile;
    QSettings file(path, QSettings::IniFormat);
    if (useFile) {
        const QString why = unusable(path, file);
        if (!why.isEmpty()) {
            s.problems << why;
            useFile = useSecrets = false;
        } else if (QFile::permissions(path) & kOthers) {
            s.problems << QStringLiteral("O arquivo de configurações %1 pode ser lido ou alterado "
                                         "por outros usuários; as senhas dele não serão usadas "
                                         "enquanto ele não for só do dono (chmod 600 %1).")
                              .arg(path);
            useSecrets = false;
        }
    }
    // The log-in's values exactly as written: a password may hold any character.
    const IniText text(useFile ? fileText(path) : QString());
    for (const KeySpec &k : kKeys) {
        const QString fromEnv = qEnvironmentVariable(k.env);
        if (!fromEnv.isEmpty()) {
            s.*k.field = fromEnv;
        } else if (useFile && (useSecrets || !isSecret(k))) {
            const auto [group, key] = groupAndKey(QLatin1String(k.key));
            s.*k.field = text.value(group, key).value_or(QString());
        }
    }
    if (useFile) {
        s.services = readGroup(file, QStringLiteral("Services"), isNamespaceRoot,
                               QStringLiteral("um URI absoluto sem consulta nem fragmento"), s);
        s.endpoints = readGroup(file, QStringLiteral("Endpoints"), isEndpoint,
                                QStringLiteral("um endereço http ou https"), s);
    }
    return s;
}

void InstallationSettings::store(const QString &key, const QString &value) {
    const QString path = filePath();
    const QFileInfo info(path);
    // Only the default folder is ours to make: a mistyped ZELTA_SETTINGS must not grow a tree
    // of folders somewhere.
    const bool ownFolder =
        info.absoluteFilePath() == QFileInfo(defaultFilePath()).absoluteFilePath();
    if (!info.absoluteDir().exists() && !ownFolder) {
        throw std::runtime_error(
            QStringLiteral("A pasta do arquivo de configurações não existe: %1")
                .arg(info.absolutePath())
                .toStdString());
    }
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
    const QSettings file(path, QSettings::IniFormat);
    if (const QString why = unusable(path, file); !why.isEmpty()) {
        throw std::runtime_error(why.toStdString());
    }
    // Changed as text, so that every other line keeps what its owner wrote.
    IniText text(fileText(path));
    const auto [group, name] = groupAndKey(key);
    try {
        text.setValue(group, name, value);
    } catch (const std::invalid_argument &) {
        throw std::runtime_error(
            QStringLiteral("A configuração %1 não pode conter quebra de linha.")
                .arg(key)
                .toStdString());
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.text().toUtf8()) < 0 || !out.commit()) {
        throw std::runtime_error(
            QStringLiteral("Não foi possível gravar o arquivo de configurações: %1")
                .arg(path)
                .toStdString());
    }
    // The file was written anew; it stays owner-only.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace zelta
