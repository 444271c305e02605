// How the shell prints a result: RFC 4180 CSV with a header row (numbers in the C locale's
// shortest form, dates as YYYY-MM-DD HH:MM:SS, NULL as an empty field), or a table aligned for
// reading (numbers to the right, text to the left). Works on plain rows, so it knows nothing
// of the database client.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zsql {

enum class CellKind { Null, Number, Text, Date };

struct Cell {
    CellKind kind = CellKind::Null;
    double number = 0; // Number; Date: days since 30/12/1899, fraction = time of day
    std::string text;  // Text, UTF-8; Number: its plain text when known (else from number)
};

struct Column {
    std::string name;
    CellKind kind = CellKind::Text; // the column's type: decides the alignment
};

using Row = std::vector<Cell>;

class ResultPrinter {
public:
    static std::string numberText(double value); // "1.5", "3", "100000000000000000000"
    static std::string dateText(double days);    // "2023-03-09 14:05:07"
    static std::string cellText(const Cell &cell);

    static void writeCsv(std::ostream &out, const std::vector<Column> &columns,
                         const std::vector<Row> &rows);
    // The same a record at a time, for a result printed while it is fetched.
    static void writeCsvHeader(std::ostream &out, const std::vector<Column> &columns);
    static void writeCsvRow(std::ostream &out, const Row &row);
    static void writeTable(std::ostream &out, const std::vector<Column> &columns,
                           const std::vector<Row> &rows);

private:
    static void writeCsvField(std::ostream &out, std::string_view text);
};

} // namespace zsql
