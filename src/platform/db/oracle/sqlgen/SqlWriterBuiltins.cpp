// Writing the builtin functions: the runtime's ora_* functions where Oracle's meaning
// differs from SQLite's, SQLite's own where it does not (COUNT, SUM, coalesce, max ...).
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/resolve/Builtins.h"
#include "platform/db/oracle/sqlgen/SqlWriter.h"

namespace zdb::oracle {
namespace {

// The type a value is used as: its target, or its own type.
OraType usedAs(const Expr &e) {
    return e.target != OraType::Unknown ? e.target : e.type;
}

bool isLiteral(const Expr &e) {
    return e.kind == ExprKind::Number || e.kind == ExprKind::String ||
           e.kind == ExprKind::DateLiteral;
}

// Cheap to write and evaluate more than once.
bool isSimple(const Expr &e) {
    return isLiteral(e) || e.kind == ExprKind::Null || e.kind == ExprKind::Bind ||
           (e.kind == ExprKind::Name && e.binding == Binding::Column);
}

} // namespace

void SqlWriter::decode(const Expr &e) {
    // DECODE(expr, search, result [, search, result]... [, default]); a NULL search matches
    // a NULL expr, which no SQL comparison does, hence IS.
    const Expr &subject = *e.args[0];
    const std::size_t n = e.args.size();
    const bool hasDefault = (n - 1) % 2 == 1;
    const std::size_t pairsEnd = hasDefault ? n - 1 : n;
    bool literalSearches = true;
    for (std::size_t s = 1; s < pairsEnd; s += 2) {
        literalSearches = literalSearches && isLiteral(*e.args[s]);
    }
    if (literalSearches && !isSimple(subject)) {
        // Non-NULL constants only: one evaluation of the subject.
        emit("CASE ");
        value(subject);
        for (std::size_t s = 1; s < pairsEnd; s += 2) {
            emit(" WHEN ");
            value(*e.args[s]);
            emit(" THEN ");
            value(*e.args[s + 1]);
        }
    } else {
        const std::string x = text(subject, true);
        emit("CASE");
        for (std::size_t s = 1; s < pairsEnd; s += 2) {
            emit(" WHEN " + x);
            if (e.args[s]->kind == ExprKind::Null) {
                emit(" IS NULL");
            } else {
                emit(" IS ");
                value(*e.args[s]);
            }
            emit(" THEN ");
            value(*e.args[s + 1]);
        }
    }
    if (hasDefault) {
        emit(" ELSE ");
        value(*e.args.back());
    }
    emit(" END");
}

void SqlWriter::builtin(const Expr &e) {
    const auto &args = e.args;
    auto native = [&](const char *name) {
        emit(name);
        emit("(");
        arguments(args);
        emit(")");
    };
    auto runtime = [&](RuntimeFunction f) {
        emit(runtimeName(f));
        emit("(");
        arguments(args);
        emit(")");
    };
    switch (static_cast<Builtin>(e.builtin)) {
    case Builtin::Nvl:
    case Builtin::Coalesce:
        if (args.size() == 1) {
            value(*args[0]);
        } else {
            native("coalesce");
        }
        return;
    case Builtin::Nvl2:
        emit("(CASE WHEN ");
        value(*args[0]);
        emit(" IS NOT NULL THEN ");
        value(*args[1]);
        emit(" ELSE ");
        value(*args[2]);
        emit(" END)");
        return;
    case Builtin::Decode:
        decode(e);
        return;
    case Builtin::Nullif:
        native("nullif");
        return;
    case Builtin::Upper:
        runtime(RuntimeFunction::Upper);
        return;
    case Builtin::Lower:
        runtime(RuntimeFunction::Lower);
        return;
    case Builtin::Substr:
        runtime(RuntimeFunction::Substr);
        return;
    case Builtin::Instr:
        runtime(RuntimeFunction::Instr);
        return;
    case Builtin::Length:
        runtime(RuntimeFunction::Length);
        return;
    case Builtin::Trim:
        runtime(RuntimeFunction::Trim);
        return;
    case Builtin::Ltrim:
        runtime(RuntimeFunction::Ltrim);
        return;
    case Builtin::Rtrim:
        runtime(RuntimeFunction::Rtrim);
        return;
    case Builtin::Lpad:
        runtime(RuntimeFunction::Lpad);
        return;
    case Builtin::Rpad:
        runtime(RuntimeFunction::Rpad);
        return;
    case Builtin::Replace:
        runtime(RuntimeFunction::Replace);
        return;
    case Builtin::Concat:
        runtime(RuntimeFunction::Concat);
        return;
    case Builtin::ToChar: {
        const OraType t = usedAs(*args[0]);
        if (args.size() == 1) {
            if (args[0]->type == OraType::Number) {
                function(RuntimeFunction::NumToText, {args[0].get()});
            } else if (args[0]->type == OraType::Date) {
                function(RuntimeFunction::DateToText, {args[0].get()});
            } else {
                value(*args[0]);
            }
            return;
        }
        function(t == OraType::Date ? RuntimeFunction::ToCharDate : RuntimeFunction::ToCharNum,
                 {args[0].get(), args[1].get()});
        return;
    }
    case Builtin::ToNumber:
        if (args.size() > 1) {
            throw TranslationError(e.span, "TO_NUMBER with a format model is not supported on "
                                           "the embedded database");
        }
        value(*args[0]);
        return;
    case Builtin::ToDate: {
        if (args[0]->type != OraType::Unknown) {
            runtime(RuntimeFunction::ToDate);
            return;
        }
        // A bind: text is parsed, a bound date stays as it is.
        const std::string x = text(*args[0], false);
        emit("(CASE WHEN typeof(" + x + ") = 'text' THEN " +
             std::string(runtimeName(RuntimeFunction::ToDate)) + "(" + x);
        if (args.size() > 1) {
            emit(", ");
            value(*args[1]);
        }
        emit(") ELSE " + x + " END)");
        return;
    }
    case Builtin::Trunc:
        runtime(usedAs(*args[0]) == OraType::Date ? RuntimeFunction::TruncDate
                                                  : RuntimeFunction::TruncNum);
        return;
    case Builtin::Round:
        if (usedAs(*args[0]) == OraType::Date) {
            throw TranslationError(e.span, "ROUND of a date is not supported on the embedded "
                                           "database");
        }
        runtime(RuntimeFunction::RoundNum);
        return;
    case Builtin::Mod:
        runtime(RuntimeFunction::Mod);
        return;
    case Builtin::Abs:
        native("abs");
        return;
    case Builtin::Sign:
        native("sign");
        return;
    case Builtin::Ceil:
        native("ceil");
        return;
    case Builtin::Floor:
        native("floor");
        return;
    case Builtin::Greatest:
    case Builtin::Least:
        if (args.size() == 1) {
            value(*args[0]);
        } else {
            // SQLite's max/min of several values: NULL when any is NULL, as in Oracle
            native(static_cast<Builtin>(e.builtin) == Builtin::Greatest ? "max" : "min");
        }
        return;
    case Builtin::AddMonths:
        runtime(RuntimeFunction::AddMonths);
        return;
    case Builtin::MonthsBetween:
        runtime(RuntimeFunction::MonthsBetween);
        return;
    case Builtin::LastDay:
        runtime(RuntimeFunction::LastDay);
        return;
    case Builtin::Count:
    case Builtin::Sum:
    case Builtin::Min:
    case Builtin::Max:
    case Builtin::Avg: {
        static const char *const kNames[] = {"count", "sum", "min", "max", "avg"};
        const auto which = static_cast<Builtin>(e.builtin);
        // Sums and averages of NUMBER are decimal; SQLite's own work in doubles.
        if ((which == Builtin::Sum || which == Builtin::Avg) && !e.star) {
            emit(runtimeName(which == Builtin::Sum ? RuntimeFunction::Sum : RuntimeFunction::Avg));
        } else {
            emit(kNames[e.builtin - static_cast<int>(Builtin::Count)]);
        }
        emit(e.distinct ? "(DISTINCT " : "(");
        if (e.star) {
            emit("*");
        } else {
            value(*args[0]);
        }
        emit(")");
        return;
    }
    case Builtin::RowNumber:
        native("row_number");
        return;
    case Builtin::Rank:
        native("rank");
        return;
    case Builtin::DenseRank:
        native("dense_rank");
        return;
    case Builtin::Lag:
        native("lag");
        return;
    case Builtin::Lead:
        native("lead");
        return;
    }
}

} // namespace zdb::oracle
