// The plug-in as the host sees it: a shared library opened with dlopen and its four exports.
#pragma once

#include "reports/r206/r206.h"

#include <QString>

namespace host {

class PluginLibrary {
public:
    // Opens the library and resolves the exports; throws std::runtime_error naming what is
    // missing.
    explicit PluginLibrary(const QString &path);
    ~PluginLibrary(); // unloads
    PluginLibrary(const PluginLibrary &) = delete;
    PluginLibrary &operator=(const PluginLibrary &) = delete;

    // Each returns the library's error text for the call, empty on success.
    QString dbSync(zdb_connection *handle);
    QString openReport(bool modal);
    QString libExit();

    // Where the host looks for the library: lib/ beside the folder of its executable.
    static QString defaultPath();

private:
    QString lastError() const;

    void *handle_ = nullptr;
    DBSyncFn dbSync_ = nullptr;
    ExReportFn openReport_ = nullptr;
    LibExitFn libExit_ = nullptr;
    LibLastErrorFn lastError_ = nullptr;
};

} // namespace host
