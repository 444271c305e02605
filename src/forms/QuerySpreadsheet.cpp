// Rows are read by index rather than by moving the query, so a grid showing the query does
// not follow 100,000 cursor moves while the file is written.
#include "forms/QuerySpreadsheet.h"

#include "forms/SpreadsheetRows.h"
#include "platform/db/Query.h"

#include <vector>

namespace zelta {

namespace {

enum class CellKind { Number, Date, Text };

CellKind cellKindOf(zdb::FieldType type) {
    switch (type) {
    case zdb::FieldType::Float:
    case zdb::FieldType::Integer:
        return CellKind::Number;
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return CellKind::Date;
    default:
        return CellKind::Text;
    }
}

constexpr int kProgressStep = 500; // rows between two progress calls

} // namespace

QString QuerySpreadsheet::cutMessage(qsizetype cells) {
    return QStringLiteral("Textos com mais de 32.767 caracteres foram cortados em %1 célula(s).")
        .arg(cells);
}

QStringList QuerySpreadsheet::save(zdb::Query &query, const Progress &progress) const {
    const int columns = query.fieldCount();
    QStringList header;
    std::vector<CellKind> kinds;
    kinds.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const zdb::Field &field = query.field(c);
        header << field.displayName();
        kinds.push_back(cellKindOf(field.dataType()));
    }
    const int rows = query.recordCount();
    if (rows > SpreadsheetRows::kMaxRecords) {
        throw zxlsx::Error(QStringLiteral("A consulta tem %1 registros; a planilha comporta %2.")
                               .arg(rows)
                               .arg(SpreadsheetRows::kMaxRecords)
                               .toStdString());
    }
    SpreadsheetRows sheet(fileName_, header, emptySheets_);
    for (int r = 0; r < rows; ++r) {
        sheet.nextRecord();
        for (int c = 0; c < columns; ++c) {
            const zdb::Field &field = query.field(c);
            switch (kinds[static_cast<std::size_t>(c)]) {
            case CellKind::Number:
                sheet.writeNumber(c, field.asFloatAt(r));
                break;
            case CellKind::Date:
                sheet.writeDateTime(c, field.asDateTimeAt(r));
                break;
            case CellKind::Text:
                sheet.writeText(c, field.displayTextAt(r));
                break;
            }
        }
        if (progress && (r + 1) % kProgressStep == 0) {
            progress(r + 1, rows);
        }
    }
    const QStringList cut = sheet.commit();
    if (progress) {
        progress(rows, rows);
    }
    return cut;
}

} // namespace zelta
