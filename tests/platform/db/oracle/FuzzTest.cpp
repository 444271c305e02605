// A small mutation fuzz of the Oracle front end: the statements of the dialect's case files,
// cut, spliced, repeated and sprinkled with hostile tokens under a fixed seed, run through
// translation and SQLite on each file's tables. Any outcome but a clean error or a result is
// a fault: the process must not die, and an error of the translator must point inside the
// statement. The seed is fixed, so a failure here reproduces.
#include "OracleTestDatabase.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace zdb::oracle::test {
namespace {

struct Source {
    std::string setup;
    std::vector<std::string> statements;
};

// The setup and the case statements of one case file.
Source readCases(const std::string &text) {
    Source s;
    std::istringstream in(text);
    enum class Part { None, Setup, Statement, Other } part = Part::None;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with("=== setup")) {
            part = Part::Setup;
        } else if (line.starts_with("=== case ")) {
            part = Part::Statement;
            s.statements.emplace_back();
        } else if (line.starts_with("--- ")) {
            part = Part::Other;
        } else if (part == Part::Setup) {
            s.setup += line + "\n";
        } else if (part == Part::Statement) {
            s.statements.back() += line + "\n";
        }
    }
    return s;
}

// Pieces a hostile user would type: unbalanced brackets and quotes, extreme numbers, operators
// at odd places, keywords out of order, multi-byte text.
const char *const kHostile[] = {"(",
                                ")",
                                "'",
                                "\"",
                                "||",
                                "-",
                                "/",
                                "*",
                                ",",
                                ";",
                                "NOT ",
                                " OR ",
                                " AND ",
                                "NULL",
                                "SELECT ",
                                " FROM ",
                                "BEGIN ",
                                " END;",
                                "nvl(",
                                "CASE ",
                                " WHEN ",
                                " THEN ",
                                " ELSE ",
                                "9223372036854775807",
                                "-9223372036854775808",
                                "1e308",
                                "1e-130",
                                "7e-125",
                                "9.99999999999999e125",
                                "0.000000000000000000000000001",
                                "1e-37*",
                                "0",
                                ":x",
                                "q'[",
                                "DATE '",
                                "ção",
                                "\xff",
                                "/*",
                                "--",
                                "(+)",
                                ".",
                                " IN (",
                                "1/0",
                                "-1",
                                "%",
                                "_"};

std::string mutate(const std::string &statement, std::mt19937 &random) {
    std::string s = statement;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < edits; ++i) {
        const std::size_t at = s.empty() ? 0 : random() % (s.size() + 1);
        const std::size_t length = s.empty() ? 0 : random() % std::min<std::size_t>(s.size(), 24);
        switch (random() % 6) {
        case 0: // cut
            s.erase(at, length);
            break;
        case 1: // insert a hostile piece
            s.insert(at, kHostile[random() % std::size(kHostile)]);
            break;
        case 2: { // repeat a piece many times
            const std::string piece = s.substr(at, length);
            std::string many;
            const int times = 1 + static_cast<int>(random() % 300);
            for (int k = 0; k < times; ++k) {
                many += piece;
            }
            s.insert(at, many);
            break;
        }
        case 3: // truncate
            s.resize(at);
            break;
        case 4: { // swap two pieces
            const std::size_t other = s.empty() ? 0 : random() % s.size();
            if (at < s.size()) {
                std::swap(s[at], s[other]);
            }
            break;
        }
        default: // flip a byte
            if (at < s.size()) {
                s[at] = static_cast<char>(random() % 256);
            }
            break;
        }
    }
    return s;
}

TEST(OracleFrontEndFuzz, MutatedCaseStatementsGiveResultsOrCleanErrors) {
    const char *root = std::getenv("ZELTA_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    const std::filesystem::path cases =
        std::filesystem::path(root) / "tests/platform/db/oracle/cases";
    std::vector<std::filesystem::path> files;
    for (const auto &entry : std::filesystem::directory_iterator(cases)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end()); // the same order, hence the same run, everywhere
    ASSERT_FALSE(files.empty());

    std::mt19937 random(20261215);
    int runs = 0;
    int errors = 0;
    for (const auto &file : files) {
        const Source source =
            readCases(readSourceFile("tests/platform/db/oracle/cases/" + file.filename().string()));
        for (const std::string &statement : source.statements) {
            // A fresh database per statement: a mutated DROP or DELETE must not starve the
            // rest of the run of its tables.
            OracleTestDatabase db;
            try {
                db.runScript(source.setup);
            } catch (const std::exception &e) {
                FAIL() << file << ": setup failed: " << e.what();
            }
            for (int round = 0; round < 8; ++round) {
                const std::string mutated = mutate(statement, random);
                ++runs;
                try {
                    db.run(mutated);
                } catch (const TranslationError &e) {
                    ++errors;
                    // Located in the statement as written.
                    EXPECT_GE(e.line(), 1) << mutated;
                    EXPECT_GE(e.column(), 1) << mutated;
                } catch (const std::exception &) {
                    ++errors; // SQLite's or the runtime's own error: clean
                }
            }
        }
    }
    // Not every mutation may fail: the fuzz must also reach execution.
    EXPECT_GT(runs, 500);
    EXPECT_LT(errors, runs);
}

} // namespace
} // namespace zdb::oracle::test
