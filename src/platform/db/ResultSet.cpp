// Column types left open by the driver, settled from the fetched values.
#include "platform/db/ResultSet.h"

namespace zdb {

void applyHint(ColumnInfo &column, const ResultColumn &hint) {
    if (hint.name) {
        column.name = *hint.name;
    }
    if (hint.type) {
        column.type = *hint.type == OracleType::Number ? FieldType::Float
                      : *hint.type == OracleType::Date ? FieldType::DateTime
                                                       : FieldType::String;
    }
}

void ResultSet::settleColumnTypes() {
    for (size_t c = 0; c < columns.size(); ++c) {
        ColumnInfo &col = columns[c];
        if (col.type != FieldType::Unknown) {
            continue;
        }
        col.type = FieldType::String;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const CellKind kind = rows.kind(r, static_cast<int>(c));
            if (kind == CellKind::Null) {
                continue;
            }
            switch (kind) {
            case CellKind::Integer:
                col.type = FieldType::Integer;
                break;
            case CellKind::Real:
                col.type = FieldType::Float;
                break;
            case CellKind::Blob:
                col.type = FieldType::Blob;
                break;
            default:
                break;
            }
            break;
        }
    }
}

} // namespace zdb
