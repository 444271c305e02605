// Cuts the shell's input into statements the way Oracle's own shell does: a statement ends
// with ';' at the end of a line, or with a line holding only '/'; a block that begins with
// BEGIN or DECLARE is PL/SQL, whose inner ';' belong to it, and ends only at a '/' line.
// Literals, quoted names and comments may hold ';' and span lines. The terminator is not
// part of the statement.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zsql {

struct Statement {
    std::string text; // without the terminator
    int firstLine;    // 1-based line of the input where it starts
};

class StatementSplitter {
public:
    // One line of input, without its line break; the statement it completes, if any.
    std::optional<Statement> addLine(std::string_view line);
    // End of input: what is left, when it holds more than blanks and comments.
    std::optional<Statement> finish();

private:
    enum class Lexical { Code, BlockComment, Literal, QuotedName };

    std::optional<Statement> take(std::string_view lastLinePart);
    void reset();

    std::string buffer_; // lines of the statement so far, each with '\n'
    int firstLine_ = 0;  // 0 = no statement started
    int lineNumber_ = 0; // lines read
    Lexical state_ = Lexical::Code;
    int codeChars_ = 0;       // characters besides blanks and comments
    bool plsqlBlock_ = false; // first word BEGIN or DECLARE
    std::string firstWord_;   // upper case, while being read
    bool firstWordDone_ = false;
};

} // namespace zsql
