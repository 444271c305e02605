// Widths count characters, not bytes, so accented names keep the columns aligned.
#include "ResultPrinter.h"

#include "platform/core/DateTime.h"
#include "platform/db/ValueText.h"

#include <algorithm>

namespace zsql {

namespace {

// Prints query results as CSV or as an aligned text table. Both formats take their cell text from
// cellText, so a value reads the same in either. CSV is written record by record and needs nothing
// but the current row, while the table formats all rows in memory first, because column widths
// depend on every cell. Widths are counted by skipping UTF-8 continuation bytes: "ção" is five
// bytes but three characters.
std::size_t displayWidth(std::string_view text) {
    std::size_t width = 0;
    for (char c : text) {
        width += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
    }
    return width;
}

void pad(std::ostream &out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        out.put(' ');
    }
}

} // namespace

std::string ResultPrinter::numberText(double value) {
    return zdb::plainNumber(value).toStdString();
}

std::string ResultPrinter::dateText(double days) {
    return zelta::fromDateTime(days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

std::string ResultPrinter::cellText(const Cell &cell) {
    switch (cell.kind) {
    case CellKind::Null:
        // A null prints as nothing, so in the output it looks the same as an empty text.
        return {};
    case CellKind::Number:
        // Text, when present, wins over the double, so a number that arrives as exact decimal text
        // keeps its digits.
        return cell.text.empty() ? numberText(cell.number) : cell.text;
    case CellKind::Date:
        return dateText(cell.number);
    case CellKind::Text:
        break;
    }
    return cell.text;
}

void ResultPrinter::writeCsvField(std::ostream &out, std::string_view text) {
    // Only a comma, a quote or a line break calls for quoting. Inner quotes are doubled: a"b
    // becomes "a""b".
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out << text;
        return;
    }
    out.put('"');
    for (char c : text) {
        if (c == '"') {
            out.put('"');
        }
        out.put(c);
    }
    out.put('"');
}

void ResultPrinter::writeCsv(std::ostream &out, const std::vector<Column> &columns,
                             const std::vector<Row> &rows) {
    writeCsvHeader(out, columns);
    for (const Row &row : rows) {
        writeCsvRow(out, row);
    }
}

// RFC 4180: CRLF after every record, the header included.
void ResultPrinter::writeCsvHeader(std::ostream &out, const std::vector<Column> &columns) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            out.put(',');
        }
        writeCsvField(out, columns[c].name);
    }
    out << "\r\n";
}

void ResultPrinter::writeCsvRow(std::ostream &out, const Row &row) {
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0) {
            out.put(',');
        }
        writeCsvField(out, cellText(row[c]));
    }
    out << "\r\n";
}

void ResultPrinter::writeTable(std::ostream &out, const std::vector<Column> &columns,
                               const std::vector<Row> &rows) {
    std::vector<std::vector<std::string>> texts;
    texts.reserve(rows.size());
    std::vector<std::size_t> widths;
    for (const Column &c : columns) {
        widths.push_back(displayWidth(c.name));
    }
    for (const Row &row : rows) {
        auto &line = texts.emplace_back();
        for (std::size_t c = 0; c < row.size(); ++c) {
            line.push_back(cellText(row[c]));
            // widths has one entry per column, so a row must not hold more cells than there are
            // columns.
            widths[c] = std::max(widths[c], displayWidth(line.back()));
        }
    }
    auto writeLine = [&](const std::vector<std::string> &cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // The subtraction is unsigned and cannot wrap, because widths already holds the
            // maximum over the header and all cells of the column.
            const std::size_t gap = widths[c] - displayWidth(cells[c]);
            // Alignment follows the column's kind, not the cell's, so the header and the nulls of
            // a numeric column are set to the right too.
            const bool right = columns[c].kind == CellKind::Number;
            if (c > 0) {
                out << ' ';
            }
            if (right) {
                pad(out, gap);
            }
            out << cells[c];
            // No trailing blanks after the last column.
            if (!right && c + 1 < cells.size()) {
                pad(out, gap);
            }
        }
        out << '\n';
    };
    std::vector<std::string> header;
    std::vector<std::string> rule;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        header.push_back(columns[c].name);
        // The dashes need the final widths, so the rule is built only after all rows have been
        // measured.
        rule.emplace_back(widths[c], '-');
    }
    writeLine(header);
    writeLine(rule);
    for (const auto &line : texts) {
        writeLine(line);
    }
    out << '(' << rows.size() << (rows.size() == 1 ? " linha)\n" : " linhas)\n");
}

} // namespace zsql
