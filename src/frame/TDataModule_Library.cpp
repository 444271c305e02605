// The data module: its connection, its language dispatcher and its components.
#include "TDataModule_Library.h"

#include "frame/MainStyles.h"
#include "frame/PlaceholderPictures.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverMessages.h"
#include "platform/db/Query.h"
#include "platform/grid/ImageList.h"
#include "platform/grid/Localizer.h"
#include "platform/grid/StyleRepository.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TDataModule_Library *DataModule_Library = nullptr;

namespace {

// Constants are constant-initialised: the library's load may run before dynamic initialisers.
constexpr QLatin1StringView kLocalizerFile("traducaodevexpress.ini");
constexpr QLatin1StringView kDispatcherLink("DataModule_Library.siLangDispatcher_Main");
// The driver the connection was designed for; the installation's settings may name another.
constexpr QLatin1StringView kDefaultDriver("ORACLE");

QStringList initialParams(const zelta::InstallationSettings &settings, const QString &driver) {
    QStringList p;
    p << QStringLiteral("SERVER NAME=") + settings.serverName;
    // The embedded driver opens a file: the installation's server name is that file.
    if (driver.compare(QStringLiteral("SQLITE"), Qt::CaseInsensitive) == 0) {
        p << QStringLiteral("DATABASE=") + settings.serverName;
    }
    p << QStringLiteral("NET PROTOCOL=TNS") << QStringLiteral("OPEN MODE=READ/WRITE")
      << QStringLiteral("SCHEMA CACHE SIZE=8") << QStringLiteral("LANGDRIVER=BLLT1PT0")
      << QStringLiteral("SQLQRYMODE=SERVER") << QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT")
      << QStringLiteral("SCHEMA CACHE TIME=-1") << QStringLiteral("MAX ROWS=-1")
      << QStringLiteral("BATCH COUNT=200") << QStringLiteral("ENABLE SCHEMA CACHE=FALSE")
      << QStringLiteral("SCHEMA CACHE DIR=") << QStringLiteral("ENABLE BCD=FALSE")
      << QStringLiteral("ENABLE INTEGERS=FALSE") << QStringLiteral("LIST SYNONYMS=NONE")
      << QStringLiteral("ROWSET SIZE=20") << QStringLiteral("BLOBS TO CACHE=6144")
      << QStringLiteral("BLOB SIZE=8192");
    p << QStringLiteral("USER NAME=") + settings.userName;
    p << QStringLiteral("PASSWORD=") + settings.password;
    p << QStringLiteral("DEFAULT COMPANY=1");
    return p;
}

// DEFAULT COMPANY as a number; 1 when missing or not a number.
double defaultCompany(const QString &text) {
    QString t = text.trimmed();
    bool ok = false;
    double value = t.toDouble(&ok);
    if (!ok) {
        t.replace(zelta::FormatSettings::current().decimalSeparator, u'.');
        value = t.toDouble(&ok);
    }
    return ok ? value : 1.0;
}

} // namespace

QString roleStatement(const QString &rolePassword) {
    // The password goes into the statement as a quoted identifier: a double quote or a control
    // character could end it early, so such a setting is refused rather than escaped.
    for (QChar c : rolePassword) {
        if (c == u'"' || c.category() == QChar::Other_Control) {
            throw zdb::DatabaseError(QStringLiteral(
                "A senha do papel ZELTA_USER nas configurações da instalação contém um caractere "
                "inválido (aspas duplas ou caractere de controle)."));
        }
    }
    if (rolePassword.isEmpty()) {
        throw zdb::DatabaseError(QStringLiteral(
            "A senha do papel ZELTA_USER não está nas configurações da instalação."));
    }
    return QStringLiteral("SET ROLE ZELTA_USER IDENTIFIED BY \"") + rolePassword + u'"';
}

TDataModule_Library::TDataModule_Library(QObject *owner,
                                         const zelta::InstallationSettings &settings)
    : QObject(owner)
    , rolePassword_(settings.rolePassword)
    , settingsProblems_(settings.problems) {
    setObjectName(QStringLiteral("DataModule_Library"));

    siLangDispatcher_Main = new zi18n::LangDispatcher(
        this, QStringLiteral("siLangDispatcher_Main"),
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    siLangDispatcher_Main->setLinkName(kDispatcherLink);
    // The dialogs of Qt that the library opens (printing, page set-up, files) speak the host's
    // language too.
    new zi18n::QtTranslations(siLangDispatcher_Main, {QStringLiteral("pt_BR"), QStringLiteral("es"),
                                                      QStringLiteral("en")});

    Database1 = new zdb::Database(this);
    Database1->setObjectName(QStringLiteral("Database1"));
    Database1->setAliasName(QStringLiteral("Data_Base"));
    const QString driver = settings.driver.isEmpty() ? QString(kDefaultDriver) : settings.driver;
    Database1->setDriverName(driver);
    Database1->setLoginPrompt(false);
    Database1->setSessionName(QStringLiteral("Default"));
    Database1->setParams(initialParams(settings, driver));
    Database1->setAfterConnect([this](zdb::Database &sender) { Database1AfterConnect(&sender); });

    imageListVeiculos =
        new zgrid::ImageList(this, QStringLiteral("imageListVeiculos"), QSize(256, 150), 30, true,
                             [](QPainter &p, int i, QSize s) { paintVehicle(p, i, s, false); });
    ImageListCheckListVeiculos = new zgrid::ImageList(
        this, QStringLiteral("ImageListCheckListVeiculos"), QSize(256, 150), 30, true,
        [](QPainter &p, int i, QSize s) { paintVehicle(p, i, s, true); });
    ImageListPneus = new zgrid::ImageList(this, QStringLiteral("ImageListPneus"), QSize(48, 70), 2,
                                          true, paintTyre);
    cxLocalizer = new zgrid::Localizer(this, QStringLiteral("cxLocalizer"));
    Main_StyleRepository = new zgrid::StyleRepository(this, QStringLiteral("Main_StyleRepository"));
    addMainStyles(*Main_StyleRepository);

    DataModuleCreate(this);
}

TDataModule_Library::~TDataModule_Library() {
    // The attached handle belongs to the host: let go of it before the component goes.
    Database1->close();
    cxLocalizer->setActive(false);
}

void TDataModule_Library::DataModuleCreate(QObject *Sender) {
    (void)Sender;
    loadPackTranslations(QCoreApplication::applicationDirPath());
}

void TDataModule_Library::loadPackTranslations(const QString &folder) {
    const QString path = QDir(folder).filePath(kLocalizerFile);
    if (!QFileInfo::exists(path)) {
        return;
    }
    cxLocalizer->loadFromFile(path);
    // Language number 1 counted from 0; the last one when the file holds fewer.
    const int count = cxLocalizer->languageCount();
    cxLocalizer->setLanguageIndex(count == 0 ? -1 : std::min(1, count - 1));
    cxLocalizer->setActive(true);
}

void TDataModule_Library::Database1AfterConnect(QObject *Sender) {
    auto *connection = qobject_cast<zdb::Database *>(Sender);
    if (connection == nullptr) {
        connection = Database1;
    }
    zdb::Query q;
    q.setAliasName(QStringLiteral("Data_Base"));

    try {
        q.sql().add(roleStatement(rolePassword_));
    } catch (const zdb::DatabaseError &e) {
        if (settingsProblems_.isEmpty()) {
            throw;
        }
        // A file others may read has its passwords ignored: say so where the password lacks.
        throw zdb::DatabaseError(e.message() + u' ' + settingsProblems_.join(u' '));
    }
    try {
        q.execSql();
    } catch (const zdb::DatabaseError &e) {
        // The statement holds the password: neither it nor an echo of it may travel on.
        throw zdb::DatabaseError(zdb::withoutSecret(e.message(), rolePassword_),
                                 zdb::withoutSecret(e.statement(), rolePassword_), e.nativeCode());
    }

    q.sql().clear();
    q.sql().add(QStringLiteral("BEGIN ZELTA.SET_NLS_PARAMETERS; END;"));
    q.execSql();

    q.sql().clear();
    q.sql().add(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa"))
        .setAsFloat(defaultCompany(connection->paramValue(QStringLiteral("DEFAULT COMPANY"))));
    q.execSql();
}

void TDataModule_Library::SetEmpresa(double codigo_empresa) {
    zdb::Query q;
    q.setAliasName(QStringLiteral("Data_Base"));
    q.sql().add(QStringLiteral("BEGIN ZELTA.PKG_ZELTA.SET_EMPRESA(:empresa); END;"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    q.execSql();
}
