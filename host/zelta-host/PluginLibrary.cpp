// Opening the plug-in with dlopen and resolving its exports, with the loader's own error kept.
#include "PluginLibrary.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace host {

namespace {

template <typename Fn>
Fn resolve(void *handle, const char *name, const QString &path) {
    void *symbol = dlsym(handle, name);
    if (symbol == nullptr) {
        throw std::runtime_error(QStringLiteral("A biblioteca %1 não exporta %2.")
                                     .arg(path, QString::fromLatin1(name))
                                     .toStdString());
    }
    return reinterpret_cast<Fn>(symbol);
}

} // namespace

PluginLibrary::PluginLibrary(const QString &path) {
    if (!QFileInfo::exists(path)) {
        throw std::runtime_error(
            QStringLiteral("Biblioteca do relatório não encontrada: %1").arg(path).toStdString());
    }
    handle_ = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        throw std::runtime_error(QStringLiteral("Não foi possível carregar %1: %2")
                                     .arg(path, QString::fromLocal8Bit(dlerror()))
                                     .toStdString());
    }
    try {
        dbSync_ = resolve<DBSyncFn>(handle_, "DBSync", path);
        openReport_ =
            resolve<ExReportFn>(handle_, "Ex_F_RRelatorioEmbarqueRastreabilidade_v2", path);
        libExit_ = resolve<LibExitFn>(handle_, "LibExit", path);
        lastError_ = resolve<LibLastErrorFn>(handle_, "LibLastError", path);
    } catch (...) {
        dlclose(handle_);
        throw;
    }
}

PluginLibrary::~PluginLibrary() {
    dlclose(handle_);
}

QString PluginLibrary::dbSync(zdb_connection *handle) {
    dbSync_(0, handle, 0);
    return lastError();
}

QString PluginLibrary::openReport(bool modal) {
    openReport_(0, modal ? 1 : 0);
    return lastError();
}

QString PluginLibrary::libExit() {
    libExit_();
    return lastError();
}

QString PluginLibrary::lastError() const {
    return QString::fromUtf8(lastError_());
}

QString PluginLibrary::defaultPath() {
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const QDir bin(QString::fromStdString(exe.parent_path().string()));
    return QDir::cleanPath(bin.filePath(QStringLiteral("../lib/libr206.so")));
}

} // namespace host
