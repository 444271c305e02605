// Binds by name through the client's parameters; a statement that starts with SELECT or WITH
// (after comments) is run as a query.
#include "DriverCaseDatabase.h"

#include "platform/core/DateTime.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace zdb::oracle::test {

namespace {

OraType oraType(FieldType type) {
    switch (type) {
    case FieldType::Float:
    case FieldType::Integer:
        return OraType::Number;
    case FieldType::DateTime:
    case FieldType::Date:
        return OraType::Date;
    case FieldType::String:
    case FieldType::Memo:
        return OraType::Text;
    default:
        return OraType::Unknown;
    }
}

// A cell as OracleTestDatabase renders the same value.
std::string cellText(const Cell &cell, OraType type) {
    switch (cell.kind) {
    case CellKind::Null:
        return "NULL";
    case CellKind::Integer:
        return type == OraType::Date ? dateText(double(cell.integer))
                                     : std::to_string(cell.integer);
    case CellKind::Real:
        return type == OraType::Date ? dateText(cell.real) : numberText(cell.real);
    case CellKind::Text:
    case CellKind::Blob:
        break;
    }
    const std::string_view text(cell.text, cell.size);
    if (type == OraType::Number) { // exact numbers kept as the server's text
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return text.find_first_of(".eE") == std::string_view::npos ? std::string(text)
                                                                   : numberText(v);
    }
    return quoted(text);
}

void addBinds(Params &params, const std::vector<Bind> &binds) {
    for (const Bind &b : binds) {
        Param &p = params.add(QString::fromStdString(b.name));
        switch (b.kind) {
        case Bind::Kind::Null:
            p.setDataType(FieldType::String);
            break;
        case Bind::Kind::Text:
            p.setAsString(QString::fromStdString(b.text));
            break;
        case Bind::Kind::Integer:
            p.setAsInteger(static_cast<qint64>(b.number));
            break;
        case Bind::Kind::Number:
            p.setAsFloat(b.number);
            break;
        case Bind::Kind::Date:
            p.setAsDateTime(b.number);
            break;
        }
    }
}

bool isQuery(std::string_view sql) {
    // After blanks, comments and opening parentheses.
    static const QRegularExpression query(
        QStringLiteral("^(\\s+|--[^\\n]*\\n|/\\*.*?\\*/|\\()*(select|with)\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return query.match(QString::fromUtf8(sql.data(), qsizetype(sql.size()))).hasMatch();
}

} // namespace

DriverCaseDatabase::DriverCaseDatabase() = default;

DriverCaseDatabase::~DriverCaseDatabase() = default;

Result DriverCaseDatabase::run(std::string_view oracleSql, const std::vector<Bind> &binds) {
    Params params;
    addBinds(params, binds);
    const QString sql = QString::fromUtf8(oracleSql.data(), qsizetype(oracleSql.size()));
    Result result;
    try {
        if (!isQuery(oracleSql)) {
            connection_->execute(sql, params, nullptr);
            return result;
        }
        ResultSet rows;
        connection_->execute(sql, params, &rows);
        for (const ColumnInfo &c : rows.columns) {
            result.names.push_back(c.name.toStdString());
            result.types.push_back(oraType(c.type));
        }
        for (int r = 0; r < rows.rows.rowCount(); ++r) {
            std::string line;
            for (int c = 0; c < rows.rows.columnCount(); ++c) {
                line += (c ? " | " : "") +
                        cellText(rows.rows.cell(r, c), result.types[static_cast<std::size_t>(c)]);
            }
            result.rows.push_back(std::move(line));
        }
    } catch (const DatabaseError &e) {
        throw std::runtime_error(e.message().toStdString());
    }
    return result;
}

} // namespace zdb::oracle::test
