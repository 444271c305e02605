// Turns the rows of a PostgreSQL result into a ResultSet: field types from the columns' type
// OIDs, values decoded from the binary format (or from the text format, which a result whose
// columns include a type without a binary decoder here is read in), one row at a time.
#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/StatementTranslator.h"

#include <QTimeZone>

#include <libpq-fe.h>

#include <vector>

namespace zdb {

class PostgresResultReader {
public:
    // Whether every column type can be read in the binary format.
    static bool readsBinary(const PGresult *description);

    // `sessionZone`: the session's TimeZone, in which timestamptz values are day numbers;
    // `isoDates`: text dates come in the ISO style.
    PostgresResultReader(ResultSet &result, QTimeZone sessionZone, bool isoDates);
    // Sets the columns from the first result of the statement (a row or the end), or from
    // the description of a statement whose rows come through a binary COPY (`copied`).
    void describe(const PGresult *first, const Translation &t, bool copied = false);
    // Appends row `row` of `res` to the store.
    void append(const PGresult *res, int row);
    // Appends the rows of one message of a binary COPY; false once its trailer came. Throws
    // DatabaseError for a message that is no such row.
    bool appendCopied(const char *data, size_t size);

private:
    enum class Kind {
        Boolean,
        Integer,
        Float4,
        Float8,
        Numeric,
        Text,
        Bytea,
        Date,
        Timestamp,
        TimestampTz
    };
    struct Column {
        Kind kind = Kind::Text;
        bool binary = false;
        bool unsigned32 = false;   // an oid
        bool oracleNumber = false; // an Oracle NUMBER: no display scale, 9.0 is 9
    };
    void appendBinary(const Column &c, const char *data, int size, const RowSlots &row, size_t k);
    void appendText(const Column &c, const char *data, int size, const RowSlots &row, size_t k);
    void storeText(const char *data, size_t size, const RowSlots &row, size_t k);
    void storeDecimal(const Column &c, const char *data, size_t size, const RowSlots &row,
                      size_t k);
    double localDays(qint64 utcMicroseconds) const;
    void appendCell(size_t k, const char *data, int size, const RowSlots &row);

    ResultSet &result_;
    QTimeZone zone_;
    bool utc_ = false;
    bool isoDates_;
    std::vector<Column> columns_;
    std::vector<char> scratch_;
    bool copyHeaderRead_ = false;
};

} // namespace zdb
