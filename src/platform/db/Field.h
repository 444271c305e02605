// One column of an open query, read at the query's current row (or, for grids and exports,
// at any row without moving the cursor). Values are converted from the stored cell on each
// read, so fetching never builds a QString. Edits (cached updates only) change the fetched
// row, never the database.
#pragma once

#include "platform/core/DateTime.h"
#include "platform/db/Export.h"
#include "platform/db/FieldType.h"

#include <QString>
#include <QVariant>

namespace zdb {

class Query;
struct QueryCursor;
struct Cell;

class ZDB_EXPORT Field {
public:
    Field(const Field &) = delete;
    Field &operator=(const Field &) = delete;

    const QString &fieldName() const { return name_; }
    // The display label when set, else the field name (column headers, exports).
    QString displayName() const { return label_.isEmpty() ? name_ : label_; }
    const QString &displayLabel() const { return label_; }
    void setDisplayLabel(const QString &label) { label_ = label; }
    FieldType dataType() const { return type_; }
    int index() const { return index_; }
    Query &dataset() const { return query_; }

    // Numbers: "#,##0.000" notation (DisplayFormat.h). Dates: "DD/MM/YYYY" notation. Boolean:
    // "true text;false text". Empty: the plain text of asString().
    const QString &displayFormat() const { return format_; }
    void setDisplayFormat(const QString &format) { format_ = format; }

    // At the current row. A null reads as "", 0 or 0 days; an empty query reads as null.
    bool isNull() const;
    QString asString() const;
    double asFloat() const;             // throws DatabaseError on text that is no number
    qint64 asInteger() const;           // floats rounded to nearest, ties to even
    zelta::DateTime asDateTime() const; // days; text read through the short date format
    bool asBoolean() const;
    QVariant value() const;      // null = invalid QVariant; dates as QDateTime; never throws
    QString displayText() const; // through the display format, process separators

    // The same at any row of the query, 0-based.
    bool isNullAt(int row) const;
    QString asStringAt(int row) const;
    double asFloatAt(int row) const;
    // The stored number as programs read it (see plainNumber): whole numbers with all their
    // digits, a decimal text from the server as it came; empty for NULL.
    QByteArray numberTextAt(int row) const;
    qint64 asIntegerAt(int row) const;
    zelta::DateTime asDateTimeAt(int row) const;
    QVariant valueAt(int row) const;
    QString displayTextAt(int row) const;

    // Edits of the current row; the query must be in edit state (Query::edit).
    void clear();                           // null
    void setAsString(const QString &value); // converted to the field's type; "" = null
    void setAsFloat(double value);
    void setAsInteger(qint64 value);
    void setAsDateTime(zelta::DateTime value);
    void setAsBoolean(bool value);
    void setValue(const QVariant &value); // by the variant's type; null clears

private:
    friend class Query;
    Field(Query &query, QueryCursor &cursor, int index, const QString &name, FieldType type);

    Cell cellAt(int row) const;
    Cell currentCell() const;
    Cell &editCell() const;
    QString textOf(const Cell &cell) const;
    double floatOf(const Cell &cell) const;
    qint64 integerOf(const Cell &cell) const;
    zelta::DateTime dateTimeOf(const Cell &cell) const;
    bool booleanOf(const Cell &cell) const;
    QVariant valueOf(const Cell &cell) const;
    QString displayTextOf(const Cell &cell) const;
    void storeText(const QString &text);

    Query &query_;
    QueryCursor &cursor_;
    int index_;      // column in the result, 0-based
    QString name_;   // unique within the query, as the result names it
    FieldType type_; // never Unknown once the query is open
    QString label_;
    QString format_;
};

} // namespace zdb
