// Field values read from stored cells, converted and formatted on each read; cached edits.
#include "platform/db/Field.h"

#include "platform/core/DisplayFormat.h"
#include "platform/core/FormatSettings.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/QueryCursor.h"
#include "platform/db/ValueText.h"

#include <QByteArray>
#include <QDateTime>

#include <cmath>

namespace zdb {

namespace {

QString cellText(const Cell &cell) {
    return QString::fromUtf8(cell.text, static_cast<qsizetype>(cell.size));
}

bool isNumeric(const Cell &cell) {
    return cell.kind == CellKind::Integer || cell.kind == CellKind::Real;
}

double numberOf(const Cell &cell) {
    return cell.kind == CellKind::Integer ? static_cast<double>(cell.integer) : cell.real;
}

bool isDateType(FieldType t) {
    return t == FieldType::Date || t == FieldType::DateTime;
}

QString generalNumber(const Cell &cell) {
    if (cell.kind == CellKind::Integer) {
        return QString::number(cell.integer);
    }
    return zelta::formatFloat(QString(), cell.real);
}

QString dateText(FieldType type, zelta::DateTime value) {
    if (type == FieldType::Date) {
        return zelta::formatDateTime(zelta::FormatSettings::current().shortDateFormat, value);
    }
    return zelta::formatDateTime(QString(), value); // the time only when there is one
}

std::optional<bool> textToBoolean(const QString &text) {
    const QString t = text.trimmed().toUpper();
    for (const char *yes : {"1", "T", "TRUE", "S", "SIM", "Y", "YES"}) {
        if (t == QLatin1String(yes)) {
            return true;
        }
    }
    for (const char *no : {"0", "F", "FALSE", "N", "NAO", "NÃO", "NO"}) {
        if (t == QString::fromUtf8(no)) {
            return false;
        }
    }
    return std::nullopt;
}

} // namespace

Field::Field(Query &query, QueryCursor &cursor, int index, const QString &name, FieldType type)
    : query_(query)
    , cursor_(cursor)
    , index_(index)
    , name_(name)
    , type_(type) {}

QByteArray Field::numberTextAt(int row) const {
    const Cell cell = cellAt(row);
    switch (cell.kind) {
    case CellKind::Integer:
        return integerText(cell.integer);
    case CellKind::Real:
        return plainNumber(cell.real);
    case CellKind::Text:
        return QByteArray(cell.text, static_cast<qsizetype>(cell.size));
    default:
        return {};
    }
}

Cell Field::cellAt(int row) const {
    if (row < 0 || row >= cursor_.recordCount()) {
        throw DatabaseError(QStringLiteral("Linha %1 fora do resultado.").arg(row));
    }
    return cursor_.result.rows.cell(row, index_);
}

Cell Field::currentCell() const {
    if (cursor_.state == QueryState::Edit) {
        return cursor_.editRow[static_cast<size_t>(index_)];
    }
    if (cursor_.row < 0) {
        return Cell();
    }
    return cursor_.result.rows.cell(cursor_.row, index_);
}

Cell &Field::editCell() const {
    if (cursor_.state != QueryState::Edit) {
        throw DatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição."));
    }
    return cursor_.editRow[static_cast<size_t>(index_)];
}

QString Field::textOf(const Cell &cell) const {
    switch (cell.kind) {
    case CellKind::Null:
        return {};
    case CellKind::Text:
    case CellKind::Blob:
        return cellText(cell);
    case CellKind::Integer:
    case CellKind::Real:
        break;
    }
    if (isDateType(type_)) {
        return dateText(type_, numberOf(cell));
    }
    if (type_ == FieldType::Boolean) {
        return numberOf(cell) != 0 ? QStringLiteral("True") : QStringLiteral("False");
    }
    return generalNumber(cell);
}

double Field::floatOf(const Cell &cell) const {
    if (cell.kind == CellKind::Null) {
        return 0;
    }
    if (isNumeric(cell)) {
        return numberOf(cell);
    }
    const QString text = cellText(cell);
    if (const auto v = textToFloat(text)) {
        return *v;
    }
    throw DatabaseError(
        QStringLiteral("'%1' não é um valor numérico válido (campo %2).").arg(text, name_));
}

qint64 Field::integerOf(const Cell &cell) const {
    if (cell.kind == CellKind::Integer) {
        return cell.integer;
    }
    if (cell.kind == CellKind::Text) {
        bool ok = false;
        const qint64 v = cellText(cell).trimmed().toLongLong(&ok);
        if (ok) {
            return v;
        }
    }
    return static_cast<qint64>(std::nearbyint(floatOf(cell)));
}

zelta::DateTime Field::dateTimeOf(const Cell &cell) const {
    if (cell.kind == CellKind::Null) {
        return 0;
    }
    if (isNumeric(cell)) {
        return numberOf(cell);
    }
    const QString text = cellText(cell);
    if (const auto v = textToDateTime(text)) {
        return *v;
    }
    throw DatabaseError(QStringLiteral("'%1' não é uma data válida (campo %2).").arg(text, name_));
}

bool Field::booleanOf(const Cell &cell) const {
    if (cell.kind == CellKind::Null) {
        return false;
    }
    if (isNumeric(cell)) {
        return numberOf(cell) != 0;
    }
    const QString text = cellText(cell);
    if (const auto v = textToBoolean(text)) {
        return *v;
    }
    throw DatabaseError(
        QStringLiteral("'%1' não é um valor lógico válido (campo %2).").arg(text, name_));
}

QVariant Field::valueOf(const Cell &cell) const {
    if (cell.kind == CellKind::Null) {
        return {};
    }
    if (cell.kind == CellKind::Blob) {
        return QByteArray(cell.text, static_cast<qsizetype>(cell.size));
    }
    try {
        switch (type_) {
        case FieldType::Float:
            return floatOf(cell);
        case FieldType::Integer:
            return integerOf(cell);
        case FieldType::Date:
        case FieldType::DateTime:
            return zelta::fromDateTime(dateTimeOf(cell));
        case FieldType::Boolean:
            return booleanOf(cell);
        default:
            break;
        }
    } catch (const DatabaseError &) {
        // A value that does not fit the column's type comes back as the text it is.
    }
    return textOf(cell);
}

QString Field::displayTextOf(const Cell &cell) const {
    if (cell.kind == CellKind::Null) {
        return {};
    }
    if (format_.isEmpty() || !isNumeric(cell)) {
        return textOf(cell);
    }
    switch (type_) {
    case FieldType::Float:
    case FieldType::Integer:
        return zelta::formatFloat(format_, numberOf(cell));
    case FieldType::Date:
    case FieldType::DateTime:
        return zelta::formatDateTime(format_, numberOf(cell));
    case FieldType::Boolean: {
        const qsizetype semi = format_.indexOf(u';');
        const bool v = numberOf(cell) != 0;
        if (semi < 0) {
            return v ? format_ : QString();
        }
        return v ? format_.left(semi) : format_.mid(semi + 1);
    }
    default:
        return textOf(cell);
    }
}

bool Field::isNull() const {
    return currentCell().kind == CellKind::Null;
}
QString Field::asString() const {
    return textOf(currentCell());
}
double Field::asFloat() const {
    return floatOf(currentCell());
}
qint64 Field::asInteger() const {
    return integerOf(currentCell());
}
zelta::DateTime Field::asDateTime() const {
    return dateTimeOf(currentCell());
}
bool Field::asBoolean() const {
    return booleanOf(currentCell());
}
QVariant Field::value() const {
    return valueOf(currentCell());
}
QString Field::displayText() const {
    return displayTextOf(currentCell());
}

bool Field::isNullAt(int row) const {
    return cellAt(row).kind == CellKind::Null;
}
QString Field::asStringAt(int row) const {
    return textOf(cellAt(row));
}
double Field::asFloatAt(int row) const {
    return floatOf(cellAt(row));
}
qint64 Field::asIntegerAt(int row) const {
    return integerOf(cellAt(row));
}
zelta::DateTime Field::asDateTimeAt(int row) const {
    return dateTimeOf(cellAt(row));
}
QVariant Field::valueAt(int row) const {
    return valueOf(cellAt(row));
}
QString Field::displayTextAt(int row) const {
    return displayTextOf(cellAt(row));
}

void Field::clear() {
    Cell &c = editCell();
    c.kind = CellKind::Null;
    c.integer = 0;
    c.size = 0;
}

void Field::storeText(const QString &text) {
    Cell &c = editCell();
    const QByteArray utf8 = text.toUtf8();
    c.text = cursor_.result.rows.storeBytes(utf8.constData(), static_cast<size_t>(utf8.size()));
    c.size = static_cast<quint32>(utf8.size());
    c.kind = CellKind::Text;
}

void Field::setAsString(const QString &value) {
    editCell(); // state check before any conversion
    if (value.isEmpty() && type_ != FieldType::String && type_ != FieldType::Memo) {
        clear();
        return;
    }
    switch (type_) {
    case FieldType::Float:
        if (const auto v = textToFloat(value)) {
            return setAsFloat(*v);
        }
        break;
    case FieldType::Integer: {
        bool ok = false;
        const qint64 v = value.trimmed().toLongLong(&ok);
        if (ok) {
            return setAsInteger(v);
        }
        break;
    }
    case FieldType::Date:
    case FieldType::DateTime:
        if (const auto v = textToDateTime(value)) {
            return setAsDateTime(*v);
        }
        break;
    case FieldType::Boolean:
        if (const auto v = textToBoolean(value)) {
            return setAsBoolean(*v);
        }
        break;
    default:
        return storeText(value);
    }
    throw DatabaseError(
        QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(value, name_));
}

void Field::setAsFloat(double value) {
    if (type_ == FieldType::String || type_ == FieldType::Memo) {
        return storeText(zelta::formatFloat(QString(), value));
    }
    if (type_ == FieldType::Integer || type_ == FieldType::Boolean) {
        return setAsInteger(static_cast<qint64>(std::nearbyint(value)));
    }
    Cell &c = editCell();
    c.kind = CellKind::Real;
    c.real = value;
    c.size = 0;
}

void Field::setAsInteger(qint64 value) {
    if (type_ == FieldType::String || type_ == FieldType::Memo) {
        return storeText(QString::number(value));
    }
    Cell &c = editCell();
    c.size = 0;
    if (type_ == FieldType::Integer || type_ == FieldType::Boolean) {
        c.kind = CellKind::Integer;
        c.integer = type_ == FieldType::Boolean ? (value != 0) : value;
    } else {
        c.kind = CellKind::Real;
        c.real = static_cast<double>(value);
    }
}

void Field::setAsDateTime(zelta::DateTime value) {
    if (type_ == FieldType::String || type_ == FieldType::Memo) {
        return storeText(dateText(FieldType::DateTime, value));
    }
    setAsFloat(type_ == FieldType::Date ? std::floor(value) : value);
}

void Field::setAsBoolean(bool value) {
    setAsInteger(value ? 1 : 0);
}

void Field::setValue(const QVariant &value) {
    if (value.isNull()) {
        return clear();
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return setAsInteger(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return setAsFloat(value.toDouble());
    case QMetaType::Bool:
        return setAsBoolean(value.toBool());
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return setAsDateTime(zelta::toDateTime(value.toDateTime()));
    default:
        return setAsString(value.toString());
    }
}

} // namespace zdb
