#include "platform/db/RowStore.h"

#include "platform/db/DatabaseError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace zdb {

namespace {

constexpr size_t kBlockBytes = 64 * 1024;   // cells of one block, about
constexpr size_t kChunkBytes = 1024 * 1024; // one arena chunk, unless a text is larger

} // namespace

void RowStore::reset(int columns) {
    columns_ = std::max(columns, 0);
    blockShift_ = 0;
    const size_t rowBytes = std::max<size_t>(1, static_cast<size_t>(columns_)) * sizeof(Cell);
    while ((size_t{2} << blockShift_) * rowBytes <= kBlockBytes)
        ++blockShift_;
    blockMask_ = (size_t{1} << blockShift_) - 1;
    blocks_.clear();
    chunks_.clear();
    bigChunks_.clear();
    clearRows();
}

void RowStore::clearRows() {
    rows_ = 0;
    if (blocks_.size() > 1)
        blocks_.resize(1);
    next_ = blocks_.empty() ? nullptr : blocks_.front().get();
    free_ = blocks_.empty() ? 0 : (size_t{1} << blockShift_);
    bigChunks_.clear();
    if (chunks_.size() > 1)
        chunks_.resize(1);
    arenaPos_ = chunks_.empty() ? nullptr : chunks_.front().get();
    arenaFree_ = chunks_.empty() ? 0 : kChunkBytes;
}

void RowStore::newBlock() {
    if (rows_ == std::numeric_limits<int>::max())
        throw DatabaseError(QStringLiteral("O resultado tem linhas demais para ser lido."));
    const size_t rows = size_t{1} << blockShift_;
    // A row of zero columns still takes a slot so row indexes stay distinct.
    const size_t cells = rows * std::max<size_t>(1, static_cast<size_t>(columns_));
    blocks_.push_back(std::make_unique_for_overwrite<Cell[]>(cells));
    next_ = blocks_.back().get();
    free_ = rows;
}

const char *RowStore::storeBytes(const char *data, size_t size) {
    if (size >= std::numeric_limits<quint32>::max())
        throw DatabaseError(QStringLiteral("Um valor do resultado é grande demais para ser lido."));
    const size_t need = size + 1;
    if (need > arenaFree_) {
        // A large value gets a chunk of its own; the current chunk stays open for small ones.
        if (need > kChunkBytes / 4) {
            bigChunks_.push_back(std::make_unique_for_overwrite<char[]>(need));
            char *out = bigChunks_.back().get();
            if (size)
                std::memcpy(out, data, size);
            out[size] = '\0';
            return out;
        }
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunkBytes));
        arenaPos_ = chunks_.back().get();
        arenaFree_ = kChunkBytes;
    }
    char *out = arenaPos_;
    if (size)
        std::memcpy(out, data, size);
    out[size] = '\0';
    arenaPos_ += need;
    arenaFree_ -= need;
    return out;
}

} // namespace zdb
