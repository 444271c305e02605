// Row blocks, the text arena and the length prefix of stored texts.
#include "platform/db/RowStore.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <limits>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zdb {

namespace {

constexpr size_t kHugePage = 2 * 1024 * 1024;
constexpr size_t kFirstChunk = 16 * 1024;
constexpr size_t kMaxChunk = 8 * 1024 * 1024;

// Memory for `bytes`; from 2 MiB on, aligned to and advised for huge pages.
void *allocate(size_t bytes) {
    void *p = nullptr;
    if (bytes >= kHugePage) {
        const size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        p = std::aligned_alloc(kHugePage, rounded);
#ifdef __linux__
        if (p) {
            madvise(p, rounded, MADV_HUGEPAGE); // advice only: failure changes nothing
        }
#endif
    } else {
        p = std::malloc(bytes);
    }
    if (!p) {
        throw std::bad_alloc();
    }
    return p;
}

// A text's length sits right before its bytes, seven bits a byte, read backwards from the
// text: the low bits nearest, a set high bit meaning more bytes further back.
size_t prefixSize(size_t length) {
    size_t n = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++n;
    }
    return n;
}

void writePrefix(char *text, size_t length) {
    auto *p = reinterpret_cast<unsigned char *>(text);
    do {
        --p;
        *p = static_cast<unsigned char>(length & 0x7F) | (length >= 0x80 ? 0x80 : 0);
        length >>= 7;
    } while (length);
}

quint32 readPrefix(const char *text) {
    const auto *p = reinterpret_cast<const unsigned char *>(text);
    quint32 length = 0;
    unsigned shift = 0;
    unsigned char b;
    do {
        b = *--p;
        length |= static_cast<quint32>(b & 0x7F) << shift;
        shift += 7;
    } while (b & 0x80);
    return length;
}

} // namespace

Cell RowStore::decode(quint64 bits, CellKind kind) {
    Cell c;
    c.kind = kind;
    switch (kind) {
    case CellKind::Integer:
        c.integer = static_cast<qint64>(bits);
        break;
    case CellKind::Real:
        c.real = std::bit_cast<double>(bits);
        break;
    case CellKind::Text:
    case CellKind::Blob:
        c.text = reinterpret_cast<const char *>(static_cast<quintptr>(bits));
        c.size = readPrefix(c.text);
        break;
    case CellKind::Null:
        break;
    }
    return c;
}

void RowStore::setCell(int row, int column, const Cell &cell) {
    const RowSlots s = rowSlots(row);
    s.kinds[column] = cell.kind;
    switch (cell.kind) {
    case CellKind::Integer:
        s.values[column] = bitsOf(cell.integer);
        break;
    case CellKind::Real:
        s.values[column] = bitsOf(cell.real);
        break;
    case CellKind::Text:
    case CellKind::Blob:
        s.values[column] = bitsOf(cell.text);
        break;
    case CellKind::Null:
        s.values[column] = 0;
        break;
    }
}

void RowStore::reset(int columns) {
    columns_ = std::max(columns, 0);
    stride_ = std::max<size_t>(1, static_cast<size_t>(columns_));
    blocks_.clear();
    chunks_.clear();
    chunkSize_ = 0;
    clearRows();
}

void RowStore::clearRows() {
    rows_ = 0;
    if (blocks_.size() > 1) {
        blocks_.resize(1);
    }
    nextValues_ = blocks_.empty() ? nullptr : blocks_.front().values;
    nextKinds_ = blocks_.empty() ? nullptr : blocks_.front().kinds;
    free_ = blocks_.empty() ? 0 : kFirstRows;
    if (chunks_.size() > 1) {
        chunks_.resize(1);
    }
    chunkSize_ = chunks_.empty() ? 0 : kFirstChunk;
    arenaPos_ = chunks_.empty() ? nullptr : chunks_.front().get();
    arenaFree_ = chunkSize_;
}

void RowStore::newBlock() {
    const size_t rows = kFirstRows << blocks_.size();
    if (static_cast<size_t>(rows_) + rows > static_cast<size_t>(std::numeric_limits<int>::max())) {
        throw DatabaseError(QStringLiteral("O resultado tem linhas demais para ser lido."));
    }
    const size_t count = rows * stride_;
    Block b;
    b.memory.reset(static_cast<unsigned char *>(allocate(count * (sizeof(quint64) + 1))));
    b.values = reinterpret_cast<quint64 *>(b.memory.get());
    b.kinds = reinterpret_cast<CellKind *>(b.memory.get() + count * sizeof(quint64));
    nextValues_ = b.values;
    nextKinds_ = b.kinds;
    free_ = rows;
    blocks_.push_back(std::move(b));
}

char *RowStore::reserveBytes(size_t need) {
    if (need > arenaFree_) {
        const size_t next = chunks_.empty() ? kFirstChunk : std::min(chunkSize_ * 2, kMaxChunk);
        if (!chunks_.empty() && need > next / 2) {
            // A large value gets a chunk of its own, placed before the open chunk, which stays
            // open for the small values that follow.
            std::unique_ptr<char[], Free> own(static_cast<char *>(allocate(need)));
            char *out = own.get();
            chunks_.insert(chunks_.end() - 1, std::move(own));
            return out;
        }
        // Every chunk holds at least kFirstChunk bytes, so clearRows() may keep any first one.
        const size_t size = std::max(next, need);
        chunks_.emplace_back(static_cast<char *>(allocate(size)));
        chunkSize_ = size;
        arenaPos_ = chunks_.back().get();
        arenaFree_ = size;
    }
    char *out = arenaPos_;
    arenaPos_ += need;
    arenaFree_ -= need;
    return out;
}

const char *RowStore::storeBytes(const char *data, size_t size) {
    if (size >= std::numeric_limits<quint32>::max()) {
        throw DatabaseError(QStringLiteral("Um valor do resultado é grande demais para ser lido."));
    }
    const size_t prefix = prefixSize(size);
    char *text = reserveBytes(prefix + size + 1) + prefix;
    writePrefix(text, size);
    if (size) {
        std::memcpy(text, data, size);
    }
    text[size] = '\0';
    return text;
}

} // namespace zdb
