// The worksheet's row limit is checked as records come, so a result streamed from a driver
// is refused at the first record too many, without knowing its length in advance.
#include "forms/SpreadsheetRows.h"

namespace zelta {

const QString SpreadsheetRows::kSheetName = QStringLiteral("Relatório");

SpreadsheetRows::SpreadsheetRows(const QString &fileName, const QStringList &header,
                                 int emptySheets)
    : book_(fileName)
    , sheet_(book_.addWorksheet(kSheetName)) {
    for (int i = 0; i < emptySheets; ++i) {
        book_.addWorksheet();
    }
    for (qsizetype c = 0; c < header.size(); ++c) {
        book_.writeText(sheet_, 0, static_cast<int>(c), header[c]);
    }
}

void SpreadsheetRows::nextRecord() {
    if (records_ == kMaxRecords) {
        throw zxlsx::Error(QStringLiteral("A consulta tem mais de %1 registros; a planilha "
                                          "comporta %1.")
                               .arg(kMaxRecords)
                               .toStdString());
    }
    ++records_;
}

void SpreadsheetRows::writeNumber(int column, double value) {
    book_.writeNumber(sheet_, records_, column, value);
}

void SpreadsheetRows::writeDateTime(int column, DateTime value) {
    book_.writeDateTime(sheet_, records_, column, value);
}

void SpreadsheetRows::writeText(int column, const QString &text) {
    book_.writeText(sheet_, records_, column, text);
}

QStringList SpreadsheetRows::commit() {
    book_.commit();
    return book_.cutCells();
}

} // namespace zelta
