// Turns the rows a driver stores into the shell's rows one at a time, so that a result prints
// while it is still being fetched. Numbers keep every digit they arrive with: whole numbers
// all of theirs, doubles their shortest exact form, a server's exact decimal text its own
// digits (less the scale's trailing zeros). For the table, numbers and dates take the form
// Oracle's shell gives them by the session's NLS settings (or '.' and ISO dates where the
// connection has no Oracle session); otherwise they stay as programs read them. For the
// workbook, a boolean is the text the report forms' export writes (True, False).
#pragma once

#include "ResultPrinter.h"

#include <vector>

namespace zdb {
struct ColumnInfo;
class RowStore;
namespace oracle {
class Session;
}
} // namespace zdb

namespace zsql {

enum class Target { Csv, Table, Workbook };

class ResultReader {
public:
    // `nls` only for the table: a connection's Oracle session, or null.
    ResultReader(const std::vector<zdb::ColumnInfo> &columns, Target target,
                 const zdb::oracle::Session *nls);

    // The columns with their kinds. A column the driver left untyped takes the kind of its
    // first value, as a query's field does; until then it is not settled.
    const std::vector<Column> &columns() const { return columns_; }
    bool settled() const { return unsettled_ == 0; }
    // Gives the columns still unsettled the kind of their value in row `row`, if it has one.
    void settleFrom(const zdb::RowStore &rows, int row);
    // Columns without a value to the end are text.
    void settleRest();

    // Row `row` of the store (settling columns as settleFrom does).
    Row read(const zdb::RowStore &rows, int row);

private:
    Cell numberCell(const zdb::RowStore &rows, int row, int column) const;
    Cell dateCell(const zdb::RowStore &rows, int row, int column) const;
    Cell textCell(const zdb::RowStore &rows, int row, int column) const;

    std::vector<Column> columns_;
    std::vector<bool> known_;   // the column's kind is settled
    std::vector<bool> boolean_; // a boolean column the workbook writes as text
    int unsettled_ = 0;
    bool forTable_;
    const zdb::oracle::Session *nls_;
};

} // namespace zsql
