// Writing expressions: literals, binds, names, operators, CASE, builtins and routines, with
// the implicit conversions type inference asked for.
#include "platform/core/DayNumber.h"
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace zdb::oracle {
namespace {

// ' 12 ', '-7': text whose number does not depend on the session's decimal separator.
bool plainInteger(const std::string &t, long long &value) {
    const std::size_t first = t.find_first_not_of(' ');
    const std::size_t last = t.find_last_not_of(' ');
    if (first == std::string::npos) {
        return false;
    }
    const std::string s = t.substr(first, last - first + 1);
    std::size_t digits = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (s.size() == digits || s.size() - digits > 15 ||
        s.find_first_not_of("0123456789", digits) != std::string::npos) {
        return false;
    }
    value = std::strtoll(s.c_str(), nullptr, 10);
    return true;
}

// A number literal whose text form is its own digits (12, not 012, 1.50 or 1e3).
bool canonicalInteger(const std::string &t) {
    return !t.empty() && t.size() <= 15 && t.find_first_not_of("0123456789") == std::string::npos &&
           (t.size() == 1 || t[0] != '0');
}

const char *comparisonSql(Op op) {
    switch (op) {
    case Op::Eq:
        return " = ";
    case Op::Ne:
        return " <> ";
    case Op::Lt:
        return " < ";
    case Op::Le:
        return " <= ";
    case Op::Gt:
        return " > ";
    case Op::Ge:
        return " >= ";
    default:
        return " ? ";
    }
}

// The CHAR(n) column a value reads, or null.
const ColumnDef *charColumn(const Expr &e) {
    if (e.kind != ExprKind::Name || e.binding != Binding::Column || !e.source || !e.source->table ||
        e.source->kind != FromItem::Kind::Table || e.column < 0 ||
        static_cast<std::size_t>(e.column) >= e.source->table->columns.size()) {
        return nullptr;
    }
    const ColumnDef &c = e.source->table->columns[static_cast<std::size_t>(e.column)];
    return isBlankPadded(c) ? &c : nullptr;
}

} // namespace

std::string SqlWriter::text(const Expr &e, bool converted) {
    std::string saved;
    saved.swap(out_);
    converted ? value(e) : raw(e);
    saved.swap(out_);
    return saved;
}

void SqlWriter::value(const Expr &e) {
    const OraType from = e.type;
    const OraType to = e.target;
    if (to == OraType::Unknown || to == from || e.kind == ExprKind::Null) {
        raw(e);
        return;
    }
    if (from == OraType::Unknown) {
        runtimeConversion(e, to);
        return;
    }
    long long integer = 0;
    if (from == OraType::Text && to == OraType::Number && e.kind == ExprKind::String &&
        plainInteger(e.text, integer)) {
        emit(std::to_string(integer));
        return;
    }
    if (from == OraType::Number && to == OraType::Text && e.kind == ExprKind::Number &&
        canonicalInteger(e.text)) {
        emit(quoteText(e.text));
        return;
    }
    RuntimeFunction f = RuntimeFunction::TextToNum;
    if (from == OraType::Number) {
        f = RuntimeFunction::NumToText;
    } else if (from == OraType::Date) {
        f = RuntimeFunction::DateToText;
    } else if (to == OraType::Date) {
        f = RuntimeFunction::TextToDate;
    }
    emit(runtime(f));
    emit("(");
    raw(e);
    emit(")");
}

void SqlWriter::runtimeConversion(const Expr &e, OraType to) {
    // The type of a bind is known only when it runs: convert text, keep what is typed.
    const std::string x = text(e, false);
    if (to == OraType::Text) {
        emit("(CASE WHEN typeof(" + x + ") IN ('integer','real') THEN ");
        if (e.comparedAsText) {
            emit(raised("ORA-01722: invalid number: a number is compared with text here; bind the "
                        "value as text",
                        OraType::Text));
        } else {
            emit(std::string(runtime(RuntimeFunction::NumToText)) + "(" + x + ")");
        }
    } else {
        const RuntimeFunction f =
            to == OraType::Number ? RuntimeFunction::TextToNum : RuntimeFunction::TextToDate;
        emit("(CASE WHEN typeof(" + x + ") = 'text' THEN " + std::string(runtime(f)) + "(" + x +
             ")");
    }
    emit(" ELSE " + x + " END)");
}

void SqlWriter::condition(const Expr &e) {
    raw(e);
}

void SqlWriter::function(RuntimeFunction f, std::initializer_list<const Expr *> args) {
    emit(runtime(f));
    emit("(");
    bool first = true;
    for (const Expr *a : args) {
        if (!first) {
            emit(", ");
        }
        first = false;
        value(*a);
    }
    emit(")");
}

void SqlWriter::arguments(const std::vector<ExprPtr> &args, std::size_t from) {
    for (std::size_t i = from; i < args.size(); ++i) {
        if (i > from) {
            emit(", ");
        }
        value(*args[i]);
    }
}

namespace {

// A literal the engine cannot keep exactly is refused rather than rounded: more than 15
// significant digits, or a whole number of more than 18; beyond Oracle's range, ORA-01426.
void checkNumberLiteral(const Expr &e) {
    const std::string &t = e.text;
    const std::size_t exp = t.find_first_of("eE");
    const std::string mantissa = t.substr(0, exp);
    const bool whole = exp == std::string::npos && mantissa.find('.') == std::string::npos;
    std::string digits;
    for (const char c : mantissa) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return; // zero
    }
    const std::size_t significant = digits.find_last_not_of('0') - first + 1;
    if (whole ? digits.size() - first > 18 && significant > 15 : significant > 15) {
        throw TranslationError(e.span, "the number " + t +
                                           " has more significant digits than the embedded "
                                           "database keeps exactly (15; 18 for whole numbers)");
    }
    if (std::fabs(std::strtod(t.c_str(), nullptr)) >= 1e126) {
        throw TranslationError(e.span, "ORA-01426: numeric overflow");
    }
}

} // namespace

void SqlWriter::numberLiteral(const Expr &e) {
    checkNumberLiteral(e);
    emit(e.text);
}

void SqlWriter::dateLiteral(const Expr &e) {
    const int y = std::atoi(e.text.substr(0, 4).c_str());
    const int m = std::atoi(e.text.substr(5, 2).c_str());
    const int d = std::atoi(e.text.substr(8, 2).c_str());
    emit(std::to_string(zelta::dayNumber(y, m, d)));
}

void SqlWriter::bind(const Expr &e) {
    // Oracle binds an empty text as NULL.
    emit("NULLIF(:" + e.text + ",'')");
}

void SqlWriter::scalarQuery(const Expr &e) {
    // SQLite would take the first of several rows; Oracle refuses them.
    static const std::vector<std::string> kValue = {"V"};
    emit("(SELECT CASE WHEN count(*) > 1 THEN " +
         raised("ORA-01427: single-row subquery returns more than one row", OraType::Unknown) +
         " ELSE max(\"V\") END FROM (");
    query(*e.query, &kValue);
    emit(" LIMIT 2))");
}

std::string SqlWriter::tableName(const std::string &sqlName) const {
    return quoteName(sqlName);
}

std::string SqlWriter::columnName(const std::string &name) const {
    return quoteName(name);
}

std::string SqlWriter::routineName(const std::string &qualified) const {
    return quoteName(qualified);
}

std::string SqlWriter::raised(const std::string &message, OraType) const {
    return std::string(runtime(RuntimeFunction::Raise)) + "(" + quoteText(message) + ")";
}

std::string SqlWriter::currval(const std::string &sequence) const {
    return std::string(runtime(RuntimeFunction::CurrVal)) + "(" + quoteText(sequence) + ")";
}

void SqlWriter::raw(const Expr &e) {
    switch (e.kind) {
    case ExprKind::Null:
        emit("NULL");
        return;
    case ExprKind::Number:
        numberLiteral(e);
        return;
    case ExprKind::String:
        emit(quoteText(e.text));
        return;
    case ExprKind::DateLiteral:
        dateLiteral(e);
        return;
    case ExprKind::Bind:
        if (std::find(parameters_.begin(), parameters_.end(), e.text) == parameters_.end()) {
            parameters_.push_back(e.text);
        }
        bind(e);
        return;
    case ExprKind::Sysdate:
        emit(std::string(runtime(RuntimeFunction::Sysdate)) + "()");
        return;
    case ExprKind::Level:
    case ExprKind::Prior:
    case ExprKind::ConnectByRoot:
    case ExprKind::SysConnectByPath:
        hierarchyTerm(e);
        return;
    case ExprKind::Rownum:
        if (!rownumAllowed_) {
            throw TranslationError(e.span, "ROWNUM in this place is not supported on the "
                                           "embedded database");
        }
        // The window is numbered before the block's ORDER BY, as Oracle numbers its rows.
        emit("row_number() OVER ()");
        return;
    case ExprKind::Name:
        name(e);
        return;
    case ExprKind::Unary:
        if (e.op == Op::Not) {
            emit("(NOT ");
            condition(*e.args[0]);
            emit(")");
        } else if (e.op == Op::Neg) {
            emit("(-");
            value(*e.args[0]);
            emit(")");
        } else {
            value(*e.args[0]);
        }
        return;
    case ExprKind::Binary:
        binary(e);
        return;
    case ExprKind::Like:
        emit(e.negated ? "(NOT " : "(");
        emit(runtime(RuntimeFunction::Like));
        emit("(");
        arguments(e.args);
        emit("))");
        return;
    case ExprKind::IsNull:
        emit("(");
        value(*e.args[0]);
        emit(e.negated ? " IS NOT NULL)" : " IS NULL)");
        return;
    case ExprKind::Between:
        emit("(");
        value(*e.args[0]);
        emit(e.negated ? " NOT BETWEEN " : " BETWEEN ");
        value(*e.args[1]);
        emit(" AND ");
        value(*e.args[2]);
        emit(")");
        return;
    case ExprKind::InList:
        emit("(");
        value(*e.args[0]);
        emit(e.negated ? " NOT IN (" : " IN (");
        arguments(e.args, 1);
        emit("))");
        return;
    case ExprKind::InQuery:
        emit("(");
        value(*e.args[0]);
        emit(e.negated ? " NOT IN (" : " IN (");
        query(*e.query);
        emit("))");
        return;
    case ExprKind::Exists:
        emit("EXISTS (");
        query(*e.query);
        emit(")");
        return;
    case ExprKind::ScalarQuery:
        scalarQuery(e);
        return;
    case ExprKind::Call:
        call(e);
        return;
    case ExprKind::Case: {
        emit("CASE");
        if (e.hasOperand) {
            emit(" ");
            value(*e.args[0]);
        }
        const std::size_t end = e.hasElse ? e.args.size() - 1 : e.args.size();
        for (std::size_t i = e.hasOperand ? 1 : 0; i < end; i += 2) {
            emit(" WHEN ");
            e.hasOperand ? value(*e.args[i]) : condition(*e.args[i]);
            emit(" THEN ");
            value(*e.args[i + 1]);
        }
        if (e.hasElse) {
            emit(" ELSE ");
            value(*e.args.back());
        }
        emit(" END");
        return;
    }
    case ExprKind::Star:
        break;
    }
    throw TranslationError(e.span, "ORA-00936: missing expression");
}

void SqlWriter::name(const Expr &e) {
    if (e.outerJoin && !outerMarksAllowed_) {
        throw TranslationError(e.span, "ORA-30563: outer join operator (+) is not allowed here");
    }
    switch (e.binding) {
    case Binding::Column: {
        const std::string source = hierarchy_.prior && e.source == hierarchy_.item
                                       ? "\"ora$h\""
                                       : quoteName(e.source->sqlAlias);
        // A table's column by the target's rule; a subquery's by the name it was given.
        const std::string &column = e.source->columns[static_cast<std::size_t>(e.column)].name;
        if (e.source->kind != FromItem::Kind::Table) {
            emit(source + "." + quoteName(column));
        } else if (const ColumnDef *padded = charColumn(e); padded && !asStored_) {
            emit(paddedValue(source + "." + columnName(column), *padded));
        } else {
            emit(source + "." + columnName(column));
        }
        return;
    }
    case Binding::Rowid:
        emit("CAST(" + rowid(quoteName(e.source->sqlAlias)) + " AS TEXT)");
        return;
    case Binding::Routine:
        emit(routineName(e.routine->name) + "()");
        return;
    case Binding::Sequence:
        if (e.nextval) {
            if (!nextvalAllowed_) {
                throw TranslationError(e.span, "NEXTVAL is supported on the embedded database "
                                               "in INSERT ... VALUES and SELECT ... FROM DUAL");
            }
            nextvals_.insert(e.sequence->sqlName);
        }
        // The session's own value, as in Oracle: set by this statement's NEXTVAL step or an
        // earlier one; ORA-08002 before any.
        emit(currval(e.sequence->sqlName));
        return;
    default:
        throw TranslationError(e.span, "ORA-00904: invalid identifier");
    }
}

void SqlWriter::binary(const Expr &e) {
    const Expr &a = *e.args[0];
    const Expr &b = *e.args[1];
    switch (e.op) {
    case Op::And:
    case Op::Or:
        if (decidedLogic(e) || (e.op == Op::Or && equalityRun(e))) {
            return;
        }
        emit("(");
        condition(a);
        emit(e.op == Op::And ? " AND " : " OR ");
        condition(b);
        emit(")");
        return;
    case Op::Div:
        decimalArithmetic(e);
        return;
    case Op::Concat:
        chain(e);
        return;
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
        // NUMBER arithmetic is decimal; date arithmetic stays in days.
        if (isDecimalArithmetic(e)) {
            decimalArithmetic(e);
            return;
        }
        dateArithmetic(e);
        return;
    default:
        if (blankPaddedComparison(e)) {
            return;
        }
        emit("(");
        value(a);
        emit(comparisonSql(e.op));
        value(b);
        emit(")");
        return;
    }
}

void SqlWriter::dateArithmetic(const Expr &e) {
    emit("(");
    value(*e.args[0]);
    emit(e.op == Op::Add ? " + " : e.op == Op::Sub ? " - " : " * ");
    value(*e.args[1]);
    emit(")");
}

namespace {

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

} // namespace

bool SqlWriter::isDecimalArithmetic(const Expr &e) {
    if (e.kind != ExprKind::Binary) {
        return false;
    }
    if (e.op == Op::Div) {
        return true;
    }
    return (e.op == Op::Add || e.op == Op::Sub || e.op == Op::Mul) && e.type != OraType::Date &&
           e.args[0]->type != OraType::Date && e.args[1]->type != OraType::Date;
}

namespace {

char operatorChar(Op op) {
    switch (op) {
    case Op::Add:
        return '+';
    case Op::Sub:
        return '-';
    case Op::Mul:
        return '*';
    default:
        return '/';
    }
}

} // namespace

// Operators applied left to right, as one call of a runtime function that folds its operands
// in that order: SQLite's parser takes only some thirty nested calls, and a chain written
// pairwise nests one call per operator. The left spine is followed while it is arithmetic on
// NUMBERs (or, for ||, concatenation) that needs no conversion of its own; a pair stays the
// pairwise call; past the argument limit of one call the chain goes on in an outer call.
void SqlWriter::chain(const Expr &e) {
    const bool concat = e.op == Op::Concat;
    const auto continues = [&](const Expr &x) {
        return x.kind == ExprKind::Binary && (x.target == OraType::Unknown || x.target == x.type) &&
               (concat ? x.op == Op::Concat : isDecimalArithmetic(x));
    };
    std::vector<const Expr *> operands;
    std::string ops; // arithmetic: the operator before each operand but the first
    const Expr *spine = &e;
    for (;;) {
        operands.push_back(spine->args[1].get());
        ops += operatorChar(spine->op);
        const Expr &left = *spine->args[0];
        if (!continues(left)) {
            operands.push_back(&left);
            break;
        }
        spine = &left;
    }
    std::reverse(operands.begin(), operands.end());
    std::reverse(ops.begin(), ops.end());
    if (operands.size() == 2) {
        const RuntimeFunction f = concat            ? RuntimeFunction::Concat
                                  : e.op == Op::Add ? RuntimeFunction::Add
                                  : e.op == Op::Sub ? RuntimeFunction::Sub
                                  : e.op == Op::Mul ? RuntimeFunction::Mul
                                                    : RuntimeFunction::Div;
        function(f, {operands[0], operands[1]});
        return;
    }
    // SQLite takes at most 127 arguments in one call; the operator text takes one of them.
    const std::size_t room = concat ? 127 : 126;
    std::vector<std::size_t> ends; // operands of each call, innermost first, cumulative
    for (std::size_t end = room;; end += room - 1) {
        ends.push_back(std::min(end, operands.size()));
        if (end >= operands.size()) {
            break;
        }
    }
    const std::string_view name =
        concat ? runtime(RuntimeFunction::Concat) : runtime(RuntimeFunction::Arithmetic);
    for (std::size_t c = ends.size(); c-- > 0;) {
        emit(name);
        emit("(");
        if (!concat) {
            const std::size_t first = c == 0 ? 1 : ends[c - 1];
            emit("'" + ops.substr(first - 1, ends[c] - first) + "', ");
        }
    }
    for (std::size_t i = 0, c = 0; i < operands.size(); ++i) {
        if (i == ends[c]) {
            emit("), ");
            ++c;
        } else if (i > 0) {
            emit(", ");
        }
        value(*operands[i]);
    }
    emit(")");
}

namespace {

// The truth of a comparison of two number literals (1=0, 2>1); none for anything else.
std::optional<bool> constantTruth(const Expr &e) {
    if (e.kind != ExprKind::Binary || e.args[0]->kind != ExprKind::Number ||
        e.args[1]->kind != ExprKind::Number) {
        return std::nullopt;
    }
    const double a = std::strtod(e.args[0]->text.c_str(), nullptr);
    const double b = std::strtod(e.args[1]->text.c_str(), nullptr);
    switch (e.op) {
    case Op::Eq:
        return a == b;
    case Op::Ne:
        return a != b;
    case Op::Lt:
        return a < b;
    case Op::Le:
        return a <= b;
    case Op::Gt:
        return a > b;
    case Op::Ge:
        return a >= b;
    default:
        return std::nullopt;
    }
}

} // namespace

// A run of AND or OR whose value its constant terms decide (1=0 OR 1=1 OR ...) is written as
// that value. SQLite codes every constant term once per statement, at a cost that grows with
// the square of their number; a decided run costs one constant.
bool SqlWriter::decidedLogic(const Expr &e) {
    if (!logicSeen_.insert(&e).second) {
        return false; // a link of a run looked at already, from its top
    }
    std::vector<const Expr *> terms;
    std::vector<const Expr *> pending{&e};
    while (!pending.empty()) {
        const Expr *x = pending.back();
        pending.pop_back();
        if (x->kind == ExprKind::Binary && x->op == e.op) {
            logicSeen_.insert(x);
            pending.push_back(x->args[1].get());
            pending.push_back(x->args[0].get());
        } else {
            terms.push_back(x);
        }
    }
    const bool orRun = e.op == Op::Or;
    bool allConstant = true;
    for (const Expr *t : terms) {
        const std::optional<bool> truth = constantTruth(*t);
        if (!truth) {
            allConstant = false;
        } else if (*truth == orRun) { // one true term makes an OR true, one false an AND false
            emit(orRun ? "TRUE" : "FALSE");
            return true;
        }
    }
    if (!allConstant) {
        return false;
    }
    emit(orRun ? "FALSE" : "TRUE");
    return true;
}

// A long run of "column = literal" terms joined by OR is written as one IN list. SQLite codes
// the literals of an OR chain as constants, each compared with every constant before it, so
// such a run costs the square of its length; an IN list is coded in one pass. The truth value
// is the same, NULL included: one term true gives true, else a NULL term gives NULL.
bool SqlWriter::equalityRun(const Expr &e) {
    constexpr std::size_t kRunFrom = 32;
    std::vector<const Expr *> terms;
    std::vector<const Expr *> pending{&e};
    while (!pending.empty()) {
        const Expr *x = pending.back();
        pending.pop_back();
        if (x->kind == ExprKind::Binary && x->op == Op::Or) {
            pending.push_back(x->args[1].get());
            pending.push_back(x->args[0].get());
        } else {
            terms.push_back(x);
        }
    }
    if (terms.size() < kRunFrom) {
        return false;
    }
    const Expr *column = nullptr;
    for (const Expr *t : terms) {
        if (t->kind != ExprKind::Binary || t->op != Op::Eq) {
            return false;
        }
        const Expr &left = *t->args[0];
        const Expr &right = *t->args[1];
        if (left.kind != ExprKind::Name || left.binding != Binding::Column ||
            charColumn(left) != nullptr ||
            (right.kind != ExprKind::Number && right.kind != ExprKind::String)) {
            return false;
        }
        if (column != nullptr && (left.source != column->source || left.column != column->column ||
                                  left.target != column->target)) {
            return false;
        }
        column = &left;
    }
    emit("(");
    value(*column);
    emit(" IN (");
    for (std::size_t i = 0; i < terms.size(); ++i) {
        if (i > 0) {
            emit(", ");
        }
        value(*terms[i]->args[1]);
    }
    emit("))");
    return true;
}

// Oracle compares CHAR values and text literals with blank-padded semantics: trailing blanks
// do not count. A CHAR column holds its values padded, so a literal is padded to the column's
// length (its index still serves); two literals compare without their trailing blanks.
bool SqlWriter::blankPaddedComparison(const Expr &e) {
    const Expr &a = *e.args[0];
    const Expr &b = *e.args[1];
    const ColumnDef *ca = charColumn(a);
    const ColumnDef *cb = charColumn(b);
    // '' is NULL, which the ordinary path writes.
    const bool la = a.kind == ExprKind::String && !a.text.empty();
    const bool lb = b.kind == ExprKind::String && !b.text.empty();
    auto literal = [&](const Expr &x, int length) {
        std::string text = withoutTrailingBlanks(x.text);
        if (static_cast<int>(text.size()) < length) {
            text.append(static_cast<std::size_t>(length) - text.size(), ' ');
        }
        emit(quoteText(text));
    };
    if (la && lb) {
        emit("(");
        literal(a, 0);
        emit(comparisonSql(e.op));
        literal(b, 0);
        emit(")");
        return true;
    }
    const Stored stored(*this);
    if ((ca && lb) || (la && cb)) {
        emit("(");
        if (ca) {
            raw(a);
        } else {
            literal(a, cb->precision);
        }
        emit(comparisonSql(e.op));
        if (cb) {
            raw(b);
        } else {
            literal(b, ca->precision);
        }
        emit(")");
        return true;
    }
    if (ca && cb && ca->precision != cb->precision) {
        emit("(rtrim(");
        raw(a);
        emit(", ' ')" + std::string(comparisonSql(e.op)) + "rtrim(");
        raw(b);
        emit(", ' '))");
        return true;
    }
    return false;
}

void SqlWriter::call(const Expr &e) {
    if (e.over && !windowsAllowed_) {
        throw TranslationError(e.span, "ORA-30483: window functions are not allowed here");
    }
    if (e.over && e.distinct) {
        throw TranslationError(e.span, "DISTINCT in an analytic function is not supported on "
                                       "the embedded database");
    }
    if (e.binding == Binding::Builtin) {
        builtin(e);
        if (e.over) {
            window(*e.over);
        }
        return;
    }
    emit(routineName(e.routine->name));
    emit("(");
    arguments(e.args);
    emit(")");
}

void SqlWriter::window(const Window &w) {
    // Written inside a select list or ORDER BY only; what it holds is written as anywhere.
    const bool saved = windowsAllowed_;
    windowsAllowed_ = false;
    emit(" OVER (");
    for (std::size_t i = 0; i < w.partitionBy.size(); ++i) {
        emit(i > 0 ? ", " : "PARTITION BY ");
        value(*w.partitionBy[i]);
    }
    for (std::size_t i = 0; i < w.orderBy.size(); ++i) {
        const OrderItem &o = w.orderBy[i];
        emit(i > 0 ? ", " : (w.partitionBy.empty() ? "ORDER BY " : " ORDER BY "));
        value(*o.expr);
        emit(o.descending ? " DESC" : " ASC");
        emit(o.nullsFirst.value_or(o.descending) ? " NULLS FIRST" : " NULLS LAST");
    }
    emit(")");
    windowsAllowed_ = saved;
}

} // namespace zdb::oracle
