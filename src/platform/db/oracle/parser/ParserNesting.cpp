// The parser's bound on nesting. Parentheses, calls, NOT, signs, CASE, subqueries and blocks
// each open a level of recursion; a chain of operators adds its own height. Both are counted
// together, so no statement gives the later, recursive stages a tree deeper than the limit,
// and a statement that would is refused with the depth and the place where it was exceeded.
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {

Parser::Level::Level(Parser &parser)
    : parser_(parser) {
    if (parser_.depth_ + 1 > kMaxNesting) {
        parser_.tooDeep(parser_.peek().span);
    }
    ++parser_.depth_;
    parser_.peak_ = std::max(parser_.peak_, parser_.depth_);
}

Parser::Level::~Level() {
    --parser_.depth_;
}

void Parser::tooDeep(SourceSpan at) const {
    throw TranslationError(at, "The statement is nested too deeply: more than " +
                                   std::to_string(kMaxNesting) + " levels");
}

ExprPtr Parser::grown(ExprPtr e, int queryHeight) {
    int below = queryHeight;
    for (const ExprPtr &a : e->args) {
        if (a) {
            below = std::max(below, a->height);
        }
    }
    e->height = below + 1;
    if (depth_ + e->height > kMaxNesting) {
        tooDeep(e->span);
    }
    peak_ = std::max(peak_, depth_ + e->height);
    return e;
}

namespace {

ExprPtr joined(Op op, ExprPtr left, ExprPtr right) {
    auto e = std::make_unique<Expr>(ExprKind::Binary, SourceSpan::cover(left->span, right->span));
    e->op = op;
    e->args.push_back(std::move(left));
    e->args.push_back(std::move(right));
    return e;
}

} // namespace

ExprPtr Parser::chain(std::vector<ExprPtr> operands, const std::vector<Op> &ops, bool associative) {
    const bool oneOp = std::all_of(ops.begin(), ops.end(), [&](Op o) { return o == ops[0]; });
    if (associative && oneOp && operands.size() > kBalancedFrom) {
        // Pairwise, level by level: the height grows with the logarithm of the length.
        while (operands.size() > 1) {
            std::vector<ExprPtr> next;
            next.reserve((operands.size() + 1) / 2);
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2) {
                next.push_back(
                    grown(joined(ops[0], std::move(operands[i]), std::move(operands[i + 1]))));
            }
            if (operands.size() % 2 == 1) {
                next.push_back(std::move(operands.back()));
            }
            operands = std::move(next);
        }
        return std::move(operands.front());
    }
    ExprPtr left = std::move(operands.front());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        left = grown(joined(ops[i], std::move(left), std::move(operands[i + 1])));
    }
    return left;
}

} // namespace zdb::oracle
