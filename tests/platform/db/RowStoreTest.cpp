// The compact row storage: rows across the geometric blocks, texts of every length class
// (the length prefix grows at 128 and 16384 bytes, large values get chunks of their own).
#include "platform/db/RowStore.h"

#include <gtest/gtest.h>

#include <string>

// Writes cells into the slots that appendRow hands out, a kind and a 64-bit value for each column,
// and reads them back by row and column. Numbers sit in the slot itself; a text goes first through
// storeBytes, and the slot keeps the pointer it returns. The tests cover the block edges, the
// length classes, and cells changed or cleared afterwards.
TEST(RowStoreTest, RowsAcrossBlocksKeepTheirValues) {
    zdb::RowStore store(3);
    const int rows = 64 * 31 + 5; // blocks 0..4 full (64 + 128 + ... + 1024), 5 into block 5
    for (int r = 0; r < rows; ++r) {
        const zdb::RowSlots s = store.appendRow();
        s.kinds[0] = zdb::CellKind::Integer;
        s.values[0] = zdb::RowStore::bitsOf(qint64(r));
        s.kinds[1] = zdb::CellKind::Real;
        s.values[1] = zdb::RowStore::bitsOf(r + 0.5);
        s.kinds[2] = zdb::CellKind::Null;
        s.values[2] = 0;
    }
    ASSERT_EQ(store.rowCount(), rows);
    // The rows on both sides of a block edge: 63 ends the first block, 191 the second (64 + 128 =
    // 192 rows), 1983 the fifth. The last one, 1988, lies in the partly filled block.
    for (int r : {0, 63, 64, 191, 192, 1983, rows - 1}) {
        EXPECT_EQ(store.cell(r, 0).integer, r) << r;
        EXPECT_EQ(store.cell(r, 1).real, r + 0.5) << r;
        EXPECT_EQ(store.kind(r, 2), zdb::CellKind::Null) << r;
    }
}

TEST(RowStoreTest, TextsOfEveryLengthReadBackWhole) {
    zdb::RowStore store(1);
    // Short texts follow the very large ones to show that ordinary storage goes on after a large
    // value.
    const size_t lengths[] = {0, 1, 127, 128, 16383, 16384, 100000, 5, 3000000, 7};
    for (size_t n : lengths) {
        std::string text(n, 'x');
        // With more than two bytes the middle is neither the first nor the last byte, so the 'x'
        // checked at the start survives.
        if (n > 2) {
            text[n / 2] = '\0'; // a blob may hold NULs
        }
        const zdb::RowSlots s = store.appendRow();
        s.kinds[0] = zdb::CellKind::Blob;
        // The slot gets no length, so the cell's size must come from what storeBytes keeps with
        // the bytes. It must also copy them, since `text` ends with this pass.
        s.values[0] = zdb::RowStore::bitsOf(store.storeBytes(text.data(), n));
    }
    for (int r = 0; r < int(std::size(lengths)); ++r) {
        const zdb::Cell c = store.cell(r, 0);
        ASSERT_EQ(c.size, lengths[r]) << r;
        // A NUL follows the stored bytes and is not counted in the size.
        EXPECT_EQ(c.text[c.size], '\0') << r;
        if (c.size > 2) {
            EXPECT_EQ(c.text[c.size / 2], '\0') << r;
        }
        if (c.size > 0) {
            EXPECT_EQ(c.text[0], 'x') << r;
        }
    }
}

TEST(RowStoreTest, EditedCellsAndClearedRows) {
    zdb::RowStore store(1);
    zdb::RowSlots s = store.appendRow();
    s.kinds[0] = zdb::CellKind::Null;
    zdb::Cell edited;
    edited.kind = zdb::CellKind::Text;
    edited.text = store.storeBytes("novo", 4);
    edited.size = 4;
    store.setCell(0, 0, edited);
    EXPECT_STREQ(store.cell(0, 0).text, "novo");
    EXPECT_EQ(store.cell(0, 0).size, 4u);

    store.clearRows();
    EXPECT_EQ(store.rowCount(), 0);
    // The earlier slots belonged to a row that is gone, so `s` must be fetched again before
    // writing.
    s = store.appendRow();
    s.kinds[0] = zdb::CellKind::Text;
    s.values[0] = zdb::RowStore::bitsOf(store.storeBytes("de novo", 7));
    EXPECT_STREQ(store.cell(0, 0).text, "de novo");
}
