// NULL handling and conditionals: NVL, NVL2, DECODE, COALESCE, NULLIF. NVL converts its second
// argument to the first's type; DECODE compares in its first search's type and returns its
// first result's, and a NULL search matches a NULL subject, which no SQL comparison does.
#include "platform/db/oracle/builtins/BuiltinDef.h"
#include "platform/db/oracle/builtins/BuiltinTyping.h"
#include "platform/db/oracle/builtins/BuiltinWriter.h"

#include <array>

namespace zdb::oracle {
namespace {

// Conditionals become coalesce, nullif or CASE expressions, after a type function has chosen the
// result type and brought the other values to it. NVL and COALESCE differ in typing but share one
// writer. decodeType and decodeWrite each split the arguments on their own and must agree:
// searches at odd indexes, results at even ones from 2, and a default in last place when the
// argument count is even. The literal and simple tests only steer the form decodeWrite chooses.
bool isLiteral(const Expr &e) {
    return e.kind == ExprKind::Number || e.kind == ExprKind::String ||
           e.kind == ExprKind::DateLiteral;
}

// Cheap to write and evaluate more than once.
bool isSimple(const Expr &e) {
    return isLiteral(e) || e.kind == ExprKind::Null || e.kind == ExprKind::Bind ||
           (e.kind == ExprKind::Name && e.binding == Binding::Column);
}

OraType nvlType(BuiltinTyping &t, Expr &e) {
    const OraType ta = t.value(*e.args[0]);
    // With an untyped first argument the second one's type becomes the result and nothing is
    // converted: NVL of a bind and 5 is a number, and the bind is left alone.
    const OraType r = ta != OraType::Unknown ? ta : t.value(*e.args[1]);
    if (ta != OraType::Unknown) {
        t.convert(*e.args[1], r);
    }
    return r;
}

void coalesceWrite(BuiltinWriter &w, const Expr &e) {
    // SQLite's coalesce needs at least two arguments, so COALESCE of one value is written as that
    // value.
    if (e.args.size() == 1) {
        w.value(*e.args[0]);
    } else {
        w.call("coalesce", e);
    }
}

OraType nvl2Type(BuiltinTyping &t, Expr &e) {
    // The first argument is only tested for NULL, so its type plays no part in the result.
    t.value(*e.args[0]);
    const OraType tb = t.value(*e.args[1]);
    const OraType r = tb != OraType::Unknown ? tb : t.value(*e.args[2]);
    if (tb != OraType::Unknown) {
        t.convert(*e.args[2], r);
    }
    return r;
}

void nvl2Write(BuiltinWriter &w, const Expr &e) {
    w.emit("(CASE WHEN ");
    w.value(*e.args[0]);
    w.emit(" IS NOT NULL THEN ");
    w.value(*e.args[1]);
    w.emit(" ELSE ");
    w.value(*e.args[2]);
    w.emit(" END)");
}

// DECODE(expr, search, result [, search, result]... [, default])
OraType decodeType(BuiltinTyping &t, Expr &e) {
    Expr &subject = *e.args[0];
    const OraType te = t.value(subject);
    const std::size_t n = e.args.size();
    // DECODE(x, 1, 'a', 2, 'b', 'z') has n = 6: five arguments follow the subject, an odd count,
    // so the last is the default, pairsEnd is 5 and the searches are at 1 and 3.
    const bool hasDefault = (n - 1) % 2 == 1;
    const std::size_t pairsEnd = hasDefault ? n - 1 : n;
    // Compared in the type of the first search (its own if that is NULL).
    OraType searchType = t.value(*e.args[1]);
    if (searchType == OraType::Unknown) {
        searchType = te;
    }
    // The search at index 1 was typed above, so this starts at 3. The searches are typed before
    // targets are set on them.
    for (std::size_t s = 3; s < pairsEnd; s += 2) {
        t.value(*e.args[s]);
    }
    t.setTarget(subject, searchType);
    for (std::size_t s = 1; s < pairsEnd; s += 2) {
        t.setTarget(*e.args[s], searchType);
    }
    // Returns the first result's type; a NULL first result makes it text.
    Expr &first = *e.args[2];
    OraType resultType = t.value(first);
    // This holds even when later results are numbers: in DECODE(x, 1, NULL, 2, 5) the 5 is
    // returned as text.
    if (first.kind == ExprKind::Null) {
        resultType = OraType::Text;
    }
    // Running to n instead of pairsEnd cannot reach the default: it exists only when n is even,
    // and then sits at the odd index n - 1.
    for (std::size_t r = 2; r < n; r += 2) {
        if (r != 2) {
            t.value(*e.args[r]);
        }
        t.setTarget(*e.args[r], resultType);
    }
    if (hasDefault) {
        t.convert(*e.args.back(), resultType);
    }
    return resultType;
}

void decodeWrite(BuiltinWriter &w, const Expr &e) {
    const Expr &subject = *e.args[0];
    const std::size_t n = e.args.size();
    const bool hasDefault = (n - 1) % 2 == 1;
    const std::size_t pairsEnd = hasDefault ? n - 1 : n;
    bool literalSearches = true;
    for (std::size_t s = 1; s < pairsEnd; s += 2) {
        literalSearches = literalSearches && isLiteral(*e.args[s]);
    }
    // A subject such as a function call is then written once, in front of the WHENs. The other
    // form repeats the subject's text in each WHEN, which suits a column or bind; a search that is
    // not a literal forces it for any subject.
    if (literalSearches && !isSimple(subject)) {
        // Non-NULL constants only: one evaluation of the subject.
        w.emit("CASE ");
        w.value(subject);
        for (std::size_t s = 1; s < pairsEnd; s += 2) {
            w.emit(" WHEN ");
            w.value(*e.args[s]);
            w.emit(" THEN ");
            w.value(*e.args[s + 1]);
        }
    } else {
        const std::string x = w.text(subject, true);
        w.emit("CASE");
        for (std::size_t s = 1; s < pairsEnd; s += 2) {
            w.emit(" WHEN " + x);
            if (e.args[s]->kind == ExprKind::Null) {
                w.emit(" IS NULL");
            } else {
                // Only a literal NULL is known while translating. Another search may turn out NULL
                // when the statement runs, so its comparison is left to the writer's sameAs.
                w.emit(w.sameAs());
                w.value(*e.args[s]);
            }
            w.emit(" THEN ");
            w.value(*e.args[s + 1]);
        }
    }
    // Without a default the CASE has no ELSE and yields NULL when no search matches.
    if (hasDefault) {
        w.emit(" ELSE ");
        w.value(*e.args.back());
    }
    w.emit(" END");
}

OraType commonType(BuiltinTyping &t, Expr &e) {
    // The pointers are borrowed; e.args keeps owning the expressions.
    std::vector<Expr *> values;
    for (ExprPtr &a : e.args) {
        values.push_back(a.get());
    }
    return t.common(std::move(values), e.span);
}

void nullifWrite(BuiltinWriter &w, const Expr &e) {
    w.call("nullif", e);
}

constexpr std::array kNull = {
    BuiltinDef{.name = "NVL", .minArgs = 2, .maxArgs = 2, .type = nvlType, .write = coalesceWrite},
    BuiltinDef{.name = "NVL2", .minArgs = 3, .maxArgs = 3, .type = nvl2Type, .write = nvl2Write},
    BuiltinDef{.name = "DECODE",
               .minArgs = 3,
               .maxArgs = kManyArgs,
               .type = decodeType,
               .write = decodeWrite},
    BuiltinDef{.name = "COALESCE",
               .minArgs = 1,
               .maxArgs = kManyArgs,
               .type = commonType,
               .write = coalesceWrite},
    BuiltinDef{
        .name = "NULLIF", .minArgs = 2, .maxArgs = 2, .type = commonType, .write = nullifWrite},
};

} // namespace

std::span<const BuiltinDef> nullBuiltins() {
    return kNull;
}

} // namespace zdb::oracle
