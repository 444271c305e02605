// PostgreSQL's binary and text value formats to row-store cells.
#include "platform/db/PostgresResultReader.h"

#include "platform/core/DayNumber.h"
#include "platform/db/DatabaseError.h"

#include <QDateTime>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace zdb {

namespace {

// Type OIDs of pg_type that have a decoder here.
enum Oid : unsigned {
    kBool = 16,
    kBytea = 17,
    kChar = 18,
    kName = 19,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kText = 25,
    kOid = 26,
    kJson = 114,
    kXml = 142,
    kFloat4 = 700,
    kFloat8 = 701,
    kUnknown = 705,
    kBpchar = 1042,
    kVarchar = 1043,
    kDate = 1082,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700,
};

constexpr qint64 kMicrosPerDay = 86400000000LL;
constexpr qint64 kPostgresEpochDay = 36526; // 2000-01-01 counted from 30/12/1899

// Any OID can be cast to Oid, since the enum has a fixed underlying type; one without an
// enumerator matches no case and gives false. A type added to the enum must be added here and in
// describe() too.
bool knownType(Oid type) {
    switch (type) {
    case kBool:
    case kBytea:
    case kChar:
    case kName:
    case kInt8:
    case kInt2:
    case kInt4:
    case kText:
    case kOid:
    case kJson:
    case kXml:
    case kFloat4:
    case kFloat8:
    case kUnknown:
    case kBpchar:
    case kVarchar:
    case kDate:
    case kTimestamp:
    case kTimestampTz:
    case kNumeric:
        return true;
    }
    return false;
}

// Reads through unsigned char, so a byte above 127 is not sign-extended into the other: 01 F4
// gives 500. Signed values are the caller's cast, as in qint16(be16(p)).
quint16 be16(const char *p) {
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] << 8 | u[1]);
}

quint32 be32(const char *p) {
    return quint32(be16(p)) << 16 | be16(p + 2);
}

quint64 be64(const char *p) {
    return quint64(be32(p)) << 32 | be32(p + 4);
}

// Days since 30/12/1899 of microseconds since 2000-01-01; before 1899 the fraction still
// counts forward within the day, as the library's dates do.
double dayNumber(qint64 micros) {
    // Division truncates toward zero, so one microsecond before 2000 gives day 0 and rest -1. The
    // correction makes that day -1 and rest 86399999999, a time counted forward from midnight.
    qint64 day = micros / kMicrosPerDay;
    qint64 rest = micros % kMicrosPerDay;
    if (rest < 0) {
        rest += kMicrosPerDay;
        --day;
    }
    day += kPostgresEpochDay;
    const double fraction = double(rest) / double(kMicrosPerDay);
    // For a negative day the fraction is subtracted: 06:00 on 29/12/1899 is day -1 and fraction
    // 0.25, stored as -1.25 and not -0.75.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

// Takes exactly `digits` digits and leaves p after them. On failure p may already have moved, so
// the caller has to give up the whole text.
bool readNumber(const char *&p, const char *end, int digits, int &out) {
    if (end - p < digits) {
        return false;
    }
    out = 0;
    for (int i = 0; i < digits; ++i, ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
        out = out * 10 + (*p - '0');
    }
    return true;
}

// An ISO date or timestamp as the server writes it ("2024-03-09", "2024-03-09 13:45:30.5",
// with an offset after it for timestamptz, which is already the session's local time) as
// microseconds since 2000-01-01. False for anything else (BC dates, infinity).
bool parseIsoTimestamp(const char *p, size_t size, qint64 &micros) {
    const char *end = p + size;
    int year = 0;
    int month = 0;
    int day = 0;
    // The year is four digits and a hyphen, so a five-digit year such as 10000 fails at the hyphen
    // test. Each p == end test comes before the read it protects, as the text is bounded by its
    // size.
    if (!readNumber(p, end, 4, year) || p == end || *p++ != '-' || !readNumber(p, end, 2, month) ||
        p == end || *p++ != '-' || !readNumber(p, end, 2, day)) {
        return false;
    }
    qint64 time = 0;
    if (p != end && *p == ' ') {
        ++p;
        int h = 0;
        int m = 0;
        int s = 0;
        if (!readNumber(p, end, 2, h) || p == end || *p++ != ':' || !readNumber(p, end, 2, m) ||
            p == end || *p++ != ':' || !readNumber(p, end, 2, s)) {
            return false;
        }
        time = ((h * 60LL + m) * 60 + s) * 1000000;
        if (p != end && *p == '.') {
            ++p;
            // The first decimal is worth 100000 microseconds, so ".5" adds 500000. After six
            // digits the scale is 0 and further ones add nothing.
            qint64 scale = 100000;
            while (p != end && *p >= '0' && *p <= '9') {
                time += (*p++ - '0') * scale;
                scale /= 10;
            }
        }
        if (p != end && (*p == '+' || *p == '-')) {
            p = end; // the offset of a timestamptz: the reading is local already
        }
    }
    if (p != end || month < 1 || month > 12 || day < 1 || day > 31) {
        return false;
    }
    micros = (zelta::dayNumber(year, month, day) - kPostgresEpochDay) * kMicrosPerDay + time;
    return true;
}

// The decimal text of a binary numeric, as the server writes it (its display scale kept).
void numericText(const char *p, int size, std::vector<char> &out) {
    // A malformed value leaves `out` empty, which storeDecimal cannot read as a number and stores
    // as empty text.
    out.clear();
    if (size < 8) {
        return;
    }
    // Four 16-bit fields come first: digit count, weight, sign and display scale. The digits that
    // follow are in base 10000, and the weight is the power of 10000 of the first one. So 12345.6
    // is the digits 1, 2345, 6000 with weight 1 and scale 1.
    const int ndigits = qint16(be16(p));
    const int weight = qint16(be16(p + 2));
    const quint16 sign = be16(p + 4);
    const int dscale = be16(p + 6);
    const auto appendText = [&](const char *s) { out.insert(out.end(), s, s + std::strlen(s)); };
    if (sign == 0xC000) {
        return appendText("NaN");
    }
    if (sign == 0xD000) {
        return appendText("Infinity");
    }
    if (sign == 0xF000) {
        return appendText("-Infinity");
    }
    if (ndigits < 0 || size < 8 + 2 * ndigits) {
        return;
    }
    // Groups outside the stored ones count as zero, because the server drops zero groups at either
    // end: 10000 arrives as the single digit 1 with weight 1.
    const auto digit = [&](int i) { return i >= 0 && i < ndigits ? int(be16(p + 8 + 2 * i)) : 0; };
    if (sign == 0x4000) {
        out.push_back('-');
    }
    if (weight < 0) {
        out.push_back('0');
    } else {
        char group[8];
        for (int i = 0; i <= weight; ++i) {
            const int g = digit(i);
            // The leading group is written without padding and the later ones with four digits
            // each: groups 1 and 23 make "10023", not "123".
            if (i == 0) {
                const auto r = std::to_chars(group, group + sizeof group, g);
                out.insert(out.end(), group, r.ptr);
            } else {
                out.push_back(char('0' + g / 1000));
                out.push_back(char('0' + g / 100 % 10));
                out.push_back(char('0' + g / 10 % 10));
                out.push_back(char('0' + g % 10));
            }
        }
    }
    if (dscale > 0) {
        out.push_back('.');
        int written = 0;
        // Starts at the first group after the point, which may lie before the stored digits. For
        // 0.00001234 the weight is -2 and the only digit 1234: i = -1 writes "0000", then i = 0
        // writes "1234".
        for (int i = weight + 1; written < dscale; ++i) {
            const int g = digit(i);
            const char four[4] = {char('0' + g / 1000), char('0' + g / 100 % 10),
                                  char('0' + g / 10 % 10), char('0' + g % 10)};
            // The display scale can end inside a group: 0.5 is stored as 5000 with scale 1, and
            // only the "5" is written.
            for (int k = 0; k < 4 && written < dscale; ++k, ++written) {
                out.push_back(four[k]);
            }
        }
    }
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// One column without a decoder decides for the whole row, since libpq asks for a single result
// format for all the columns of a statement.
bool PostgresResultReader::readsBinary(const PGresult *description) {
    for (int i = 0; i < PQnfields(description); ++i) {
        if (!knownType(Oid(PQftype(description, i)))) {
            return false;
        }
    }
    return true;
}

PostgresResultReader::PostgresResultReader(ResultSet &result, QTimeZone sessionZone, bool isoDates)
    : result_(result)
    , zone_(std::move(sessionZone))
    , isoDates_(isoDates) {
    // An invalid zone is treated as UTC, so localDays() asks zone_ for an offset only when it has
    // a valid one.
    utc_ =
        !zone_.isValid() || zone_.id() == "UTC" || zone_.id() == "Etc/UTC" || zone_.id() == "GMT";
}

// Has to run before any row is appended: it fixes the decoder of each column and empties the row
// store. columns_ and result_.columns stay parallel, both indexed by the column's position.
void PostgresResultReader::describe(const PGresult *first, const Translation &t, bool copied) {
    const int count = PQnfields(first);
    result_.columns.assign(size_t(count), ColumnInfo{});
    columns_.assign(size_t(count), Column{});
    for (int i = 0; i < count; ++i) {
        ColumnInfo &info = result_.columns[size_t(i)];
        Column &col = columns_[size_t(i)];
        info.name = QString::fromUtf8(PQfname(first, i));
        // With COPY, `first` is only a description of the query, so its format says nothing of how
        // the rows travel; `copied` overrides it.
        col.binary = copied || PQfformat(first, i) == 1;
        // The translation may describe fewer columns than the server returns, so the index is
        // checked before each use; columns beyond its list get no hint.
        col.oracleNumber =
            size_t(i) < t.columns.size() && t.columns[size_t(i)].type == OracleType::Number;
        switch (Oid(PQftype(first, i))) {
        case kBool:
            col.kind = Kind::Boolean;
            info.type = FieldType::Boolean;
            break;
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            col.kind = Kind::Integer;
            // An oid is unsigned: without this flag 4294967295 would be read from its four bytes
            // as -1.
            col.unsigned32 = Oid(PQftype(first, i)) == kOid;
            info.type = FieldType::Float; // as Oracle's NUMBER: integers are off
            break;
        case kFloat4:
            col.kind = Kind::Float4;
            info.type = FieldType::Float;
            break;
        case kFloat8:
            col.kind = Kind::Float8;
            info.type = FieldType::Float;
            break;
        case kNumeric:
            col.kind = Kind::Numeric;
            info.type = FieldType::Float;
            break;
        case kBytea:
            col.kind = Kind::Bytea;
            info.type = FieldType::Blob;
            break;
        case kDate:
            col.kind = Kind::Date;
            info.type = FieldType::DateTime;
            break;
        case kTimestamp:
            col.kind = Kind::Timestamp;
            info.type = FieldType::DateTime;
            break;
        case kTimestampTz:
            col.kind = Kind::TimestampTz;
            info.type = FieldType::DateTime;
            break;
        default: // text types, and any other type read as its text
            col.kind = Kind::Text;
            info.type = FieldType::String;
            break;
        }
        // Comes after the switch, so that the hint is applied to an info that already has the type
        // derived from the server's OID.
        if (size_t(i) < t.columns.size()) {
            applyHint(info, t.columns[size_t(i)]);
        }
    }
    result_.rows.reset(count);
}

// libpq gives an empty string for NULL, so the null flag is asked separately and passed on as size
// -1, the same mark that COPY uses. An empty text keeps size 0 and stays distinct from NULL.
void PostgresResultReader::append(const PGresult *res, int row) {
    const RowSlots cells = result_.rows.appendRow();
    for (size_t k = 0; k < columns_.size(); ++k) {
        const int column = int(k);
        appendCell(k, PQgetvalue(res, row, column),
                   PQgetisnull(res, row, column) ? -1 : PQgetlength(res, row, column), cells);
    }
}

// Takes one buffer of the copy, which may hold the header, rows, the trailer or several of these,
// but no row split between two buffers. Returns false once the trailer is read and true while more
// may follow. copyHeaderRead_ carries over between calls, so one reader serves one copy.
bool PostgresResultReader::appendCopied(const char *data, size_t size) {
    const char *p = data;
    const char *end = data + size;
    const auto bad = [] {
        throw DatabaseError(QStringLiteral("O servidor PostgreSQL enviou uma linha de COPY "
                                           "inesperada."));
    };
    if (!copyHeaderRead_) {
        static const char kSignature[] = "PGCOPY\n\377\r\n";
        constexpr size_t kSignatureSize = 11;
        // The 8 bytes after the signature are the flags and the length of the header extension,
        // four each; checking them here lets both be passed over without another test.
        if (size < kSignatureSize + 8 || std::memcmp(p, kSignature, kSignatureSize) != 0) {
            bad();
        }
        p += kSignatureSize + 4; // the flags field
        const quint32 extension = be32(p);
        p += 4;
        if (quint64(end - p) < extension) {
            bad();
        }
        // The extension is skipped by its own length; otherwise its bytes would be read as the
        // first row's field count.
        p += extension;
        copyHeaderRead_ = true;
    }
    while (p != end) {
        if (end - p < 2) {
            bad();
        }
        const qint16 fields = qint16(be16(p));
        p += 2;
        // A field count of -1 is the trailer of the binary format, not a row.
        if (fields == -1) {
            return false;
        }
        // Other negative counts turn into huge values in the conversion to size_t and fail here
        // too. A matching count is what lets the loop below index columns_ and the row's slots by
        // k.
        if (size_t(fields) != columns_.size()) {
            bad();
        }
        const RowSlots cells = result_.rows.appendRow();
        for (size_t k = 0; k < columns_.size(); ++k) {
            if (end - p < 4) {
                bad();
            }
            // Signed, because a NULL is sent as length -1.
            const qint32 length = qint32(be32(p));
            p += 4;
            if (length > end - p) {
                bad();
            }
            appendCell(k, p, length, cells);
            // A NULL has no bytes after its length, so its -1 must not move p backwards.
            p += std::max(length, 0);
        }
    }
    return true;
}

// A cell is a kind and 64 bits whose meaning depends on it: an integer, the bits of a double, or
// what storeBytes returned for text and blobs. Negative sizes mean NULL in both row paths, and
// data is not read then.
void PostgresResultReader::appendCell(size_t k, const char *data, int size, const RowSlots &row) {
    if (size < 0) {
        row.kinds[k] = CellKind::Null;
        row.values[k] = 0;
        return;
    }
    const Column &c = columns_[k];
    if (c.binary) {
        appendBinary(c, data, size, row, k);
    } else {
        appendText(c, data, size, row, k);
    }
}

void PostgresResultReader::storeText(const char *data, size_t size, const RowSlots &row, size_t k) {
    row.kinds[k] = CellKind::Text;
    row.values[k] = RowStore::bitsOf(result_.rows.storeBytes(data, size));
}

// Both formats of numeric end here, so a value gets the same cell whichever way it came. It tries
// a 64-bit integer first, then a double, and keeps the text when neither fits or when
// exactNumbersAsText asks for it.
void PostgresResultReader::storeDecimal(const Column &c, const char *data, size_t size,
                                        const RowSlots &row, size_t k) {
    // Without a point the zeros are significant: "100" must not become "1". With one, "9.50"
    // becomes "9.5" and "0.00" becomes "0", since the stripping stops at the point and then drops
    // it.
    if (c.oracleNumber && std::memchr(data, '.', size)) {
        while (size > 0 && data[size - 1] == '0') { // Oracle's text of a NUMBER: 9.0 is 9
            --size;
        }
        if (size > 0 && data[size - 1] == '.') {
            --size;
        }
    }
    if (!result_.exactNumbersAsText) {
        // A whole number within 64 bits stays exact, as an integer (its scale's zeros aside).
        const char *point = static_cast<const char *>(std::memchr(data, '.', size));
        const char *digitsEnd = point ? point : data + size;
        bool whole = true;
        for (const char *p = point ? point + 1 : digitsEnd; p < data + size && whole; ++p) {
            // "12.00" has only zeros after the point and is stored as the integer 12; "12.50"
            // stops at the 5 and goes on to the double.
            whole = *p == '0';
        }
        qint64 integer = 0;
        if (whole) {
            const auto [end, ec] = std::from_chars(data, digitsEnd, integer);
            // More than 64 bits sets an error here, and the number falls through to the double
            // below, where it may be rounded.
            if (ec == std::errc() && end == digitsEnd) {
                row.kinds[k] = CellKind::Integer;
                row.values[k] = quint64(integer);
                return;
            }
        }
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(data, data + size, v);
    // A number outside the range of a double also fails to convert and keeps its digits as text.
    if (result_.exactNumbersAsText || ec != std::errc() || end != data + size) {
        storeText(data, size, row, k); // NaN and the infinities stay the server's words
        return;
    }
    row.kinds[k] = CellKind::Real;
    row.values[k] = RowStore::bitsOf(v);
}

double PostgresResultReader::localDays(qint64 utcMicroseconds) const {
    if (utc_) {
        return dayNumber(utcMicroseconds);
    }
    constexpr qint64 kUnixToPostgresMs = 946684800000LL;
    // Moves the count from 2000 to 1970, the epoch of QDateTime: 10957 days of 86400000 ms.
    // Milliseconds suffice because this value only finds the offset; the result below keeps the
    // microseconds.
    const qint64 ms = utcMicroseconds / 1000 + kUnixToPostgresMs;
    // The offset is the one in force at that instant, so summer and winter values in one column
    // each get their own. An offset of -10800 seconds turns 12:00 UTC into 09:00.
    const int offset = zone_.offsetFromUtc(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
    return dayNumber(utcMicroseconds + qint64(offset) * 1000000);
}

// Reads the server's big-endian values. The size of a cell is checked before this for NULL only;
// the fixed-width kinds rely on the width that belongs to their type.
void PostgresResultReader::appendBinary(const Column &c, const char *data, int size,
                                        const RowSlots &row, size_t k) {
    switch (c.kind) {
    case Kind::Boolean:
        row.kinds[k] = CellKind::Integer;
        row.values[k] = RowStore::bitsOf(qint64(size > 0 && data[0] != 0));
        return;
    case Kind::Integer: {
        qint64 v = 0;
        if (size == 2) {
            v = qint16(be16(data));
        } else if (size == 4) {
            // The bytes FF FF FF FF are 4294967295 for an oid and -1 for an int4, so the inner
            // cast to qint32 is needed to extend the sign.
            v = c.unsigned32 ? qint64(be32(data)) : qint64(qint32(be32(data)));
        } else if (size == 8) {
            v = qint64(be64(data));
        }
        row.kinds[k] = CellKind::Integer;
        row.values[k] = RowStore::bitsOf(v);
        return;
    }
    case Kind::Float4: {
        // Through the shortest text of the float, so 1.1 stays 1.1 and not 1.10000002384.
        const float f = std::bit_cast<float>(be32(data));
        char text[32];
        const auto r = std::to_chars(text, text + sizeof text, f);
        double v = 0;
        std::from_chars(text, r.ptr, v);
        row.kinds[k] = CellKind::Real;
        row.values[k] = RowStore::bitsOf(v);
        return;
    }
    case Kind::Float8:
        row.kinds[k] = CellKind::Real;
        // The server sends the IEEE 754 bits of the double; once in host order they are what the
        // cell holds, with no conversion.
        row.values[k] = be64(data);
        return;
    case Kind::Numeric:
        // Goes through decimal text so that no digit is lost before storeDecimal chooses the cell,
        // and so that both formats share its rules.
        numericText(data, size, scratch_);
        storeDecimal(c, scratch_.data(), scratch_.size(), row, k);
        return;
    case Kind::Bytea:
        row.kinds[k] = CellKind::Blob;
        row.values[k] = RowStore::bitsOf(result_.rows.storeBytes(data, size_t(size)));
        return;
    case Kind::Date: {
        const qint32 days = qint32(be32(data));
        // The two extremes of the range stand for infinity and -infinity in PostgreSQL. They have
        // no day number, so the cell holds the word, 8 or 9 characters long.
        if (days == std::numeric_limits<qint32>::max() ||
            days == std::numeric_limits<qint32>::min()) {
            storeText(days > 0 ? "infinity" : "-infinity", days > 0 ? 8 : 9, row, k);
            return;
        }
        row.kinds[k] = CellKind::Real;
        // Whole days need no fraction, so the epochs are just added: 8834 days after 2000-01-01
        // give 45360, which is 2024-03-09.
        row.values[k] = RowStore::bitsOf(double(days + kPostgresEpochDay));
        return;
    }
    case Kind::Timestamp:
    case Kind::TimestampTz: {
        const qint64 micros = qint64(be64(data));
        if (micros == std::numeric_limits<qint64>::max() ||
            micros == std::numeric_limits<qint64>::min()) {
            storeText(micros > 0 ? "infinity" : "-infinity", micros > 0 ? 8 : 9, row, k);
            return;
        }
        row.kinds[k] = CellKind::Real;
        // A timestamp has no zone and is taken as it stands; a timestamptz arrives in UTC and is
        // moved to the session's zone.
        row.values[k] =
            RowStore::bitsOf(c.kind == Kind::Timestamp ? dayNumber(micros) : localDays(micros));
        return;
    }
    case Kind::Text:
        storeText(data, size_t(size), row, k);
        return;
    }
}

// A case that can read its value fills the cell and returns; one that cannot breaks out to the
// storeText at the end, so an unexpected format keeps the server's text instead of failing the
// query.
void PostgresResultReader::appendText(const Column &c, const char *data, int size,
                                      const RowSlots &row, size_t k) {
    const char *end = data + size;
    switch (c.kind) {
    case Kind::Boolean:
        row.kinds[k] = CellKind::Integer;
        row.values[k] = RowStore::bitsOf(qint64(size > 0 && data[0] == 't'));
        return;
    case Kind::Integer: {
        qint64 v = 0;
        const auto [p, ec] = std::from_chars(data, end, v);
        // The whole text has to be consumed: a number followed by anything else is kept as text,
        // not cut short.
        if (ec != std::errc() || p != end) {
            break;
        }
        row.kinds[k] = CellKind::Integer;
        row.values[k] = RowStore::bitsOf(v);
        return;
    }
    case Kind::Float4:
    case Kind::Float8: {
        double v = 0;
        const auto [p, ec] = std::from_chars(data, end, v);
        if (ec != std::errc() || p != end) {
            break;
        }
        row.kinds[k] = CellKind::Real;
        row.values[k] = RowStore::bitsOf(v);
        return;
    }
    case Kind::Numeric:
        storeDecimal(c, data, size_t(size), row, k);
        return;
    case Kind::Bytea: {
        if (size < 2 || data[0] != '\\' || data[1] != 'x') {
            break; // the escape format: kept as the server's text
        }
        scratch_.clear();
        // Two hexadecimal digits make one byte, so "\x4a4b" gives two bytes and "\x" alone an
        // empty blob, not a NULL.
        for (const char *p = data + 2; p + 1 < end; p += 2) {
            scratch_.push_back(char(hexValue(p[0]) << 4 | hexValue(p[1])));
        }
        row.kinds[k] = CellKind::Blob;
        row.values[k] = RowStore::bitsOf(result_.rows.storeBytes(scratch_.data(), scratch_.size()));
        return;
    }
    case Kind::Date:
    case Kind::Timestamp:
    case Kind::TimestampTz: {
        qint64 micros = 0;
        // Without isoDates_ the order of day and month is not known here, so the text is left
        // unparsed.
        if (!isoDates_ || !parseIsoTimestamp(data, size_t(size), micros)) {
            break;
        }
        row.kinds[k] = CellKind::Real;
        // dayNumber serves timestamptz as well: the text is in local time already, and localDays()
        // would add the offset a second time.
        row.values[k] = RowStore::bitsOf(dayNumber(micros));
        return;
    }
    case Kind::Text:
        break;
    }
    storeText(data, size_t(size), row, k);
}

} // namespace zdb
