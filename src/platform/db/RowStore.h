// Compact storage of fetched rows: fixed-size cells in blocks of rows, with the bytes of
// texts and blobs in a separate arena. Fetching a row costs no heap allocation per cell, and
// neither blocks nor arena chunks ever move, so a cell's text pointer stays valid until the
// store is reset. Texts are UTF-8 and NUL-terminated.
#pragma once

#include "platform/db/Export.h"

#include <QtGlobal>

#include <cstddef>
#include <memory>
#include <vector>

namespace zdb {

enum class CellKind : quint8 { Null, Integer, Real, Text, Blob };

struct Cell {
    union {
        qint64 integer;   // kind Integer
        double real;      // kind Real
        const char *text; // kind Text or Blob: arena bytes, NUL-terminated
    };
    quint32 size;  // bytes of Text/Blob, without the NUL
    CellKind kind; // which member of the union holds the value
};
static_assert(sizeof(Cell) == 16, "a cell is two words");

class ZDB_EXPORT RowStore {
public:
    RowStore() { reset(0); }
    explicit RowStore(int columns) { reset(columns); }
    RowStore(const RowStore &) = delete;
    RowStore &operator=(const RowStore &) = delete;
    RowStore(RowStore &&) = default;
    RowStore &operator=(RowStore &&) = default;

    // Drops every row and text and sets the number of columns.
    void reset(int columns);
    // Drops the rows and texts but keeps the first block and chunk for reuse.
    void clearRows();

    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }

    // Cells of a new last row, uninitialised: the caller sets every one.
    Cell *appendRow() {
        if (free_ == 0)
            newBlock();
        Cell *row = next_;
        next_ += columns_;
        --free_;
        ++rows_;
        return row;
    }
    Cell *row(int index) {
        const auto r = static_cast<size_t>(index);
        return blocks_[r >> blockShift_].get() + (r & blockMask_) * static_cast<size_t>(columns_);
    }
    const Cell *row(int index) const { return const_cast<RowStore *>(this)->row(index); }

    // A copy of `size` bytes plus a NUL in the arena.
    const char *storeBytes(const char *data, size_t size);

private:
    void newBlock();

    int columns_ = 0;
    int rows_ = 0;
    unsigned blockShift_ = 0; // rows per block = 1 << blockShift_
    size_t blockMask_ = 0;
    std::vector<std::unique_ptr<Cell[]>> blocks_;
    Cell *next_ = nullptr; // first cell of the next row in the last block
    size_t free_ = 0;      // rows left in the last block

    std::vector<std::unique_ptr<char[]>> chunks_;    // 1 MiB each, the last one open
    std::vector<std::unique_ptr<char[]>> bigChunks_; // one large value each
    char *arenaPos_ = nullptr;
    size_t arenaFree_ = 0;
};

} // namespace zdb
