// Column descriptions to field types and the two fetch loops of the ODBC driver.
#include "platform/db/OdbcResultReader.h"

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/OdbcHandles.h"

#include <QDate>
#include <QTime>

#include <algorithm>
#include <charconv>

namespace zdb {

namespace {

// How a column's values are fetched and stored.
enum class Fetch { Text, Decimal, Integer, Double, Timestamp, Binary };

// Wider character columns, and columns of unknown size, go through SQLGetData.
constexpr SQLULEN kMaxBoundChars = 4000;
// Bytes of bound buffers per block; a block holds at most kMaxBlockRows rows.
constexpr size_t kBlockBytes = size_t(4) << 20;
constexpr SQLULEN kMaxBlockRows = 1000;
// Decimal text: sign, digits, point and exponent of any server's exact number.
constexpr size_t kDecimalBytes = 160;
// Has to stay a multiple of sizeof(SQLWCHAR): getPieces counts a full wide piece as this size less
// one terminator, 65534 bytes or 32767 whole units.
constexpr size_t kPieceBytes = 64 * 1024;

// Replaces what `out` held, despite the name, so one scratch vector serves value after value.
// Three bytes per unit is the upper bound: a unit in the BMP takes at most three, and a surrogate
// pair takes four for two units. The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600,
// written as F0 9F 98 80.
void appendUtf8(std::vector<char> &out, const char16_t *s, size_t n) {
    out.clear();
    out.reserve(n * 3);
    for (size_t i = 0; i < n; ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

// Whole days plus the part of the day passed, so 18:00 on day 10 gives 10.75. ts.fraction is in
// nanoseconds: the direct sum keeps them as far as a double can, while the path for negative days
// cuts them to milliseconds for QTime.
zelta::DateTime dayNumber(const SQL_TIMESTAMP_STRUCT &ts) {
    const qint64 day = zelta::dayNumber(ts.year, ts.month, ts.day);
    const double seconds = ts.hour * 3600.0 + ts.minute * 60.0 + ts.second + ts.fraction / 1e9;
    if (day >= 0) {
        return double(day) + seconds / 86400.0;
    }
    // Before the epoch the fraction still counts forward within the day.
    return zelta::toDateTime(QDate(ts.year, ts.month, ts.day),
                             QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000)));
}

// A whole number's text as an integer cell (as SQLite keeps an INTEGER); false for any other
// text, or one out of range.
bool storeWhole(const char *text, size_t size, const RowSlots &row, size_t k) {
    qint64 v = 0;
    const auto [end, ec] = std::from_chars(text, text + size, v);
    // from_chars stops at the first character it can't use, so reaching the end is what proves the
    // text whole: "12.50" stops at the point and is refused. Empty text and "9223372036854775808",
    // one past the largest qint64, fail through ec. On false the slot is untouched and the caller
    // goes on to store a real or text.
    if (ec != std::errc() || end != text + size) {
        return false;
    }
    row.kinds[k] = CellKind::Integer;
    row.values[k] = RowStore::bitsOf(v);
    return true;
}

// A decimal as the server wrote it, with '.' whatever its national settings use.
void normaliseDecimal(char *text, size_t size) {
    // from_chars knows only '.', so "12,5" would otherwise be read as 12. One byte replaces one
    // byte in place, so the length the driver reported still holds.
    std::replace(text, text + size, ',', '.');
}

} // namespace

// The plan for one column, made by describe. For a bound column fetchBlocks sizes both vectors for
// a whole block: row r has its value at buffer + r * width and its byte length, or SQL_NULL_DATA,
// at indicators[r]. The driver writes through these addresses, so neither vector may be resized
// between SQLBindCol and the last SQLFetch. They stay empty for long columns and in single-row
// fetching.
struct OdbcResultReader::Column {
    Fetch fetch = Fetch::Text;
    // Left unbound and read with SQLGetData; width then has no part in reading it.
    bool isLong = false;
    SQLLEN width = 0; // bytes per row of the bound buffer
    std::vector<char> buffer;
    std::vector<SQLLEN> indicators;
    bool wholeAsInteger = false; // SQLite behind ODBC: whole numbers stay exact, as stored
};

OdbcResultReader::OdbcResultReader(SQLHSTMT stmt, bool blockGetData, std::function<void()> fail)
    : stmt_(stmt)
    , blockGetData_(blockGetData)
    , fail_(std::move(fail)) {}

// Defined here because columns_ needs Column complete to destroy its elements, and the header only
// declares it.
OdbcResultReader::~OdbcResultReader() = default;

// SQL_NO_DATA counts as a failure here, so the fetch loops and getPieces test for it first.
// Callers carry on as if the call succeeded, which relies on fail_ not returning.
void OdbcResultReader::check(SQLRETURN rc) {
    if (!odbcOk(rc)) {
        fail_();
    }
}

// The plan decides the loop: one long column is enough to give up blocks when the driver can't use
// SQLGetData inside them. exactText_ is copied first because both loops consult it for decimals.
// Column types are settled last, once the cells are in, and this also happens when onRow ended the
// fetch early.
void OdbcResultReader::read(const Translation &t, ResultSet &result) {
    exactText_ = result.exactNumbersAsText;
    describe(t, result);
    const bool anyLong =
        std::any_of(columns_.begin(), columns_.end(), [](const Column &c) { return c.isLong; });
    if (anyLong && !blockGetData_) {
        fetchSingleRows(result);
    } else {
        fetchBlocks(result);
    }
    result.settleColumnTypes();
}

void OdbcResultReader::describe(const Translation &t, ResultSet &result) {
    SQLSMALLINT count = 0;
    check(SQLNumResultCols(stmt_, &count));
    result.columns.assign(size_t(count), ColumnInfo{});
    columns_.assign(size_t(count), Column{});
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT sqlType = 0;
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        check(SQLDescribeColW(stmt_, SQLUSMALLINT(i + 1), name, 256, &nameLength, &sqlType, &size,
                              &digits, &nullable));
        ColumnInfo &info = result.columns[size_t(i)];
        Column &col = columns_[size_t(i)];
        // The driver reports the full length even when it cut the name, so a 300-unit name is read
        // as the 255 units that fit before the terminator.
        info.name = fromSqlWChar(name, std::min<qsizetype>(nameLength, 255));
        switch (sqlType) {
        case SQL_DECIMAL:
        case SQL_NUMERIC:
            info.type = FieldType::Float;
            col.fetch = Fetch::Decimal;
            // Room for the precision plus sign, point and terminator. A precision of 38 needs 42,
            // so the fixed 160 wins; a precision of 200 gives 204.
            col.width = SQLLEN(std::max<size_t>(kDecimalBytes, size_t(size) + 4));
            break;
        case SQL_TINYINT:
        case SQL_SMALLINT:
        case SQL_INTEGER:
        case SQL_BIGINT:
            info.type = FieldType::Float; // as Oracle's NUMBER: integers are off
            // The field is declared a float, yet the cells keep the exact 64-bit integer; a double
            // would lose digits above 2^53.
            col.fetch = Fetch::Integer;
            col.width = sizeof(qint64);
            break;
        case SQL_BIT:
            info.type = FieldType::Boolean;
            col.fetch = Fetch::Integer;
            col.width = sizeof(qint64);
            break;
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
            info.type = FieldType::Float;
            col.fetch = Fetch::Double;
            col.width = sizeof(double);
            break;
        case SQL_DATE:
        case SQL_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIMESTAMP:
            info.type = FieldType::DateTime;
            col.fetch = Fetch::Timestamp;
            col.width = sizeof(SQL_TIMESTAMP_STRUCT);
            break;
        case SQL_BINARY:
        case SQL_VARBINARY:
        case SQL_LONGVARBINARY:
            info.type = FieldType::Blob;
            col.fetch = Fetch::Binary;
            col.isLong = sqlType == SQL_LONGVARBINARY || size == 0 || size > kMaxBoundChars;
            col.width = SQLLEN(size);
            break;
        case SQL_LONGVARCHAR:
        case SQL_WLONGVARCHAR:
            info.type = FieldType::Memo;
            col.fetch = Fetch::Text;
            col.isLong = true;
            break;
        default: // character data, and anything else read as its text
            info.type = FieldType::String;
            col.fetch = Fetch::Text;
            col.isLong = size == 0 || size > kMaxBoundChars;
            // Sizes count characters: one outside the BMP takes two UTF-16 units.
            col.width = SQLLEN((2 * size + 1) * sizeof(SQLWCHAR));
            break;
        }
        // Hints match columns by position, and columns beyond the hint list keep what the driver
        // described. This has to run after the switch, since it overrides both the field type and
        // the fetch plan set there.
        if (size_t(i) < t.columns.size()) {
            const ResultColumn &hint = t.columns[size_t(i)];
            applyHint(info, hint);
            if (hint.type) {
                // SQLite behind ODBC: a DATE is a day number, and an expression reports no
                // useful type, so the hint decides how the value is read.
                if (t.valuesByHints && *hint.type == OracleType::Number) {
                    // Replaces the whole plan, isLong included, so a number the driver described
                    // as text of unknown size is bound again and doesn't force SQLGetData. With
                    // wholeAsInteger set, "7" becomes an Integer cell while "7.5" goes on as a
                    // real or exact text.
                    col = Column{Fetch::Decimal, false, SQLLEN(kDecimalBytes), {}, {}, true};
                } else if (t.valuesByHints && *hint.type == OracleType::Date) {
                    col = Column{Fetch::Double, false, SQLLEN(sizeof(double)), {}, {}};
                } else if (t.valuesByHints && col.fetch != Fetch::Text) {
                    col = Column{Fetch::Text, true, 0, {}, {}}; // no size known: in pieces
                }
            }
        }
    }
    result.rows.reset(count);
}

// Binds arrays for the short columns, fetches a block at a time, then walks its rows copying cells
// into the store. Long columns are picked up along the way with SQLGetData, after the cursor is
// placed on the row in hand.
void OdbcResultReader::fetchBlocks(ResultSet &result) {
    size_t rowBytes = 0;
    bool anyLong = false;
    for (const Column &c : columns_) {
        rowBytes += c.isLong ? 0 : size_t(c.width) + sizeof(SQLLEN);
        anyLong = anyLong || c.isLong;
    }
    // A single 4000-character text column takes 16002 bytes plus an 8-byte indicator, so 4 MiB
    // holds 261 rows. A lone integer takes 16 bytes and is capped at 1000 rows. The inner max
    // avoids dividing by zero when all columns are long, and the lower bound of 1 lets a row wider
    // than the block still be fetched.
    const SQLULEN blockRows =
        std::clamp<SQLULEN>(SQLULEN(kBlockBytes / std::max<size_t>(rowBytes, 1)), 1, kMaxBlockRows);
    SQLULEN fetched = 0;
    std::vector<SQLUSMALLINT> status(blockRows);
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_BIND_TYPE,
                         reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0));
    check(
        SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0));
    // The statement keeps the addresses of fetched and status and writes to them on each SQLFetch,
    // so both must stay in place for the whole loop. The last block is usually short, and fetched
    // tells how many of its rows are real.
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    check(SQLSetStmtAttr(stmt_, SQL_ATTR_ROW_STATUS_PTR, status.data(), 0));
    for (size_t i = 0; i < columns_.size(); ++i) {
        Column &c = columns_[i];
        if (c.isLong) {
            continue; // read in pieces, row by row
        }
        c.buffer.assign(size_t(c.width) * blockRows, 0);
        c.indicators.assign(blockRows, 0);
        const SQLSMALLINT cType = c.fetch == Fetch::Text        ? SQL_C_WCHAR
                                  : c.fetch == Fetch::Decimal   ? SQL_C_CHAR
                                  : c.fetch == Fetch::Integer   ? SQL_C_SBIGINT
                                  : c.fetch == Fetch::Double    ? SQL_C_DOUBLE
                                  : c.fetch == Fetch::Timestamp ? SQL_C_TYPE_TIMESTAMP
                                                                : SQL_C_BINARY;
        check(SQLBindCol(stmt_, SQLUSMALLINT(i + 1), cType, c.buffer.data(), c.width,
                         c.indicators.data()));
    }
    RowStore &rows = result.rows;
    std::vector<char> utf8;
    const auto ncols = columns_.size();
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt_);
        if (rc == SQL_NO_DATA) {
            break;
        }
        check(rc);
        for (SQLULEN r = 0; r < fetched; ++r) {
            // A block with some bad rows can still come back as SQL_SUCCESS_WITH_INFO, which check
            // lets pass, so errors have to be looked for row by row. This comes before appendRow
            // so that a skipped row leaves no empty entry in the result.
            if (status[r] == SQL_ROW_NOROW || status[r] == SQL_ROW_ERROR) {
                if (status[r] == SQL_ROW_ERROR) {
                    fail_();
                }
                continue;
            }
            const RowSlots row = rows.appendRow();
            // SQLFetch leaves the cursor on the first row of the block, so without this SQLGetData
            // would return that row's long values for all the others. Row numbers in SQLSetPos
            // start at 1. The call is skipped when nothing is long.
            if (anyLong &&
                !odbcOk(SQLSetPos(stmt_, SQLSETPOSIROW(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE))) {
                fail_();
            }
            for (size_t k = 0; k < ncols; ++k) {
                Column &c = columns_[k];
                if (c.isLong) {
                    getValue(k, row, rows);
                    continue;
                }
                const SQLLEN ind = c.indicators[r];
                char *data = c.buffer.data() + size_t(c.width) * r;
                // Tested before the data is looked at: the driver doesn't write the buffer for a
                // null, so it may still hold a value from the previous block.
                if (ind == SQL_NULL_DATA) {
                    row.kinds[k] = CellKind::Null;
                    row.values[k] = 0;
                    continue;
                }
                const bool variable =
                    c.fetch == Fetch::Text || c.fetch == Fetch::Decimal || c.fetch == Fetch::Binary;
                // Truncation is reported as SQL_SUCCESS_WITH_INFO, which passes check, so the
                // length is what shows that text was cut. A 10-character column has 42 bytes: 40
                // for up to 20 units and 2 for the terminator. An indicator of 42 therefore raises
                // the error instead of storing a shortened value.
                if (variable && (ind == SQL_NO_TOTAL || ind >= c.width ||
                                 (c.fetch != Fetch::Binary && ind > c.width - 2))) {
                    throw DatabaseError(
                        QStringLiteral("O valor da coluna \"%1\" é maior do que o tamanho que o "
                                       "driver ODBC informou para ela.")
                            .arg(result.columns[k].name));
                }
                switch (c.fetch) {
                case Fetch::Text:
                    appendUtf8(utf8, reinterpret_cast<const char16_t *>(data),
                               size_t(ind) / sizeof(SQLWCHAR));
                    row.kinds[k] = CellKind::Text;
                    row.values[k] = RowStore::bitsOf(rows.storeBytes(utf8.data(), utf8.size()));
                    break;
                case Fetch::Decimal:
                    normaliseDecimal(data, size_t(ind));
                    // Comes before the exactText_ test, so whole numbers stay Integer cells even
                    // when exact numbers are wanted as text.
                    if (c.wholeAsInteger && storeWhole(data, size_t(ind), row, k)) {
                        break;
                    }
                    if (exactText_) {
                        row.kinds[k] = CellKind::Text;
                        row.values[k] = RowStore::bitsOf(rows.storeBytes(data, size_t(ind)));
                    } else {
                        double v = 0;
                        std::from_chars(data, data + ind, v);
                        row.kinds[k] = CellKind::Real;
                        row.values[k] = RowStore::bitsOf(v);
                    }
                    break;
                case Fetch::Integer: {
                    qint64 v = 0;
                    // Copied out because the bytes sit in a char buffer, which can't be read
                    // through a qint64 pointer under the aliasing rules.
                    std::memcpy(&v, data, sizeof v);
                    row.kinds[k] = CellKind::Integer;
                    row.values[k] = RowStore::bitsOf(v);
                    break;
                }
                case Fetch::Double: {
                    double v = 0;
                    std::memcpy(&v, data, sizeof v);
                    row.kinds[k] = CellKind::Real;
                    row.values[k] = RowStore::bitsOf(v);
                    break;
                }
                case Fetch::Timestamp: {
                    SQL_TIMESTAMP_STRUCT ts;
                    std::memcpy(&ts, data, sizeof ts);
                    row.kinds[k] = CellKind::Real;
                    row.values[k] = RowStore::bitsOf(dayNumber(ts));
                    break;
                }
                case Fetch::Binary:
                    row.kinds[k] = CellKind::Blob;
                    row.values[k] = RowStore::bitsOf(rows.storeBytes(data, size_t(ind)));
                    break;
                }
            }
            // Called once the row's cells are all filled. Closing the cursor discards the rows
            // still pending on the server side but keeps the statement handle; rows already
            // appended, this one included, stay in the result.
            if (result.onRow && !result.onRow()) {
                SQLFreeStmt(stmt_, SQL_CLOSE);
                return;
            }
        }
    }
}

// Reads one column of the current row whole, piece after piece; false for a null.
bool OdbcResultReader::getPieces(SQLUSMALLINT column, SQLSMALLINT cType, std::vector<char> &out) {
    out.clear();
    // The driver ends each piece of character data with a terminator, which must not land in the
    // middle of the joined value. Binary data has none.
    const size_t terminator = cType == SQL_C_WCHAR ? sizeof(SQLWCHAR) : cType == SQL_C_CHAR ? 1 : 0;
    std::vector<char> &piece = piece_;
    piece.resize(kPieceBytes);
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc =
            SQLGetData(stmt_, column, cType, piece.data(), SQLLEN(piece.size()), &ind);
        // Reached when the driver gave no total and the previous piece happened to end the value
        // exactly.
        if (rc == SQL_NO_DATA) {
            return true; // every piece was read
        }
        check(rc);
        if (ind == SQL_NULL_DATA) {
            return false;
        }
        const size_t room = piece.size() - terminator;
        // The indicator counts the bytes left before this call, not those delivered. For 100000
        // bytes of wide text the first call reports 100000 and yields 65534, the second reports
        // 34466 and finishes. An empty value reports 0 and returns true with `out` empty, which
        // keeps it apart from a null.
        const bool more = ind == SQL_NO_TOTAL || size_t(ind) > room;
        const size_t got = more ? room : size_t(ind);
        out.insert(out.end(), piece.begin(), piece.begin() + qsizetype(got));
        if (!more) {
            return true;
        }
    }
}

void OdbcResultReader::getValue(size_t k, const RowSlots &row, RowStore &rows) {
    const Column &c = columns_[k];
    const auto column = SQLUSMALLINT(k + 1);
    // Starts as null, so the branches below write the slot just when a value arrives.
    row.kinds[k] = CellKind::Null;
    row.values[k] = 0;
    SQLLEN ind = 0;
    switch (c.fetch) {
    case Fetch::Text:
        // Converted after the pieces are joined, because a surrogate pair may be split between two
        // of them and each half would turn into U+FFFD.
        if (getPieces(column, SQL_C_WCHAR, bytes_)) {
            appendUtf8(utf8_, reinterpret_cast<const char16_t *>(bytes_.data()),
                       bytes_.size() / sizeof(SQLWCHAR));
            row.kinds[k] = CellKind::Text;
            row.values[k] = RowStore::bitsOf(rows.storeBytes(utf8_.data(), utf8_.size()));
        }
        break;
    case Fetch::Binary:
        if (getPieces(column, SQL_C_BINARY, bytes_)) {
            row.kinds[k] = CellKind::Blob;
            row.values[k] = RowStore::bitsOf(rows.storeBytes(bytes_.data(), bytes_.size()));
        }
        break;
    // This and the fixed-size cases below are reached from single-row fetching, since fetchBlocks
    // passes on long columns alone and those are text or binary. The choice of cell kind must
    // match the one in fetchBlocks, or the same query would give different cells depending on the
    // driver.
    case Fetch::Decimal:
        if (getPieces(column, SQL_C_CHAR, bytes_)) {
            normaliseDecimal(bytes_.data(), bytes_.size());
            if (columns_[k].wholeAsInteger && storeWhole(bytes_.data(), bytes_.size(), row, k)) {
                break;
            }
            if (exactText_) {
                row.kinds[k] = CellKind::Text;
                row.values[k] = RowStore::bitsOf(rows.storeBytes(bytes_.data(), bytes_.size()));
            } else {
                double v = 0;
                std::from_chars(bytes_.data(), bytes_.data() + bytes_.size(), v);
                row.kinds[k] = CellKind::Real;
                row.values[k] = RowStore::bitsOf(v);
            }
        }
        break;
    case Fetch::Integer: {
        SQLBIGINT v = 0;
        check(SQLGetData(stmt_, column, SQL_C_SBIGINT, &v, sizeof v, &ind));
        if (ind != SQL_NULL_DATA) {
            row.kinds[k] = CellKind::Integer;
            row.values[k] = RowStore::bitsOf(qint64(v));
        }
        break;
    }
    case Fetch::Double: {
        double v = 0;
        check(SQLGetData(stmt_, column, SQL_C_DOUBLE, &v, sizeof v, &ind));
        if (ind != SQL_NULL_DATA) {
            row.kinds[k] = CellKind::Real;
            row.values[k] = RowStore::bitsOf(v);
        }
        break;
    }
    case Fetch::Timestamp: {
        SQL_TIMESTAMP_STRUCT ts{};
        check(SQLGetData(stmt_, column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind));
        if (ind != SQL_NULL_DATA) {
            row.kinds[k] = CellKind::Real;
            row.values[k] = RowStore::bitsOf(dayNumber(ts));
        }
        break;
    }
    }
}

// Binds nothing and reads the columns through getValue, at the cost of a driver call or more per
// cell.
void OdbcResultReader::fetchSingleRows(ResultSet &result) {
    RowStore &rows = result.rows;
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt_);
        if (rc == SQL_NO_DATA) {
            break;
        }
        check(rc);
        const RowSlots row = rows.appendRow();
        // Ascending column order matters: a driver without SQL_GD_ANY_ORDER refuses to go back to
        // an earlier column of the row.
        for (size_t k = 0; k < columns_.size(); ++k) {
            getValue(k, row, rows);
        }
        if (result.onRow && !result.onRow()) {
            SQLFreeStmt(stmt_, SQL_CLOSE);
            return;
        }
    }
}

} // namespace zdb
