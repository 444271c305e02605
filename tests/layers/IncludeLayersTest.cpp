// The layers of the tree, checked against its includes: a file may include its own layer and
// the layers below it, never one above. The order is the design's, bottom up; inside the
// platform the client's dialect (db/oracle) sits on the client it plugs into, which names
// nothing of it. The report engine also sits on the UI platform in this order, yet it must not
// use it: it runs in programs without windows.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Bottom up. A file belongs to the longest folder of the list that holds it.
const QStringList kLayers = {
    "src/platform/core",
    "src/platform/ui",
    "src/platform/soap",
    "src/platform/db",
    "src/platform/db/oracle",
    "src/platform/xlsx",
    "src/platform/i18n",
    "src/platform/grid",
    "src/platform/report",
    "src/platform/reportui",
    "src/services",
    "src/frame",
    "src/controls",
    "src/forms",
    "src/lookup",
    "src/errors",
    "src/reports",
    "hostdb",
    "host",
    "tools",
};

std::optional<QString> layerOf(const QString &relativePath) {
    std::optional<QString> best;
    for (const QString &layer : kLayers) {
        if (relativePath.startsWith(layer + u'/') && (!best || layer.size() > best->size())) {
            best = layer;
        }
    }
    return best;
}

int rankOf(const QString &layer) {
    return static_cast<int>(kLayers.indexOf(layer));
}

QString sourceRoot() {
    const char *root = std::getenv("ZELTA_SOURCE_DIR");
    return root ? QString::fromLocal8Bit(root) : QString();
}

struct Include {
    QString file;
    int line;
    QString target; // relative to the source root
};

// The project's own includes of every source file under the layered roots. A quoted name is
// looked up beside the file first, then under src/, as the compiler does with our include
// roots.
QList<Include> projectIncludes(const QString &root) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    QList<Include> found;
    for (const QString &top : {QStringLiteral("src"), QStringLiteral("hostdb"),
                               QStringLiteral("host"), QStringLiteral("tools")}) {
        QDirIterator it(root + u'/' + top, {"*.h", "*.cpp", "*.c"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
                ADD_FAILURE() << "cannot read " << path.toStdString();
                continue;
            }
            const QString relative = path.mid(root.size() + 1);
            const QString folder = relative.section(u'/', 0, -2);
            int line = 0;
            while (!file.atEnd()) {
                ++line;
                const auto m = include.match(QString::fromUtf8(file.readLine()));
                if (!m.hasMatch()) {
                    continue;
                }
                const QString name = m.captured(1);
                QString target;
                if (QFile::exists(root + u'/' + folder + u'/' + name)) {
                    target = QDir::cleanPath(folder + u'/' + name);
                } else if (QFile::exists(root + QStringLiteral("/src/") + name)) {
                    target = QStringLiteral("src/") + name;
                } else {
                    continue; // generated (moc, ui) or a system header in quotes
                }
                found.append({relative, line, target});
            }
        }
    }
    return found;
}

TEST(IncludeLayers, NoIncludeGoesUp) {
    const QString root = sourceRoot();
    ASSERT_FALSE(root.isEmpty()) << "ZELTA_SOURCE_DIR is not set";
    const QList<Include> includes = projectIncludes(root);
    ASSERT_GT(includes.size(), 500) << "the walk found too few includes to mean anything";
    int crossing = 0;
    for (const Include &inc : includes) {
        const auto from = layerOf(inc.file);
        const auto to = layerOf(inc.target);
        ASSERT_TRUE(from && to) << inc.file.toStdString() << " or " << inc.target.toStdString()
                                << " is in no layer: add its folder to the table";
        if (*from == *to) {
            continue;
        }
        ++crossing;
        EXPECT_LT(rankOf(*to), rankOf(*from))
            << inc.file.toStdString() << ":" << inc.line << " includes " << inc.target.toStdString()
            << ", which is in a layer above (" << to->toStdString() << " over "
            << from->toStdString() << ")";
    }
    EXPECT_GT(crossing, 100) << "no include crosses a layer: the table no longer fits the tree";
}

TEST(IncludeLayers, ReportEngineIncludesNoWindowCode) {
    const QString root = sourceRoot();
    ASSERT_FALSE(root.isEmpty()) << "ZELTA_SOURCE_DIR is not set";
    int engineIncludes = 0;
    for (const Include &inc : projectIncludes(root)) {
        if (layerOf(inc.file) != QStringLiteral("src/platform/report")) {
            continue;
        }
        ++engineIncludes;
        const auto to = layerOf(inc.target);
        EXPECT_TRUE(to != QStringLiteral("src/platform/ui"))
            << inc.file.toStdString() << ":" << inc.line << " includes " << inc.target.toStdString()
            << ": the report engine runs without windows";
    }
    EXPECT_GT(engineIncludes, 20) << "the walk found no report engine to check";
}

} // namespace
