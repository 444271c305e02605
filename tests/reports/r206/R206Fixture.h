// A host database with the R206 fixture rows (tests/hostdb/fixture_r206.sql) and the library
// loaded and bound to it as a host binds it, for the tests of the report and its form. The
// connection's user is TESTE, who may work with companies 1 and 150.
#pragma once

#include "platform/report/Generator.h"
#include "platform/report/Report.h"
#include "reports/r206/R206Library.h"
#include "support/HostDbFile.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace r206test {

inline QString sourcePath(const QString &relative) {
    return qEnvironmentVariable("ZELTA_SOURCE_DIR") + u'/' + relative;
}

class R206Fixture : public testing::Test {
protected:
    void SetUp() override {
        qputenv("ZELTA_SETTINGS", settingsDir.filePath(QStringLiteral("none.ini")).toUtf8());
        host.emplace(QStringLiteral("TESTE"));
        QFile script(sourcePath(QStringLiteral("tests/hostdb/fixture_r206.sql")));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly)) << script.fileName().toStdString();
        QString statement;
        for (const QString &line : QString::fromUtf8(script.readAll()).split(u'\n')) {
            if (line.trimmed().startsWith(QLatin1String("--"))) {
                continue;
            }
            statement += line + u'\n';
            if (line.trimmed().endsWith(u';')) {
                statement = statement.trimmed();
                statement.chop(1);
                host->exec(statement.toUtf8().constData());
                statement.clear();
            }
        }
        r206::load();
        ASSERT_TRUE(r206::loadError().isEmpty()) << r206::loadError().toStdString();
        r206::DBSync(0, host->handle(), 0);
    }
    void TearDown() override {
        r206::LibExit();
        r206::unload();
        host.reset();
    }

    QTemporaryDir settingsDir;
    std::optional<ztest::HostDbFile> host;
};

// Every text line of every page of one run of `report`, in print order.
inline QStringList printedTexts(zreport::Report &report, int *pages = nullptr) {
    zreport::Generator generator(report);
    QStringList texts;
    int count = 0;
    while (auto page = generator.nextPage()) {
        ++count;
        for (const auto &item : page->items) {
            if (item.kind == zreport::PrimitiveKind::Text) {
                texts << item.text;
            }
        }
    }
    if (pages != nullptr) {
        *pages = count;
    }
    return texts;
}

} // namespace r206test
