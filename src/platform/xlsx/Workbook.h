// An Office Open XML workbook written in one pass. Worksheets are streamed to temporary files
// (the writer's constant-memory mode), so rows must be written in increasing order within a
// sheet, and memory does not grow with the row count. The file at `path` is replaced only by
// commit(): until then the workbook lives under a temporary name beside it, and a workbook
// destroyed without commit() leaves `path` as it was.
#pragma once

#include "platform/core/DateTime.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace zxlsx {

// Any failure of the writer: the target folder, a value the format cannot hold, the disk.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Workbook {
public:
    static constexpr int kMaxRows = 1048576;            // rows of a worksheet
    static constexpr int kMaxColumns = 16384;           // columns of a worksheet
    static constexpr int kMaxTextLength = 32767;        // characters of a text cell; longer is cut
    static constexpr double kDefaultColumnWidth = 8.43; // characters, a column never set

    explicit Workbook(const QString &path); // throws Error when no file can be made there
    ~Workbook();                            // discards the workbook unless committed
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    const QString &path() const { return path_; }

    // Appends a worksheet and returns its 0-based index. An empty name takes the writer's
    // default, "Sheet" followed by the sheet's 1-based position.
    int addWorksheet(const QString &name = {});

    // Cells by 0-based sheet, row and column. A text cell holds at most kMaxTextLength
    // characters (UTF-16 units): a longer text is cut there and its cell listed in
    // cutCells(); an empty text leaves the cell blank. A date-time is a number of days shown
    // as a date, with the time of day when it has one: the format's serial, which counts a
    // 29/02/1900, or before 01/01/1900 the text dd/mm/yyyy.
    void writeText(int sheet, int row, int column, const QString &text);
    void writeNumber(int sheet, int row, int column, double value);
    void writeDateTime(int sheet, int row, int column, zelta::DateTime value);

    // The cells whose text was cut, by name ("B2"), in the order written.
    QStringList cutCells() const;
    static QString cellName(int row, int column); // 0-based: (1, 1) is "B2"

    // Width of a column in characters of the default font; may be set at any time before
    // commit().
    void setColumnWidth(int sheet, int column, double characters);

    // Finishes the file and puts it at path(), replacing what was there. Throws Error, leaving
    // path() untouched, when it cannot. Nothing may be written afterwards.
    void commit();

private:
    struct State;
    std::unique_ptr<State> state_;
    QString path_;
};

} // namespace zxlsx
