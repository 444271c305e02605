// Keeps this machine's installation settings and the environment's overrides out of a test:
// the settings file is one that does not exist in the test's own folder.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>

namespace ztest {

inline void useScratchSettings(const QTemporaryDir &dir) {
    qputenv("ZELTA_SETTINGS", dir.filePath(QStringLiteral("none.ini")).toUtf8());
    for (const char *var : {"ZELTA_DB_USER", "ZELTA_DB_PASSWORD", "ZELTA_DB_SERVER",
                            "ZELTA_DB_DRIVER", "ZELTA_ROLE_PASSWORD"}) {
        qunsetenv(var);
    }
}

} // namespace ztest
