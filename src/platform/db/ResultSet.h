// What a driver hands back for a statement that returns rows: the columns with their field
// types and the rows themselves, fetched whole into a RowStore.
#pragma once

#include "platform/db/Export.h"
#include "platform/db/FieldType.h"
#include "platform/db/RowStore.h"
#include "platform/db/StatementTranslator.h"

#include <QString>

#include <functional>
#include <vector>

namespace zdb {

struct ColumnInfo {
    QString name;                        // as the result names it
    FieldType type = FieldType::Unknown; // Unknown: decided from the first non-null value
};

// Gives a column the name and field type a translation's hint says, where it says any.
ZDB_EXPORT void applyHint(ColumnInfo &column, const ResultColumn &hint);

struct ResultSet {
    std::vector<ColumnInfo> columns;
    RowStore rows;
    // Called after each row is stored, when set; false stops fetching. Lets a caller stream
    // rows (and clear the store between them) instead of keeping them all.
    std::function<bool()> onRow;
    // Exact numbers of a server (DECIMAL, NUMERIC) are stored as the server's decimal text
    // instead of a double; the C interface passes them on unchanged. Fields read either.
    bool exactNumbersAsText = false;

    // Gives columns still Unknown the type of their first non-null value (String when none).
    ZDB_EXPORT void settleColumnTypes();
};

} // namespace zdb
