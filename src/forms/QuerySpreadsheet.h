// The spreadsheet writer of the report forms (their component XLS): a query's records as the
// worksheet "Relatório" of an Office Open XML workbook (SpreadsheetRows), a header row of the
// fields' display names and one typed row per record, followed by one empty worksheet for
// every worksheet added since the writer was made.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace zdb {
class Query;
}

namespace zelta {

class QuerySpreadsheet {
public:
    // Rows of the query written so far, and their total; called every few hundred rows and
    // once at the end.
    using Progress = std::function<void(int done, int total)>;

    // Where save() writes.
    const QString &fileName() const { return fileName_; }
    void setFileName(const QString &fileName) { fileName_ = fileName; }

    // Adds one empty worksheet, with the default name of its position, after those added before.
    void addWorksheet() { ++emptySheets_; }
    int emptySheetCount() const { return emptySheets_; }

    // Writes the open query's records to fileName() (worksheet 0 is made anew each time), replacing
    // the file only once the workbook is complete. Cells by field type: float and integer fields as
    // numbers, dates as dates, everything else as its display text; a null number or date is 0. The
    // query's cursor does not move. A text longer than a cell holds is cut to the format's limit;
    // returns the cells cut ("B2"). Throws (zxlsx::Error, zdb::DatabaseError) on any failure.
    QStringList save(zdb::Query &query, const Progress &progress = {}) const;

    // What a user is told when texts were cut: "Textos com mais de 32.767 caracteres foram
    // cortados em N célula(s)."
    static QString cutMessage(qsizetype cells);

private:
    QString fileName_;
    int emptySheets_ = 0;
};

} // namespace zelta
