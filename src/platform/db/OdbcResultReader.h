// Reading the rows of an executed ODBC statement into a ResultSet: field types from the
// column descriptions, rows in blocks of bound columns, long columns read in pieces with
// SQLGetData (within the block where the driver allows it, SQL_GD_BLOCK, else one row at a
// time), so no value is ever cut.
#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/StatementTranslator.h"

#include <sql.h>
#include <sqlext.h>

#include <functional>

namespace zdb {

class OdbcResultReader {
public:
    // `fail` reports the statement's last error and does not return. `blockGetData`: the
    // driver reads unbound columns of a row of a block (SQL_GD_BLOCK).
    OdbcResultReader(SQLHSTMT stmt, bool blockGetData, std::function<void()> fail);
    ~OdbcResultReader();
    OdbcResultReader(const OdbcResultReader &) = delete;
    OdbcResultReader &operator=(const OdbcResultReader &) = delete;
    // Describes the columns (with the translation's hints) and fetches every row, calling
    // result.onRow after each; stops early when it answers false.
    void read(const Translation &t, ResultSet &result);

private:
    struct Column;
    void describe(const Translation &t, ResultSet &result);
    void fetchBlocks(ResultSet &result);
    void fetchSingleRows(ResultSet &result);
    void check(SQLRETURN rc);
    bool getPieces(SQLUSMALLINT column, SQLSMALLINT cType, std::vector<char> &out);
    // Reads column `k` of the current row with SQLGetData into the row's slot.
    void getValue(size_t k, const RowSlots &row, RowStore &rows);

    SQLHSTMT stmt_;
    bool blockGetData_;
    std::function<void()> fail_;
    std::vector<char> bytes_; // scratch of getValue
    std::vector<char> piece_; // scratch of getPieces
    std::vector<char> utf8_;
    std::vector<Column> columns_;
    bool exactText_ = false;
};

} // namespace zdb
