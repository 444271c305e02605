// Splitting the shell's input: ';' at the end of a line, '/' lines, PL/SQL blocks that only
// '/' ends, and ';' inside literals, quoted names and comments.
#include "StatementSplitter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zsql {

namespace {

// Feeds the splitter as a shell would: one line at a time, without its line end. addLine gives a
// statement only on the line that completes it, and finish gives whatever is still open after the
// last line; the added " <at end>" lets a case tell the two apart.
std::vector<std::string> split(const std::string &input) {
    StatementSplitter splitter;
    std::vector<std::string> statements;
    std::istringstream in(input);
    std::string line;
    while (std::getline(in, line)) {
        if (auto s = splitter.addLine(line)) {
            statements.push_back(s->text);
        }
    }
    if (auto s = splitter.finish()) {
        statements.push_back(s->text + " <at end>");
    }
    return statements;
}

using List = std::vector<std::string>;

TEST(StatementSplitter, Cases) {
    struct Case {
        const char *name;
        const char *input;
        List expected;
    };
    // A plain statement loses its ';', whereas a block keeps the one after END, which is part of
    // its PL/SQL; a '/' line that terminates never enters the text. Line breaks and comments
    // inside a statement are kept as typed. Input with nothing but terminators, blanks or comments
    // gives no statement at all, not an empty one.
    const Case cases[] = {
        {"one line", "select 1 from dual;", {"select 1 from dual"}},
        {"several lines",
         "select 1\nfrom dual\n;\nselect 2 from dual;\n",
         {"select 1\nfrom dual", "select 2 from dual"}},
        {"slash line", "select 1 from dual\n  /  \n", {"select 1 from dual"}},
        {"slash inside a line", "select 4/2 from dual;", {"select 4/2 from dual"}},
        {"';' inside a literal", "select ';' from dual;", {"select ';' from dual"}},
        {"literal over lines", "select 'a;\nb;' from dual;", {"select 'a;\nb;' from dual"}},
        {"doubled quote", "select 'it''s;' from dual;", {"select 'it''s;' from dual"}},
        {"quoted name", "select 1 \"a;\" from dual;", {"select 1 \"a;\" from dual"}},
        {"line comment",
         "select 1 -- not the end;\nfrom dual;",
         {"select 1 -- not the end;\nfrom dual"}},
        {"block comment",
         "/* a;\n b; */ select 1 from dual;",
         {"/* a;\n b; */ select 1 from dual"}},
        {"comment after the end", "select 1 from dual; -- done", {"select 1 from dual"}},
        {"only the last ';' of a line ends", "select 1; select 2;", {"select 1; select 2"}},
        {"PL/SQL block",
         "begin\n  x;\n  y;\nend;\n/\nselect 1 from dual;",
         {"begin\n  x;\n  y;\nend;", "select 1 from dual"}},
        {"one-line block",
         "BEGIN  ZELTA_FIS.PKG.grava;END;\n/",
         {"BEGIN  ZELTA_FIS.PKG.grava;END;"}},
        {"DECLARE block",
         "DECLARE v NUMBER;\nBEGIN null; END;\n/",
         {"DECLARE v NUMBER;\nBEGIN null; END;"}},
        {"block after a comment", "-- header;\nbegin x; end;\n/", {"-- header;\nbegin x; end;"}},
        {"a word that starts with begin", "begin_x;", {"begin_x"}},
        {"blank lines between", "\n\nselect 1 from dual;\n\n", {"select 1 from dual"}},
        {"'/' inside a comment", "/*\n/\n*/ select 1 from dual;", {"/*\n/\n*/ select 1 from dual"}},
        {"lone terminators", "/\n;\n", {}},
        {"unterminated at the end", "select 1 from dual", {"select 1 from dual <at end>"}},
        {"unterminated block", "begin x; end;", {"begin x; end; <at end>"}},
        {"only comments", "-- nothing\n/* here */", {}},
    };
    // The case name is used only to say which input failed.
    for (const auto &c : cases) {
        EXPECT_EQ(split(c.input), c.expected) << c.name;
    }
}

TEST(StatementSplitter, FirstLineOfEachStatement) {
    StatementSplitter s;
    EXPECT_FALSE(s.addLine(""));
    EXPECT_FALSE(s.addLine("select 1"));
    const auto first = s.addLine("from dual;");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->firstLine, 2);
    const auto second = s.addLine("select 2 from dual;");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->firstLine, 4);
}

} // namespace

} // namespace zsql
