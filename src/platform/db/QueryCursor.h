// What a query's fields read and write: the fetched rows, the current row and the row being
// edited. The query owns it and moves it; a field only reads and edits cells through it, so the
// fields need nothing else of the query.
#pragma once

#include "platform/db/ResultSet.h"
#include "platform/db/RowStore.h"

#include <vector>

namespace zdb {

enum class QueryState { Inactive, Browse, Edit };

struct QueryCursor {
    ResultSet result;
    QueryState state = QueryState::Inactive;
    int row = -1;              // 0-based current row, -1 when inactive or empty
    std::vector<Cell> editRow; // the row being edited, posted back on post()

    int recordCount() const { return state != QueryState::Inactive ? result.rows.rowCount() : 0; }
};

} // namespace zdb
