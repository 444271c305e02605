// Text rules of the lookup dialogs.
#include "lookup/LookupSql.h"

#include <stdexcept>

namespace zlookup {

namespace {

// Turns search and sort choices into SQL text. searchClause folds the case of the typed text, has
// predicate look up the operator in kRules, and returns a WHERE line with the value to bind.
// wrappedSql writes marker comments that withWhereLine and withOrderBy later find through
// lastLineContaining, each returning a changed copy. toggledOrderBy needs no markers: it cuts up
// one statement text and knows its own earlier ascending order by the suffix in kOrderAsc, so that
// suffix must be written and searched in the same form.
const QString kOrderAsc = QStringLiteral(" ASC /* ORDER ASC */");
const QString kOrderDesc = QStringLiteral(" DESC /* ORDER DESC */");

// Wildcards around the value, by operator item; comparisons take the value as it is.
struct OperatorRule {
    const char16_t *item;
    const char16_t *comparison;
    bool leadingWildcard;
    bool trailingWildcard;
};

// The order here is the order of the operator list, and operatorItemsContendoFirst relies on
// "Contendo" being at index 2.
constexpr OperatorRule kRules[] = {
    {u"Iniciado", u"LIKE", false, true}, {u"Finalizado", u"LIKE", true, false},
    {u"Contendo", u"LIKE", true, true},  {u"=", u"=", false, false},
    {u"<", u"<", false, false},          {u"<=", u"<=", false, false},
    {u">", u">", false, false},          {u">=", u">=", false, false},
    {u"<>", u"<>", false, false},
};

// Part of `text` from `from` (0-based) of `count` characters; nothing when either is out of
// range, as the positions come from searches that may cross each other.
QString part(const QString &text, qsizetype from, qsizetype count) {
    // A negative count arises when the end lies before the start, for example an "order by" found
    // ahead of the "where".
    if (from < 0 || from >= text.size() || count <= 0) {
        return {};
    }
    return text.mid(from, count);
}

} // namespace

QStringList operatorItems() {
    QStringList items;
    for (const OperatorRule &rule : kRules) {
        items << QString::fromUtf16(rule.item);
    }
    return items;
}

QStringList operatorItemsContendoFirst() {
    QStringList items = operatorItems();
    // Gives Contendo, Iniciado, Finalizado, then the comparisons in table order.
    items.move(2, 0);
    return items;
}

QString trimBlanks(const QString &text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= 0x20) {
        ++begin;
    }
    while (end > begin && text.at(end - 1).unicode() <= 0x20) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString upperAscii(const QString &text) {
    QString out = text;
    for (QChar &c : out) {
        if (c >= u'a' && c <= u'z') {
            // The two cases lie 32 codes apart: "b" is 98 and becomes 66, "B".
            c = QChar(c.unicode() - (u'a' - u'A'));
        }
    }
    return out;
}

QString lowerAscii(const QString &text) {
    QString out = text;
    for (QChar &c : out) {
        if (c >= u'A' && c <= u'Z') {
            c = QChar(c.unicode() + (u'a' - u'A'));
        }
    }
    return out;
}

QString quoteIdentifier(const QString &name) {
    QString inner = name;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

// The value is trimmed before the wildcards go on, so they touch the text itself: "Contendo" with
// " abc " gives "LIKE :ValorPesquisa" and "%abc%". A blank value under "Iniciado" leaves just "%".
Predicate predicate(const QString &operatorItem, const QString &value) {
    const QString trimmed = trimBlanks(value);
    for (const OperatorRule &rule : kRules) {
        if (operatorItem == QString::fromUtf16(rule.item)) {
            QString bound = trimmed;
            if (rule.leadingWildcard) {
                bound.prepend(u'%');
            }
            if (rule.trailingWildcard) {
                bound.append(u'%');
            }
            return {QString::fromUtf16(rule.comparison) + QStringLiteral(" :") +
                        kSearchParam.toString(),
                    bound};
        }
    }
    throw std::invalid_argument("Operador de pesquisa desconhecido: " + operatorItem.toStdString());
}

// The text and the column are folded the same way, so that the comparison ignores case. Column
// Nome, "Iniciado", "ana" and Upper give WHERE Upper("Nome") LIKE :ValorPesquisa with "ANA%" to
// bind. Exact leaves both sides as they are.
SearchClause searchClause(const QString &column, const QString &operatorItem, const QString &text,
                          CaseMode mode) {
    QString value;
    QString expression;
    switch (mode) {
    case CaseMode::Upper:
        value = upperAscii(text);
        expression = QStringLiteral("Upper(") + quoteIdentifier(column) + u')';
        break;
    case CaseMode::Lower:
        value = lowerAscii(text);
        expression = QStringLiteral("Lower(") + quoteIdentifier(column) + u')';
        break;
    case CaseMode::Exact:
        value = text;
        expression = quoteIdentifier(column);
        break;
    }
    const Predicate p = predicate(operatorItem, value);
    return {QStringLiteral("WHERE ") + expression + u' ' + p.comparison, p.parameter};
}

// The markers land at indexes 3 and 4, as the caller's statement counts as one entry however many
// lines it has. A blank order field leaves five entries, otherwise the ORDER BY is the sixth.
QStringList wrappedSql(const QString &callerSql, const QString &orderField) {
    QStringList lines{QStringLiteral("SELECT * FROM ("), callerSql, QStringLiteral(")"),
                      kWhereMarker.toString(), kOrderByMarker.toString()};
    const QString order = orderField.trimmed();
    if (!order.isEmpty()) {
        lines << QStringLiteral("ORDER BY ") + quoteIdentifier(order);
    }
    return lines;
}

// Searching from the end finds the dialog's own marker even if the caller's statement, which
// stands before it, contains the same text.
int lastLineContaining(const QStringList &lines, QStringView marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

QStringList withWhereLine(const QStringList &lines, const QString &whereLine) {
    QStringList out = lines;
    int where = lastLineContaining(out, kWhereMarker);
    const int orderBy = lastLineContaining(out, kOrderByMarker);
    if (where < 0) {
        // Lost marker: put it back before the order marker, or at the end.
        where = orderBy >= 0 ? orderBy : static_cast<int>(out.size());
    } else {
        // Removes the marker with whatever follows it, up to the order marker or the end; both
        // lines are then inserted anew. With markers at 3 and 4 the first search moves the order
        // marker to 5. A second one removes entries 3 and 4 and puts two back, so repeated
        // searches do not lengthen the list.
        const int end = orderBy > where ? orderBy : static_cast<int>(out.size());
        out.remove(where, end - where);
    }
    out.insert(where, kWhereMarker.toString());
    out.insert(where + 1, whereLine);
    return out;
}

QStringList withOrderBy(const QStringList &lines, const QString &fieldName) {
    QStringList out = lines;
    const int orderBy = lastLineContaining(out, kOrderByMarker);
    // Cuts the marker and all below it; when there is no marker, the new order is simply appended.
    if (orderBy >= 0) {
        out.resize(orderBy);
    }
    out << kOrderByMarker.toString() << QStringLiteral("ORDER BY ") + quoteIdentifier(fieldName);
    return out;
}

QString toggledOrderBy(const QString &sqlText, const QString &fieldName) {
    const QString &s = sqlText;
    // Used only to find the keywords in any case; the pieces are cut from the original text, which
    // keeps its case.
    const QString lower = s.toLower();
    // 0-based positions; -1 when absent. "where" and its following blank take 6 characters,
    // "order by" and its blank 9; the text ends with one line break of two characters.
    const qsizetype w = lower.indexOf(u"where");
    const qsizetype o = lower.indexOf(u"order by");
    QString head = s;
    QString filter;
    QString order;
    if (w >= 0 && o < 0) {
        filter = part(s, w + 6, s.size() - (w + 6) - 2);
        head = s.left(w);
    } else if (w < 0 && o >= 0) {
        order = part(s, o + 9, s.size() - (o + 9) - 2);
        head = s.left(o);
    } else if (w >= 0 && o >= 0) {
        // For "x where a order by b" and its line break, w is 2, o is 10 and the size is 22: the
        // filter is 2 characters from 8, "a ", the order 1 character from 19, "b", and the head "x
        // ".
        filter = part(s, w + 6, o - (w + 6));
        order = part(s, o + 9, s.size() - (o + 9) - 2);
        head = s.left(w);
    }

    QString result = head;
    if (!filter.isEmpty()) {
        result += QStringLiteral(" where ") + trimBlanks(filter);
    }
    const QString column = quoteIdentifier(fieldName);
    // Descending is chosen only if the text holds this column's ascending order exactly as written
    // below, so a click on another column starts ascending again.
    const QString direction =
        s.contains(QStringLiteral(" order by ") + column + kOrderAsc) ? kOrderDesc : kOrderAsc;
    if (order != column) {
        result += QStringLiteral(" order by ") + column + direction;
    }
    return result;
}

} // namespace zlookup
