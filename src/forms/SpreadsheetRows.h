// The export workbook written a record at a time: worksheet "Relatório" with a header row of
// column names, then one row per record, numbers as numbers, dates as dates, anything else as
// text, followed by the empty worksheets asked for. QuerySpreadsheet writes a query's records
// through it, and zsql --xlsx the rows of a result while they are fetched, so that a workbook
// of any length takes no more memory than a row.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/xlsx/Workbook.h"

#include <QString>
#include <QStringList>

namespace zelta {

class SpreadsheetRows {
public:
    static const QString kSheetName; // "Relatório"
    // Records a worksheet holds below its header row.
    static constexpr int kMaxRecords = zxlsx::Workbook::kMaxRows - 1;

    // Starts the workbook at `fileName` (which changes only at commit()) with the header row.
    // Throws zxlsx::Error.
    SpreadsheetRows(const QString &fileName, const QStringList &header, int emptySheets = 0);

    int recordCount() const { return records_; }

    // Starts the next record; its cells follow, by 0-based column. Throws zxlsx::Error once
    // the worksheet is full.
    void nextRecord();
    void writeNumber(int column, double value);
    void writeDateTime(int column, DateTime value);
    void writeText(int column, const QString &text); // empty: a blank cell

    // Puts the complete workbook in place; returns the cells whose text was cut ("B2").
    // Throws zxlsx::Error, leaving the file as it was.
    QStringList commit();

private:
    zxlsx::Workbook book_;
    int sheet_;
    int records_ = 0;
};

} // namespace zelta
