// Row limits: ROWNUM bounds, OFFSET and FETCH FIRST become LIMIT and OFFSET. Oracle
// numbers a block's rows as they pass its WHERE, before GROUP BY, DISTINCT and ORDER BY, so a
// bounded block that groups or sorts reads its rows from a limited subquery first.
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace zdb::oracle {
namespace {

constexpr long long kUnlimited = -1; // SQLite's LIMIT without a limit

std::string capOf(long long n) {
    return std::to_string(n);
}

// A count taken from a literal, kept within what LIMIT takes.
long long wholeCount(double v) {
    if (!(v > 0)) {
        return 0;
    }
    return v >= 9.2e18 ? std::numeric_limits<long long>::max() : static_cast<long long>(v);
}

// The count of rows ROWNUM op v lets through: ROWNUM only grows by one from 1, so a bound that
// the first row fails lets nothing through.
long long literalCap(Op op, double v) {
    switch (op) {
    case Op::Le:
        return wholeCount(std::floor(v));
    case Op::Lt:
        return v <= 0 ? 0 : wholeCount(std::ceil(v)) - 1;
    case Op::Eq:
        return v == 1 ? 1 : 0;
    case Op::Gt:
        return v < 1 ? kUnlimited : 0;
    case Op::Ge:
        return v <= 1 ? kUnlimited : 0;
    default:
        return kUnlimited;
    }
}

} // namespace

// The same for a bind, as SQL; a null bind passes no row.
std::string SqlWriter::bindCap(Op op, const std::string &v) const {
    switch (op) {
    case Op::Le:
        return larger("0", "coalesce(" + wholeNumber(v) + ", 0)");
    case Op::Lt:
        return larger("0", "coalesce(-" + wholeNumber("-(" + v + ")") + " - 1, 0)");
    case Op::Eq:
        return "(CASE WHEN " + realNumber(v) + " = 1 THEN 1 ELSE 0 END)";
    case Op::Gt:
        return "(CASE WHEN " + realNumber(v) + " < 1 THEN -1 ELSE 0 END)";
    case Op::Ge:
        return "(CASE WHEN " + realNumber(v) + " <= 1 THEN -1 ELSE 0 END)";
    default:
        return capOf(kUnlimited);
    }
}

// The smaller of two caps, -1 being none.
std::string SqlWriter::smallerCap(const std::string &a, const std::string &b) const {
    return "(CASE WHEN (" + a + ") < 0 THEN (" + b + ") WHEN (" + b + ") < 0 THEN (" + a +
           ") ELSE " + smaller("(" + a + ")", "(" + b + ")") + " END)";
}

std::string SqlWriter::rowCap(const std::vector<RownumBound> &bounds) {
    std::optional<long long> literal;
    std::string cap;
    for (const RownumBound &b : bounds) {
        if (b.value->kind == ExprKind::Number) {
            const long long n = literalCap(b.op, std::strtod(b.value->text.c_str(), nullptr));
            if (n >= 0) {
                literal = literal ? std::min(*literal, n) : n;
            }
        } else {
            const std::string c = bindCap(b.op, rowNumber(*b.value));
            cap = cap.empty() ? c : smallerCap(cap, c);
        }
    }
    if (literal) {
        cap = cap.empty() ? capOf(*literal) : smallerCap(cap, capOf(*literal));
    }
    return cap;
}

std::string SqlWriter::rowCount(const Expr &value, bool offset) {
    if (value.kind == ExprKind::Number) {
        const double v = std::strtod(value.text.c_str(), nullptr);
        return capOf(wholeCount(std::trunc(v)));
    }
    // A null offset skips every row, a null count takes none.
    return larger("0", "coalesce(" + wholeNumber(rowNumber(value)) + ", " +
                           (offset ? "9223372036854775807" : "0") + ")");
}

void SqlWriter::rowLimits(const Query &q) {
    if (!q.fetch && !q.offset) {
        return;
    }
    emit(limit(q.fetch ? rowCount(*q.fetch, false) : capOf(kUnlimited)));
    if (q.offset) {
        emit(" OFFSET ");
        emit(rowCount(*q.offset, true));
    }
}

void SqlWriter::cappedFrom(const QueryBlock &b, const std::string &cap) {
    if (b.from.size() != 1 || b.from.front().rowidUsed) {
        throw TranslationError(b.rownumBounds.front().span,
                               "ROWNUM with GROUP BY, DISTINCT, ORDER BY, FETCH or a set "
                               "operator over a join is not supported on the embedded database");
    }
    const FromItem &item = b.from.front();
    emit(" FROM (SELECT * FROM ");
    fromItem(item);
    if (b.where) {
        emit(" WHERE ");
        condition(*b.where);
    }
    emit(limit(cap) + ") AS " + quoteName(item.sqlAlias));
}

std::string SqlWriter::cappedRows(const FromItem &target, const Expr *where,
                                  const std::string &cap) {
    const std::string alias = quoteName(target.sqlAlias);
    std::string sql = " WHERE " + rowid(alias) + " IN (SELECT " + rowid(alias) + " FROM " +
                      tableName(target.table->sqlName) + " AS " + alias;
    if (where) {
        sql += " WHERE " + text(*where, false);
    }
    return sql + limit(cap) + ")";
}

} // namespace zdb::oracle
