// TDataModule_Library: the one non-visual container of the library. It owns the connection
// Database1 under the alias Data_Base, through which every query runs; the language
// dispatcher every form links to by "DataModule_Library.siLangDispatcher_Main"; the grid
// pack's localiser; the grid style repository and three image lists offered to grids.
#pragma once

#include "platform/core/InstallationSettings.h"

#include <QObject>
#include <QString>

namespace zdb {
class Database;
}
namespace zgrid {
class ImageList;
class Localizer;
class StyleRepository;
} // namespace zgrid
namespace zi18n {
class LangDispatcher;
}

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Creates the components and runs DataModuleCreate. The installation's settings give the
    // log-in of Database1 and the role password; they are read when the module is made.
    explicit TDataModule_Library(QObject *owner, const zelta::InstallationSettings &settings =
                                                     zelta::InstallationSettings::load());
    ~TDataModule_Library() override;

    // Components, in declaration order; owned by the module.
    zi18n::LangDispatcher *siLangDispatcher_Main;
    zdb::Database *Database1;
    zgrid::ImageList *imageListVeiculos;
    zgrid::ImageList *ImageListCheckListVeiculos;
    zgrid::ImageList *ImageListPneus;
    zgrid::Localizer *cxLocalizer;
    zgrid::StyleRepository *Main_StyleRepository;

    // Creation handler: loads the pack's translations from the host executable's folder.
    void DataModuleCreate(QObject *Sender);
    // Runs when Database1 logs in by itself (never for an attached handle): enables the role,
    // sets the national-language parameters and the working company.
    void Database1AfterConnect(QObject *Sender);
    // Makes that company the working company of the database session.
    void SetEmpresa(double codigo_empresa);

    // The part of DataModuleCreate that reads "traducaodevexpress.ini" from `folder`: nothing
    // happens when the file is not there.
    void loadPackTranslations(const QString &folder);

private:
    QString rolePassword_; // secret: goes into the SET ROLE statement only
    // What was wrong with the settings file: the reason a password may be missing.
    QStringList settingsProblems_;
};

// The one instance, created at load (after the dialogs) and freed last by LibExit.
extern TDataModule_Library *DataModule_Library;

// The statement that enables the role with its password, quoted so that the setting cannot
// change the statement; throws when the password could not be written that way.
QString roleStatement(const QString &rolePassword);
