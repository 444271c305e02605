// Statements of extreme shape: long flat chains must translate and run (built without deep
// recursion, and within what SQLite accepts), deep nesting must be refused with the limit and
// the place where it was passed, and neither may exhaust the stack.
#include "OracleTestDatabase.h"
#include "platform/db/oracle/lexer/TranslationError.h"
#include "platform/db/oracle/parser/Parser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace zdb::oracle::test {
namespace {

std::string repeated(const std::string &piece, int times) {
    std::string out;
    out.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// "first sep item sep item ..." with `count` items after the first.
std::string joinedRun(const std::string &first, const std::string &sep, const std::string &item,
                      int count) {
    return first + repeated(sep + item, count);
}

struct FlatCase {
    const char *name;
    std::function<std::string()> statement;
    std::string row; // the one row expected
};

TEST(NestingTest, LongFlatChainsTranslateAndRun) {
    const FlatCase cases[] = {
        {"100,000 terms of 1 + 1",
         [] { return "select " + joinedRun("1", " + ", "1", 99999) + " from dual"; }, "100000"},
        {"50,000 OR terms",
         [] {
             return "select 'x' from dual where " + joinedRun("1 = 0", " or ", "1 = 0", 49998) +
                    " or 1 = 1";
         },
         "'x'"},
        // On a table, and on terms no index could serve: SQLite would push constant terms
        // into DUAL's subquery one by one (past its own depth limit), and plans terms on a
        // bare column one by one (giving up at some thousands). Both are clean errors.
        {"50,000 AND terms",
         [] {
             return "select 'x' from t.um where " +
                    joinedRun("x + 0 = 1", " and ", "x + 0 = 1", 49999);
         },
         "'x'"},
        {"50,000 concatenations",
         [] { return "select length(" + joinedRun("'ab'", " || ", "'ab'", 49999) + ") from dual"; },
         "100000"},
        {"a product of 40 factors",
         [] { return "select " + joinedRun("2", " * ", "1", 39) + " from dual"; }, "2"},
        {"an IN list of 5,000 values",
         [] {
             std::string list = "0";
             for (int i = 1; i < 5000; ++i) {
                 list += ", " + std::to_string(i);
             }
             return "select 'x' from dual where 4999 in (" + list + ")";
         },
         "'x'"},
        {"5,000 UNION ALL branches",
         [] {
             return "select count(*) from (" +
                    joinedRun("select 1 n from dual", " union all ", "select 1 n from dual", 4999) +
                    ")";
         },
         "5000"},
        {"20 nested nvl",
         [] {
             return "select " + repeated("nvl(", 20) + "7" + repeated(", 0)", 20) + " from dual";
         },
         "7"},
        {"90 nested parentheses",
         [] { return "select " + repeated("(", 90) + "7" + repeated(")", 90) + " from dual"; },
         "7"},
        // A chain of one operator is one level, however long; - and / keep their order.
        {"32 terms of +", [] { return "select " + joinedRun("1", " + ", "1", 31) + " from dual"; },
         "32"},
        {"34 divisions", [] { return "select " + joinedRun("64", " / ", "1", 34) + " from dual"; },
         "64"},
        {"2,000 subtractions",
         [] { return "select " + joinedRun("100000", " - ", "1", 1999) + " from dual"; }, "98001"},
        {"30 terms of (2/2)",
         [] { return "select " + joinedRun("(2/2)", " + ", "(2/2)", 29) + " from dual"; }, "30"},
        {"2,000 alternating + and -",
         [] { return "select " + joinedRun("1", " + 1 - ", "1", 999) + " from dual"; }, "1"},
        {"1,000 AND terms on DUAL",
         [] { return "select 'x' from dual where " + joinedRun("1 = 1", " and ", "1 = 1", 999); },
         "'x'"},
    };
    for (const FlatCase &c : cases) {
        SCOPED_TRACE(c.name);
        OracleTestDatabase db;
        try {
            db.runScript("CREATE TABLE T.UM (X NUMBER)\n/\nINSERT INTO T.UM VALUES (1)\n/\n");
            const Result r = db.run(c.statement());
            ASSERT_EQ(r.rows.size(), 1u);
            EXPECT_EQ(r.rows[0], c.row);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

struct DeepCase {
    const char *name;
    std::function<std::string()> statement;
    char at; // the character the error points at
};

TEST(NestingTest, DeepNestingIsRefusedWithTheLimitAndThePlace) {
    const DeepCase cases[] = {
        {"5,000 nested parentheses",
         [] { return "select " + repeated("(", 5000) + "1" + repeated(")", 5000) + " from dual"; },
         '('},
        {"20,000 nested parentheses",
         [] {
             return "select " + repeated("(", 20000) + "1" + repeated(")", 20000) + " from dual";
         },
         '('},
        {"2,000 nested nvl",
         [] {
             return "select " + repeated("nvl(", 2000) + "1" + repeated(", 0)", 2000) +
                    " from dual";
         },
         '('},
        {"100,000 NOT",
         [] { return "select 1 from dual where " + repeated("not ", 100000) + "1 = 1"; }, 'n'},
        {"100,000 signs", [] { return "select " + repeated("- ", 100000) + "1 from dual"; }, '-'},
        {"5,000 nested BEGIN",
         [] { return repeated("BEGIN ", 5000) + "NULL;" + repeated(" END;", 5000); }, 'B'},
        {"5,000 nested subqueries",
         [] {
             return repeated("select * from (", 5000) + "select 1 from dual" + repeated(")", 5000);
         },
         's'},
    };
    for (const DeepCase &c : cases) {
        SCOPED_TRACE(c.name);
        OracleTestDatabase db;
        const std::string statement = c.statement();
        try {
            db.run(statement);
            ADD_FAILURE() << "translated";
        } catch (const TranslationError &e) {
            EXPECT_NE(e.message().find("nested too deeply: more than " +
                                       std::to_string(Parser::kMaxNesting) + " levels"),
                      std::string::npos)
                << e.message();
            EXPECT_EQ(e.line(), 1);
            ASSERT_GT(e.column(), 0);
            ASSERT_LE(static_cast<std::size_t>(e.column()), statement.size());
            EXPECT_EQ(statement[static_cast<std::size_t>(e.column()) - 1], c.at);
        }
    }
}

// Each construct as deep as the parser takes it runs on SQLite, and one level more is refused
// by the parser with its limit, not by SQLite's parser: a construct's weight is what its
// translation costs SQLite's parser stack.
TEST(NestingTest, EveryConstructRunsUpToItsLimitAndIsRefusedCleanlyPastIt) {
    struct Construct {
        const char *name;
        std::function<std::string(int)> statement; // nested n deep
        int atLeast;                               // levels the parser must take
    };
    const auto around = [](const char *open, const char *inner, const char *close) {
        return [=](int n) {
            return "select " + repeated(open, n) + inner + repeated(close, n) + " from dual";
        };
    };
    const Construct constructs[] = {
        {"parentheses", around("(", "7", ")"), 90},
        {"nvl", around("nvl(", "7", ", 0)"), 22},
        {"mod", around("mod(", "7", ", 5)"), 22},
        {"substr", around("substr(", "'abc'", ", 1)"), 22},
        {"upper", around("upper(", "'abc'", ")"), 22},
        {"CASE", around("case when 1 = 1 then ", "7", " end"), 14},
        {"DECODE", around("decode(1, 1, ", "7", ", 0)"), 14},
        {"a sign", around("- ", "7", ""), 28},
        {"parenthesized sums", around("(", "7", " + 1)"), 88},
        {"NOT",
         [&](int n) { return "select count(*) from dual where " + repeated("not ", n) + "1 = 1"; },
         28},
        {"subqueries in FROM",
         [&](int n) {
             return repeated("select * from (", n) + "select 7 from dual" + repeated(")", n);
         },
         12},
        {"scalar subqueries", around("(select ", "7", " from dual)"), 5},
        {"EXISTS",
         [&](int n) {
             return "select 1 from dual where " + repeated("exists (select 1 from dual where ", n) +
                    "1 = 1" + repeated(")", n);
         },
         7},
        {"IN (SELECT ...)",
         [&](int n) {
             return "select 1 from dual where 1 in " +
                    repeated("(select 1 from dual where 1 in ", n) + "(1)" + repeated(")", n);
         },
         7},
        {"calls inside CASE inside a subquery",
         [&](int n) {
             return repeated("select * from (", n) +
                    "select case when 1 = 1 then nvl(abs(7), 0) end x from dual" + repeated(")", n);
         },
         5},
    };
    for (const Construct &c : constructs) {
        SCOPED_TRACE(c.name);
        int limit = 0;
        for (int n = 1; n < 200; ++n) {
            try {
                parseStatement(c.statement(n));
                limit = n;
            } catch (const TranslationError &e) {
                EXPECT_NE(e.message().find("nested too deeply: more than"), std::string::npos)
                    << e.message();
                break;
            }
        }
        EXPECT_GE(limit, c.atLeast);
        OracleTestDatabase db;
        try {
            const Result r = db.run(c.statement(limit));
            EXPECT_EQ(r.rows.size(), 1u);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "at its limit of " << limit << ": " << e.what();
        }
    }
}

TEST(NestingTest, AChainOfMinusAndDividePastItsLengthIsRefusedAtTheOperandThatPassesIt) {
    const std::string statement =
        "select " + joinedRun("1", " - ", "2", static_cast<int>(Parser::kMaxChain)) + " from dual";
    OracleTestDatabase db;
    try {
        db.run(statement);
        ADD_FAILURE() << "translated";
    } catch (const TranslationError &e) {
        EXPECT_NE(e.message().find("A chain of more than 2000 operands"), std::string::npos)
            << e.message();
        EXPECT_EQ(statement[static_cast<std::size_t>(e.column()) - 1], '2');
        EXPECT_EQ(static_cast<std::size_t>(e.column()), statement.size() - 10); // the last "2"
    }
}

} // namespace
} // namespace zdb::oracle::test
