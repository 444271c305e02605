// Rows are read by index rather than by moving the query, so a grid showing the query does
// not follow 100,000 cursor moves while the file is written.
#include "forms/QuerySpreadsheet.h"

#include "platform/db/Query.h"
#include "platform/xlsx/Workbook.h"

#include <vector>

namespace zelta {

const QString QuerySpreadsheet::kSheetName = QStringLiteral("Relatório");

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
    zxlsx::Workbook book(fileName_);
    const int sheet = book.addWorksheet(kSheetName);
    for (int i = 0; i < emptySheets_; ++i) {
        book.addWorksheet();
    }

    const int columns = query.fieldCount();
    std::vector<CellKind> kinds;
    kinds.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const zdb::Field &field = query.field(c);
        book.writeText(sheet, 0, c, field.displayName());
        kinds.push_back(cellKindOf(field.dataType()));
    }

    const int rows = query.recordCount();
    if (rows >= zxlsx::Workbook::kMaxRows) {
        throw zxlsx::Error(QStringLiteral("A consulta tem %1 registros; a planilha comporta %2.")
                               .arg(rows)
                               .arg(zxlsx::Workbook::kMaxRows - 1)
                               .toStdString());
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const zdb::Field &field = query.field(c);
            switch (kinds[static_cast<std::size_t>(c)]) {
            case CellKind::Number:
                book.writeNumber(sheet, r + 1, c, field.asFloatAt(r));
                break;
            case CellKind::Date:
                book.writeDateTime(sheet, r + 1, c, field.asDateTimeAt(r));
                break;
            case CellKind::Text:
                book.writeText(sheet, r + 1, c, field.displayTextAt(r));
                break;
            }
        }
        if (progress && (r + 1) % kProgressStep == 0) {
            progress(r + 1, rows);
        }
    }
    book.commit();
    if (progress) {
        progress(rows, rows);
    }
    return book.cutCells();
}

} // namespace zelta
