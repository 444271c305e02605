// The parser's bound on nesting. Parentheses, calls, NOT, signs, CASE, subqueries and blocks
// each open a level of recursion; a chain of operators adds its own height. Both are counted
// together, so no statement gives the later, recursive stages a tree deeper than the limit,
// and a statement that would is refused with the depth and the place where it was exceeded.
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

namespace zdb::oracle {

Parser::Level::Level(Parser &parser, int weight)
    : parser_(parser)
    , weight_(weight) {
    if (parser_.depth_ + weight_ > kMaxNesting) {
        parser_.tooDeep(parser_.peek().span);
    }
    parser_.depth_ += weight_;
    parser_.peak_ = std::max(parser_.peak_, parser_.depth_);
}

Parser::Level::~Level() {
    parser_.depth_ -= weight_;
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
    // The writer puts a run of arithmetic (or of ||) into one call and a balanced run into
    // balanced parentheses, so a run counts one level, however long: the chain's height is
    // its operands' and one more for each change between arithmetic and ||.
    int below = 0;
    for (const ExprPtr &o : operands) {
        below = std::max(below, o->height);
    }
    int runs = 1;
    for (std::size_t i = 1; i < ops.size(); ++i) {
        runs += (ops[i] == Op::Concat) != (ops[i - 1] == Op::Concat) ? 1 : 0;
    }
    const int height = below + runs;
    if (depth_ + height > kMaxNesting) {
        tooDeep(operands.front()->span);
    }
    peak_ = std::max(peak_, depth_ + height);
    const bool oneOp = std::all_of(ops.begin(), ops.end(), [&](Op o) { return o == ops[0]; });
    if (associative && oneOp && operands.size() > kBalancedFrom) {
        // Pairwise, level by level: the tree's depth grows with the logarithm of the length.
        while (operands.size() > 1) {
            std::vector<ExprPtr> next;
            next.reserve((operands.size() + 1) / 2);
            for (std::size_t i = 0; i + 1 < operands.size(); i += 2) {
                next.push_back(joined(ops[0], std::move(operands[i]), std::move(operands[i + 1])));
                next.back()->height = height;
            }
            if (operands.size() % 2 == 1) {
                next.push_back(std::move(operands.back()));
            }
            operands = std::move(next);
        }
        return std::move(operands.front());
    }
    // Left-deep, as Oracle reads it; the later stages walk it down its left spine.
    if (operands.size() > kMaxChain) {
        throw TranslationError(operands[kMaxChain]->span,
                               "A chain of more than " + std::to_string(kMaxChain) +
                                   " operands of - and / (or of mixed operators) is not "
                                   "supported on the embedded database");
    }
    ExprPtr left = std::move(operands.front());
    for (std::size_t i = 0; i < ops.size(); ++i) {
        left = joined(ops[i], std::move(left), std::move(operands[i + 1]));
        left->height = height;
    }
    return left;
}

} // namespace zdb::oracle
