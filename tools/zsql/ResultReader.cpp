// A value that does not fit its column's type (text in a number column of a table made
// outside the dialect) is shown as the text it is rather than failing the whole result.
#include "ResultReader.h"

#include "DecimalText.h"
#include "platform/core/DisplayFormat.h"
#include "platform/db/ResultSet.h"
#include "platform/db/ValueText.h"
#include "platform/db/oracle/runtime/Session.h"

#include <QSet>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace zsql {

namespace {

// Kinds of the driver's field types; nullopt while a column is untyped.
std::optional<CellKind> kindOf(zdb::FieldType type, Target target) {
    // Boolean is the one type whose kind depends on the target. Workbook makes it Text so that
    // textCell can write a word; Csv and Table keep it Number and send it through numberCell.
    switch (type) {
    case zdb::FieldType::Unknown:
        return std::nullopt;
    case zdb::FieldType::Boolean:
        return target == Target::Workbook ? CellKind::Text : CellKind::Number;
    case zdb::FieldType::Integer:
    case zdb::FieldType::Float:
        return CellKind::Number;
    case zdb::FieldType::Date:
    case zdb::FieldType::DateTime:
        return CellKind::Date;
    default:
        return CellKind::Text;
    }
}

// A plain number text without a fraction or an exponent.
bool isWhole(const std::string &text) {
    // Only the characters are checked, not where they stand: "-12" passes, while "1.5" and "1e+20"
    // do not. It is meant for text already formatted from a number.
    return !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
}

std::string bytesOf(const zdb::Cell &cell) {
    // The length is passed explicitly, so a zero byte inside the value does not cut it short.
    return std::string(cell.text, cell.size);
}

// `number` stays 0 here, so whoever takes the cell must look at its own kind before the column's.
Cell textOnly(std::string text) {
    Cell out;
    out.kind = CellKind::Text;
    out.text = std::move(text);
    return out;
}

} // namespace

ResultReader::ResultReader(const std::vector<zdb::ColumnInfo> &columns, Target target,
                           const zdb::oracle::Session *nls)
    : forTable_(target == Target::Table)
    , nls_(nls) {
    // Names are compared in upper case, so columns that differ only in case count as duplicates.
    QSet<QString> taken;
    for (const zdb::ColumnInfo &info : columns) {
        // Named as a query names its fields: the second of two columns A is A_1.
        QString name = info.name;
        // Each try starts again from the original name: A, a, A_1 become A, a_1, A_1_1, because
        // the second column has already taken A_1.
        for (int n = 1; taken.contains(name.toUpper()); ++n) {
            name = info.name + u'_' + QString::number(n);
        }
        taken.insert(name.toUpper());
        const std::optional<CellKind> kind = kindOf(info.type, target);
        // An untyped column is listed as Text for now; known_ tells that guess apart from a real
        // Text column.
        columns_.push_back(Column{name.toStdString(), kind.value_or(CellKind::Text)});
        known_.push_back(kind.has_value());
        boolean_.push_back(target == Target::Workbook && info.type == zdb::FieldType::Boolean);
        // unsettled_ must stay equal to the number of false entries in known_, since settled()
        // looks at the counter alone.
        unsettled_ += kind ? 0 : 1;
    }
}

void ResultReader::settleFrom(const zdb::RowStore &rows, int row) {
    if (settled()) {
        return;
    }
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (known_[c]) {
            continue;
        }
        switch (rows.kind(row, static_cast<int>(c))) {
        // A null says nothing about the kind, so the column waits for a later row.
        case zdb::CellKind::Null:
            continue;
        // The first value decides for good: after NULL, 7, 'abc' the column is Number, and 'abc'
        // is then shown through numberCell's text fallback. A column settled here never becomes
        // Date.
        case zdb::CellKind::Integer:
        case zdb::CellKind::Real:
            columns_[c].kind = CellKind::Number;
            break;
        case zdb::CellKind::Text:
        case zdb::CellKind::Blob:
            columns_[c].kind = CellKind::Text;
            break;
        }
        known_[c] = true;
        --unsettled_;
    }
}

// To be called after the last row has been seen, because a column settled here ignores any later
// value.
void ResultReader::settleRest() {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (!known_[c]) {
            columns_[c].kind = CellKind::Text;
            known_[c] = true;
        }
    }
    unsettled_ = 0;
}

Row ResultReader::read(const zdb::RowStore &rows, int row) {
    settleFrom(rows, row);
    Row out;
    out.reserve(columns_.size());
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int column = static_cast<int>(c);
        // After settleFrom, a column still unknown has a null in this row, so both tests lead to
        // the same default Null cell. The value readers below therefore never get a null.
        if (!known_[c] || rows.kind(row, column) == zdb::CellKind::Null) {
            out.emplace_back();
            continue;
        }
        // The column's kind picks the reader, but the stored value may be of another kind; each
        // reader handles that itself.
        switch (columns_[c].kind) {
        case CellKind::Number:
            out.push_back(numberCell(rows, row, column));
            break;
        case CellKind::Date:
            out.push_back(dateCell(rows, row, column));
            break;
        default:
            out.push_back(textCell(rows, row, column));
            break;
        }
    }
    return out;
}

Cell ResultReader::numberCell(const zdb::RowStore &rows, int row, int column) const {
    const zdb::Cell cell = rows.cell(row, column);
    const char decimalChar = nls_ ? nls_->decimalChar() : '.';
    Cell out;
    out.kind = CellKind::Number;
    switch (cell.kind) {
    case zdb::CellKind::Integer:
        out.number = static_cast<double>(cell.integer);
        // The text carries the exact value, as a double is exact only up to 2^53: 9007199254740993
        // keeps its digits here while `number` becomes 9007199254740992.
        out.text = std::to_string(cell.integer);
        break;
    case zdb::CellKind::Real:
        out.number = cell.real;
        out.text = zdb::plainNumber(cell.real).toStdString();
        break;
    default: {
        // A server's exact decimal: its own digits, never those of a double.
        const std::optional<DecimalText> decimal = DecimalText::parse(bytesOf(cell));
        if (!decimal) {
            return textOnly(bytesOf(cell));
        }
        out.text = decimal->plain();
        // from_chars ignores the locale and always reads '.', which is why it gets the plain form
        // and not the one with the session's decimal character.
        std::from_chars(out.text.data(), out.text.data() + out.text.size(), out.number);
        if (forTable_) {
            return textOnly(decimal->oracle(decimalChar));
        }
        return out;
    }
    }
    if (!forTable_ || isWhole(out.text)) {
        // TO_CHAR, too, gives a whole number all its digits.
        return forTable_ ? textOnly(out.text) : out;
    }
    if (nls_) {
        // The dialect's doubles hold 15 significant digits; the session reads them so.
        return textOnly(nls_->numberText(out.number));
    }
    // Without a session the shortest text is rendered in the same form as a server decimal, with
    // '.'; text that does not parse is shown unchanged.
    const std::optional<DecimalText> decimal = DecimalText::parse(out.text);
    return textOnly(decimal ? decimal->oracle(decimalChar) : out.text);
}

Cell ResultReader::dateCell(const zdb::RowStore &rows, int row, int column) const {
    const zdb::Cell cell = rows.cell(row, column);
    // A date stored as text is passed on as it stands, with no attempt to parse it.
    if (cell.kind != zdb::CellKind::Integer && cell.kind != zdb::CellKind::Real) {
        return textOnly(bytesOf(cell));
    }
    // An integer is a whole day, so its time is midnight: 45000 is 2023-03-15 00:00:00 and 45000.5
    // is noon of that day.
    const double days =
        cell.kind == zdb::CellKind::Integer ? static_cast<double>(cell.integer) : cell.real;
    if (forTable_ && nls_) {
        return textOnly(nls_->dateText(days));
    }
    Cell out;
    out.kind = CellKind::Date;
    out.number = days;
    return out;
}

Cell ResultReader::textCell(const zdb::RowStore &rows, int row, int column) const {
    const zdb::Cell cell = rows.cell(row, column);
    // Zero gives False and any other number True, so 1 and -1 read alike. A text value in a
    // boolean column skips this and keeps its own bytes.
    if (boolean_[static_cast<std::size_t>(column)] &&
        (cell.kind == zdb::CellKind::Integer || cell.kind == zdb::CellKind::Real)) {
        const bool on = cell.kind == zdb::CellKind::Integer ? cell.integer != 0 : cell.real != 0;
        return textOnly(on ? "True" : "False");
    }
    switch (cell.kind) {
    case zdb::CellKind::Integer:
        return textOnly(std::to_string(cell.integer));
    case zdb::CellKind::Real:
        return textOnly(zelta::formatFloat(QString(), cell.real).toStdString());
    default:
        return textOnly(bytesOf(cell));
    }
}

} // namespace zsql
