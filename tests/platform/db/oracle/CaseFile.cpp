// The case-file parser and the runner that compares a connection's answers with the files.
#include "CaseFile.h"

#include "platform/core/DateTime.h"
#include "platform/db/oracle/lexer/TranslationError.h"

#include <QDate>
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace zdb::oracle::test {
namespace {

// Reads a case file into setup statements and cases, runs them on a given connection and reports
// differences to GoogleTest. runCaseFile loads the text, parseFile splits it by its section lines,
// and runScript runs the setup once. runCase then takes the cases in file order on the same
// connection, so data changed by one case can be seen by the next. Results are compared as text,
// so a connection has to format its values as numberText, quoted and dateText do.
struct Case {
    std::string name;
    int line = 0; // in the file, for failure messages
    std::string statement;
    std::string before;
    std::vector<Bind> binds;
    std::string columns;
    // Tells an empty rows section, which demands no rows, from a case that does not check its
    // rows.
    bool expectRows = false;
    bool anyOrder = false; // "--- rows unordered": the statement does not fix an order
    std::vector<std::string> rows;
    std::string rowsTarget; // "--- rows on <target>": the rows that target gives instead
    std::vector<std::string> targetRows;
    std::string error;
    // Zero means the file gives no position, and then only the message is compared.
    int errorLine = 0;
    int errorColumn = 0;
};

struct CaseFile {
    std::string setup;
    std::vector<Case> cases;
};

// Text holding only blanks gives an empty string. For two spaces, "a b" and a tab, a is 2 and b is
// 4, so three characters are kept, the inner space among them.
std::string trim(const std::string &s) {
    const std::size_t a = s.find_first_not_of(" \t\r");
    const std::size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Name and kind are single words; the rest of the line is the value, so a text may hold inner
// spaces but loses its outer ones. A kind not listed here gives a null bind.
Bind parseBind(const std::string &line) {
    std::istringstream in(line);
    Bind b;
    std::string kind;
    in >> b.name >> kind;
    std::string value;
    std::getline(in, value);
    value = trim(value);
    if (kind == "text") {
        b.kind = Bind::Kind::Text;
        b.text = value;
    } else if (kind == "number" || kind == "integer") {
        b.kind = kind == "number" ? Bind::Kind::Number : Bind::Kind::Integer;
        b.number = std::stod(value);
    } else if (kind == "date") {
        b.kind = Bind::Kind::Date;
        const QDate d =
            QDate::fromString(QString::fromStdString(value.substr(0, 10)), "yyyy-MM-dd");
        b.number = static_cast<double>(zelta::dayNumberOf(d));
        // The time is read by position: hours at 11, minutes at 14, seconds at 17. "2024-01-31
        // 18:00:00" has 19 characters and adds 64800 / 86400 = 0.75 to the day number. A shorter
        // value stays at midnight.
        if (value.size() >= 19) {
            const int h = std::stoi(value.substr(11, 2));
            const int m = std::stoi(value.substr(14, 2));
            const int s = std::stoi(value.substr(17, 2));
            b.number += (h * 3600 + m * 60 + s) / 86400.0;
        }
    } else {
        b.kind = Bind::Kind::Null;
    }
    return b;
}

// Goes line by line, with part naming the section that receives the text. Header lines switch the
// section and are not stored; lines before the first header are dropped. A case header has to come
// before its sections, since they write to the last case.
CaseFile parseFile(const std::string &text) {
    CaseFile file;
    std::istringstream in(text);
    std::string line;
    enum class Part {
        None,
        Setup,
        Statement,
        Before,
        Binds,
        Columns,
        Rows,
        TargetRows,
        Error
    } part = Part::None;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // The file is read in binary mode, so lines with Windows endings still carry their
        // carriage return.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.starts_with("=== setup")) {
            part = Part::Setup;
            continue;
        }
        if (line.starts_with("=== case ")) {
            file.cases.push_back({});
            file.cases.back().name = trim(line.substr(9));
            file.cases.back().line = number;
            part = Part::Statement;
            continue;
        }
        // Three dashes and a space mark a section, even within a statement. An ordinary SQL
        // comment with two dashes stays part of the statement.
        if (line.starts_with("--- ")) {
            const std::string what = trim(line.substr(4));
            // Tested before the exact names below, where a heading with a target name would fall
            // through to Error.
            if (what.starts_with("rows on ")) {
                file.cases.back().rowsTarget = trim(what.substr(8));
                part = Part::TargetRows;
                continue;
            }
            part = what == "before"                             ? Part::Before
                   : what == "binds"                            ? Part::Binds
                   : what == "columns"                          ? Part::Columns
                   : what == "rows" || what == "rows unordered" ? Part::Rows
                                                                : Part::Error;
            if (part == Part::Rows) {
                file.cases.back().expectRows = true;
                file.cases.back().anyOrder = what == "rows unordered";
            }
            continue;
        }
        switch (part) {
        case Part::None:
            break;
        case Part::Setup:
            file.setup += line + "\n";
            break;
        case Part::Statement:
            // Blank lines are kept too, so the statement's first line is the one just below the
            // case header and error positions can be counted from there.
            file.cases.back().statement += line + "\n";
            break;
        case Part::Before:
            file.cases.back().before += line + "\n";
            break;
        case Part::Binds:
            if (!trim(line).empty()) {
                file.cases.back().binds.push_back(parseBind(trim(line)));
            }
            break;
        case Part::Columns:
            // A long column list may run over several lines; the added space keeps a separator at
            // a line's end whole.
            file.cases.back().columns += " " + trim(line);
            break;
        case Part::Rows:
            if (!trim(line).empty()) {
                file.cases.back().rows.push_back(trim(line));
            }
            break;
        case Part::TargetRows:
            if (!trim(line).empty()) {
                file.cases.back().targetRows.push_back(trim(line));
            }
            break;
        case Part::Error: {
            if (trim(line).empty()) {
                break;
            }
            Case &c = file.cases.back();
            const std::size_t at = line.rfind(" @ ");
            c.error = trim(at == std::string::npos ? line : line.substr(0, at));
            if (at != std::string::npos) {
                const std::string pos = line.substr(at + 3);
                c.errorLine = std::stoi(pos.substr(0, pos.find(':')));
                c.errorColumn = std::stoi(pos.substr(pos.find(':') + 1));
            }
            break;
        }
        }
    }
    return file;
}

const char *typeName(OraType t) {
    switch (t) {
    case OraType::Number:
        return "NUMBER";
    case OraType::Text:
        return "TEXT";
    case OraType::Date:
        return "DATE";
    case OraType::Unknown:
        break;
    }
    return "UNKNOWN";
}

std::string columnsText(const Result &r) {
    std::string out;
    for (std::size_t i = 0; i < r.names.size(); ++i) {
        out += (i ? " | " : "") + r.names[i] + ":" + typeName(r.types[i]);
    }
    return out;
}

// The columns as columnsText gives them, but UNKNOWN wherever `expected` says so.
std::string columnsTextAgainst(const Result &r, const std::string &expected) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t i = 0; i < r.names.size(); ++i) {
        // For the last item bar is npos, and substr cuts the oversized length at the end of the
        // string. Columns beyond the expected list get an empty item, so they show their real type
        // and the comparison fails.
        const std::size_t bar = expected.find(" | ", from);
        const std::string item = expected.substr(from, bar - from);
        from = bar == std::string::npos ? expected.size() : bar + 3;
        const bool untyped = item.ends_with(":UNKNOWN");
        out += (i ? " | " : "") + r.names[i] + ":" + (untyped ? "UNKNOWN" : typeName(r.types[i]));
    }
    return out;
}

// Trims each item so that spacing in the file does not matter: "A:TEXT  |  B:DATE" becomes "A:TEXT
// | B:DATE".
std::string normalizeColumns(const std::string &spec) {
    // items separated by " | " (a name may hold a bare |, as in A||B)
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = spec.find(" | ", from);
        out += (out.empty() ? "" : " | ") + trim(spec.substr(from, bar - from));
        if (bar == std::string::npos) {
            return out;
        }
        from = bar + 3;
    }
}

// The preparing statements run inside the same try block, so an exception from them is judged like
// one from the statement itself.
void runCase(CaseDatabase &db, const Case &c, const std::string &where) {
    SCOPED_TRACE(where);
    try {
        if (!c.before.empty()) {
            db.runScript(c.before, c.binds);
        }
        const Result r = db.run(c.statement, c.binds);
        if (!c.error.empty()) {
            ADD_FAILURE() << "expected the error \"" << c.error << "\", got " << r.rows.size()
                          << " rows";
            return;
        }
        if (!c.columns.empty()) {
            const std::string expected = normalizeColumns(c.columns);
            EXPECT_EQ(db.showsUntypedColumns() ? columnsText(r) : columnsTextAgainst(r, expected),
                      expected);
        }
        if (c.expectRows) {
            std::vector<std::string> actual = r.rows;
            // The test for an empty rowsTarget is needed because target() is empty by default: the
            // two would match and select the empty targetRows.
            std::vector<std::string> expected =
                !c.rowsTarget.empty() && c.rowsTarget == db.target() ? c.targetRows : c.rows;
            // Sorting both copies ignores order but still counts duplicate rows.
            if (c.anyOrder) {
                std::sort(actual.begin(), actual.end());
                std::sort(expected.begin(), expected.end());
            }
            EXPECT_EQ(actual, expected);
        }
    } catch (const TranslationError &e) {
        if (c.error.empty()) {
            ADD_FAILURE() << "unexpected error: " << e.what();
            return;
        }
        // The file gives only a fragment, so the message may hold more text around it.
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        if (c.errorLine) {
            EXPECT_EQ(e.line(), c.errorLine) << e.what();
            EXPECT_EQ(e.column(), c.errorColumn) << e.what();
        }
    } catch (const std::exception &e) {
        if (c.error.empty()) {
            ADD_FAILURE() << "unexpected error: " << e.what();
            return;
        }
        // A std::exception has no line or column, so only the message is checked here.
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

} // namespace

std::string numberText(double v) {
    // Whole numbers go through an integer because the shortest form of 100000 from to_chars is
    // "1e+05". The limit keeps the cast within the range of long long.
    if (std::floor(v) == v && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, r.ptr);
}

// The quotes keep the text '1' apart from the number 1 and the text 'NULL' apart from a null. A
// quote inside is doubled: it's becomes 'it''s'.
std::string quoted(std::string_view text) {
    std::string out = "'";
    for (const char c : text) {
        out += c;
        if (c == '\'') {
            out += '\'';
        }
    }
    return out + "'";
}

std::string dateText(double days) {
    return zelta::fromDateTime(days).toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// Returns bare file names, to which runCaseFile adds the directory. Without the environment
// variable, the search starts from the working directory.
std::vector<std::string> caseFiles() {
    const char *root = std::getenv("ZELTA_SOURCE_DIR");
    const QDir dir(QString::fromUtf8(root ? root : ".") + "/tests/platform/db/oracle/cases");
    std::vector<std::string> files;
    for (const QString &f : dir.entryList({"*.sql"}, QDir::Files, QDir::Name)) {
        files.push_back(f.toStdString());
    }
    return files;
}

void runCaseFile(CaseDatabase &db, const std::string &fileName) {
    const std::string path = "tests/platform/db/oracle/cases/" + fileName;
    const CaseFile file = parseFile(readSourceFile(path));
    // A file that yields no cases would otherwise pass without testing anything.
    ASSERT_FALSE(file.cases.empty()) << path;
    db.runScript(file.setup);
    for (const Case &c : file.cases) {
        runCase(db, c, path + ":" + std::to_string(c.line) + " " + c.name);
    }
}

// GoogleTest allows only letters, digits and underscores in parameter names. "date-math.sql"
// becomes "date_math"; files differing only in such characters would get the same name.
std::string caseTestName(const std::string &fileName) {
    std::string name = fileName.substr(0, fileName.find('.'));
    for (char &ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
}

// Throws when the file cannot be opened, so a wrong source directory is not mistaken for an empty
// file.
std::string readSourceFile(const std::string &relativePath) {
    const char *root = std::getenv("ZELTA_SOURCE_DIR");
    const std::string path = std::string(root ? root : ".") + "/" + relativePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CaseDatabase::runScript(std::string_view script, const std::vector<Bind> &binds) {
    std::string statement;
    std::size_t pos = 0;
    // The last line may lack a line break: end then becomes the script's size, and pos moves one
    // past it, which ends the loop.
    while (pos <= script.size()) {
        std::size_t end = script.find('\n', pos);
        if (end == std::string_view::npos) {
            end = script.size();
        }
        const std::string_view line = script.substr(pos, end - pos);
        pos = end + 1;
        if (line == "/" || line == "/\r") {
            run(statement, binds);
            statement.clear();
        } else if (!line.starts_with("--")) {
            // Lines starting with two dashes are left out, so line numbers in the statement passed
            // on can be lower than in the script.
            statement.append(line).append("\n");
        }
    }
    // The last statement may omit its closing slash; leftover blank lines are not run.
    if (statement.find_first_not_of(" \t\r\n") != std::string::npos) {
        run(statement, binds);
    }
}

} // namespace zdb::oracle::test
