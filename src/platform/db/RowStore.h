// Compact storage of fetched rows. Each row is a run of 8-byte value slots plus a run of
// one-byte kinds, in blocks of rows; texts and blobs live in a separate arena, their length
// written as a small prefix right before their bytes. Fetching a row costs no heap allocation
// per cell, and neither blocks nor arena chunks ever move, so a text pointer stays valid until
// the store is reset. Blocks and chunks grow geometrically; the large ones ask the kernel for
// huge pages, since the first touch of fresh memory is most of what storing a large result
// costs. Texts are UTF-8 and NUL-terminated.
#pragma once

#include "platform/db/Export.h"

#include <QtGlobal>

#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zdb {

enum class CellKind : quint8 { Null, Integer, Real, Text, Blob };

// One value as read from or written to the store.
struct Cell {
    union {
        qint64 integer;   // kind Integer
        double real;      // kind Real
        const char *text; // kind Text or Blob: arena bytes, NUL-terminated
    };
    quint32 size = 0;               // bytes of Text/Blob, without the NUL
    CellKind kind = CellKind::Null; // which member of the union holds the value

    Cell()
        : integer(0) {}
};

// Where the fetch loop writes one row: value slots and kinds, one per column.
struct RowSlots {
    quint64 *values; // bits of the integer, the double or the text pointer
    CellKind *kinds;
};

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

    // Slots of a new last row, uninitialised: the caller sets every one.
    RowSlots appendRow() {
        if (free_ == 0) {
            newBlock();
        }
        const RowSlots row{nextValues_, nextKinds_};
        nextValues_ += stride_;
        nextKinds_ += stride_;
        --free_;
        ++rows_;
        return row;
    }

    Cell cell(int row, int column) const {
        const RowSlots s = rowSlots(row);
        return decode(s.values[column], s.kinds[column]);
    }
    CellKind kind(int row, int column) const { return rowSlots(row).kinds[column]; }
    // Texts and blobs must come from storeBytes() of this store.
    void setCell(int row, int column, const Cell &cell);

    // A copy of `size` bytes plus a NUL in the arena; the result goes into a Text/Blob slot.
    const char *storeBytes(const char *data, size_t size);

    static quint64 bitsOf(double v) { return std::bit_cast<quint64>(v); }
    static quint64 bitsOf(qint64 v) { return static_cast<quint64>(v); }
    static quint64 bitsOf(const char *p) { return reinterpret_cast<quintptr>(p); }

private:
    static constexpr size_t kFirstRows = 64; // rows of block 0; a power of two

    struct Free {
        void operator()(void *p) const { std::free(p); }
    };
    struct Block {
        std::unique_ptr<unsigned char[], Free> memory;
        quint64 *values; // rows * stride slots
        CellKind *kinds; // rows * stride kinds, after the values
    };

    // Block k holds kFirstRows << k rows and starts at row kFirstRows * (2^k - 1).
    RowSlots rowSlots(int index) const {
        const size_t scaled = static_cast<size_t>(index) / kFirstRows + 1;
        const unsigned k = static_cast<unsigned>(std::bit_width(scaled)) - 1;
        const size_t offset = static_cast<size_t>(index) - kFirstRows * ((size_t{1} << k) - 1);
        const Block &b = blocks_[k];
        return {b.values + offset * stride_, b.kinds + offset * stride_};
    }
    static Cell decode(quint64 bits, CellKind kind);
    void newBlock();
    char *reserveBytes(size_t need);

    int columns_ = 0;
    size_t stride_ = 1; // slots per row; at least 1 so rows of no columns stay distinct
    int rows_ = 0;
    std::vector<Block> blocks_;
    quint64 *nextValues_ = nullptr; // slots of the next row in the last block
    CellKind *nextKinds_ = nullptr;
    size_t free_ = 0; // rows left in the last block

    std::vector<std::unique_ptr<char[], Free>> chunks_; // the last one is being filled
    size_t chunkSize_ = 0;                              // bytes of the last regular chunk
    char *arenaPos_ = nullptr;
    size_t arenaFree_ = 0;
};

} // namespace zdb
