// Writing expressions: literals, binds, names, operators, CASE, builtins and routines, with
// the implicit conversions type inference asked for.
#include "platform/core/DayNumber.h"
#include "platform/db/oracle/lexer/Text.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Builtins.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

#include <algorithm>
#include <cstdlib>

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
    emit(runtimeName(f));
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
            emit(std::string(runtimeName(RuntimeFunction::Raise)) +
                 "('ORA-01722: invalid number: a number is compared with text here; bind the "
                 "value as text')");
        } else {
            emit(std::string(runtimeName(RuntimeFunction::NumToText)) + "(" + x + ")");
        }
    } else {
        const RuntimeFunction f =
            to == OraType::Number ? RuntimeFunction::TextToNum : RuntimeFunction::TextToDate;
        emit("(CASE WHEN typeof(" + x + ") = 'text' THEN " + std::string(runtimeName(f)) + "(" + x +
             ")");
    }
    emit(" ELSE " + x + " END)");
}

void SqlWriter::condition(const Expr &e) {
    raw(e);
}

void SqlWriter::function(RuntimeFunction f, std::initializer_list<const Expr *> args) {
    emit(runtimeName(f));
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

void SqlWriter::raw(const Expr &e) {
    switch (e.kind) {
    case ExprKind::Null:
        emit("NULL");
        return;
    case ExprKind::Number:
        emit(e.text);
        return;
    case ExprKind::String:
        emit(quoteText(e.text));
        return;
    case ExprKind::DateLiteral: {
        const int y = std::atoi(e.text.substr(0, 4).c_str());
        const int m = std::atoi(e.text.substr(5, 2).c_str());
        const int d = std::atoi(e.text.substr(8, 2).c_str());
        emit(std::to_string(zelta::dayNumber(y, m, d)));
        return;
    }
    case ExprKind::Bind:
        if (std::find(parameters_.begin(), parameters_.end(), e.text) == parameters_.end()) {
            parameters_.push_back(e.text);
        }
        // Oracle binds an empty text as NULL.
        emit("NULLIF(:" + e.text + ",'')");
        return;
    case ExprKind::Sysdate:
        emit(std::string(runtimeName(RuntimeFunction::Sysdate)) + "()");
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
        emit(runtimeName(RuntimeFunction::Like));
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
    case ExprKind::ScalarQuery: {
        // SQLite would take the first of several rows; Oracle refuses them.
        static const std::vector<std::string> kValue = {"V"};
        emit("(SELECT CASE WHEN count(*) > 1 THEN " +
             std::string(runtimeName(RuntimeFunction::Raise)) +
             "('ORA-01427: single-row subquery returns more than one row') ELSE max(\"V\") END "
             "FROM (");
        query(*e.query, &kValue);
        emit(" LIMIT 2))");
        return;
    }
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
    case Binding::Column:
        emit(quoteName(e.source->sqlAlias));
        emit(".");
        emit(quoteName(e.source->columns[static_cast<std::size_t>(e.column)].name));
        return;
    case Binding::Rowid:
        emit("CAST(" + quoteName(e.source->sqlAlias) + ".rowid AS TEXT)");
        return;
    case Binding::Routine:
        emit(quoteName(e.routine->name) + "()");
        return;
    case Binding::Sequence:
        if (e.nextval) {
            if (!nextvalAllowed_) {
                throw TranslationError(e.span, "NEXTVAL is supported on the embedded database "
                                               "in INSERT ... VALUES and SELECT ... FROM DUAL");
            }
            nextvals_.insert(e.sequence->sqlName);
        }
        emit("coalesce((SELECT \"LAST_VALUE\" FROM " + quoteName(kSequenceTable) +
             " WHERE \"NAME\" = " + quoteText(e.sequence->sqlName) + "), " +
             std::string(runtimeName(RuntimeFunction::Raise)) +
             "('ORA-02289: sequence does not exist'))");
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
        emit("(");
        condition(a);
        emit(e.op == Op::And ? " AND " : " OR ");
        condition(b);
        emit(")");
        return;
    case Op::Div:
        function(RuntimeFunction::Div, {&a, &b});
        return;
    case Op::Concat:
        function(RuntimeFunction::Concat, {&a, &b});
        return;
    case Op::Add:
    case Op::Sub:
    case Op::Mul:
        emit("(");
        value(a);
        emit(e.op == Op::Add ? " + " : e.op == Op::Sub ? " - " : " * ");
        value(b);
        emit(")");
        return;
    default:
        emit("(");
        value(a);
        emit(comparisonSql(e.op));
        value(b);
        emit(")");
        return;
    }
}

void SqlWriter::call(const Expr &e) {
    if (e.binding == Binding::Builtin) {
        builtin(e);
        return;
    }
    emit(quoteName(e.routine->name));
    emit("(");
    arguments(e.args);
    emit(")");
}

} // namespace zdb::oracle
