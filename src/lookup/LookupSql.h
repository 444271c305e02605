// The text work of the lookup dialogs, kept apart from the widgets: the marker lines by which a
// dialog finds its places in the SQL it wraps around a caller's statement, the comparisons of
// the operator list with the bound search value, the case modes, and the title-click rewrite of
// the first-generation dialog. Nothing here touches a database.
#pragma once

#include <QString>
#include <QStringList>

namespace zlookup {

// Comment lines the dialogs place in their SQL; a search puts its WHERE line right after the
// first, a re-sort replaces everything from the second down.
inline constexpr QStringView kWhereMarker = u"/* Clausula WHERE */";
inline constexpr QStringView kOrderByMarker = u"/* Clausula ORDER BY */";
// The bound parameter a search compares with; the caller's SQL must not use this name.
inline constexpr QStringView kSearchParam = u"ValorPesquisa";

// The operator items, in the order of the current dialogs and of their predecessor.
QStringList operatorItems();
QStringList operatorItemsContendoFirst();

enum class CaseMode { Upper, Lower, Exact };

// Removes leading and trailing blanks and control characters (every code up to U+0020).
QString trimBlanks(const QString &text);
// Only the letters a to z (A to Z) change; accented and other letters stay as typed.
QString upperAscii(const QString &text);
QString lowerAscii(const QString &text);
// A column name as a quoted identifier, an inner double quote doubled.
QString quoteIdentifier(const QString &name);

// The comparison part of a WHERE line for an operator item, and the text bound to the search
// parameter: the trimmed value framed by the operator's wildcards. The value never enters the
// comparison text.
struct Predicate {
    QString comparison; // e.g. "LIKE :ValorPesquisa"
    QString parameter;  // e.g. "ABC%"
};
// Throws std::invalid_argument for an item that is not in the operator list.
Predicate predicate(const QString &operatorItem, const QString &value);

// The WHERE line of a search and the value to bind, by the case mode.
struct SearchClause {
    QString line;
    QString parameter;
};
SearchClause searchClause(const QString &column, const QString &operatorItem, const QString &text,
                          CaseMode mode);

// The dialog's SQL around a caller's statement, one entry each: the wrapper, the statement as
// one entry, the closing parenthesis, the two markers and, with an order column, its ORDER BY.
QStringList wrappedSql(const QString &callerSql, const QString &orderField);

// Index of the last line containing `marker`, -1 when none.
int lastLineContaining(const QStringList &lines, QStringView marker);
// The lines with the WHERE line of an earlier search replaced by `whereLine`.
QStringList withWhereLine(const QStringList &lines, const QString &whereLine);
// The lines with everything from the ORDER BY marker down replaced by the marker and an
// ascending ORDER BY on `fieldName`.
QStringList withOrderBy(const QStringList &lines, const QString &fieldName);

// The first-generation re-sort: the statement text with its filter kept and its order replaced
// by `fieldName`, ascending, or descending when it was already ascending on that column.
QString toggledOrderBy(const QString &sqlText, const QString &fieldName);

} // namespace zlookup
