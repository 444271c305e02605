// Reads a written workbook back the way a test needs it: the archive opened with unzip, the
// sheet names from the workbook part, and each cell of a worksheet with its XML type, its value
// (shared and inline strings resolved) and its number format code (dates carry one).
#pragma once

#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

namespace ztest {

struct XlsxCell {
    QString type;   // the cell's t attribute: "" or "n" number, "s" shared, "inlineStr", "str"
    QString value;  // number as written, or the text
    QString format; // number format code of the cell's style; "" = General
};

class XlsxReader {
public:
    explicit XlsxReader(const QString &path)
        : path_(path) {}

    // The bytes of one part of the archive; empty when the part or the file is missing.
    QByteArray part(const QString &name) const {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path_, name});
        unzip.waitForFinished(60000);
        return unzip.exitCode() == 0 ? unzip.readAllStandardOutput() : QByteArray();
    }

    // Every part name of the archive.
    QStringList partNames() const {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), path_});
        unzip.waitForFinished(60000);
        return QString::fromUtf8(unzip.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    }

    QStringList sheetNames() const {
        QStringList names;
        QXmlStreamReader xml(part(QStringLiteral("xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"sheet") {
                names << xml.attributes().value(QLatin1StringView("name")).toString();
            }
        }
        return names;
    }

    // Cells of the sheet at a 1-based position, by reference ("A1").
    QMap<QString, XlsxCell> cells(int sheet) const {
        const QStringList shared = sharedStrings();
        const QStringList formats = styleFormats();
        QMap<QString, XlsxCell> result;
        QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
        QString ref;
        XlsxCell cell;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"c") {
                ref = xml.attributes().value(QLatin1StringView("r")).toString();
                cell = XlsxCell{xml.attributes().value(QLatin1StringView("t")).toString(), {}, {}};
                const int style = xml.attributes().value(QLatin1StringView("s")).toInt();
                cell.format = style < formats.size() ? formats[style] : QString();
            } else if (xml.isStartElement() && (xml.name() == u"v" || xml.name() == u"t")) {
                cell.value += xml.readElementText();
            } else if (xml.isEndElement() && xml.name() == u"c") {
                if (cell.type == u"s") {
                    cell.value = shared.value(cell.value.toInt());
                }
                result.insert(ref, cell);
            }
        }
        return result;
    }

    // Stored widths of the columns a sheet sets, by 1-based column.
    QMap<int, double> columnWidths(int sheet) const {
        QMap<int, double> widths;
        QXmlStreamReader xml(part(QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"col") {
                const int first = xml.attributes().value(QLatin1StringView("min")).toInt();
                const int last = xml.attributes().value(QLatin1StringView("max")).toInt();
                for (int c = first; c <= last; ++c) {
                    widths.insert(c, xml.attributes().value(QLatin1StringView("width")).toDouble());
                }
            }
        }
        return widths;
    }

private:
    QStringList sharedStrings() const {
        QStringList strings;
        QXmlStreamReader xml(part(QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"si") {
                strings << QString();
            } else if (xml.isStartElement() && xml.name() == u"t" && !strings.isEmpty()) {
                strings.last() += xml.readElementText();
            }
        }
        return strings;
    }

    // Format code of each cell style (cellXfs), in order.
    QStringList styleFormats() const {
        QMap<int, QString> codes{{14, QStringLiteral("m/d/yyyy")},
                                 {22, QStringLiteral("m/d/yyyy h:mm")}};
        QStringList formats;
        bool inCellXfs = false;
        QXmlStreamReader xml(part(QStringLiteral("xl/styles.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == u"numFmt") {
                codes.insert(xml.attributes().value(QLatin1StringView("numFmtId")).toInt(),
                             xml.attributes().value(QLatin1StringView("formatCode")).toString());
            } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
                inCellXfs = true;
            } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
                inCellXfs = false;
            } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
                formats << codes.value(
                    xml.attributes().value(QLatin1StringView("numFmtId")).toInt());
            }
        }
        return formats;
    }

    QString path_;
};

} // namespace ztest
