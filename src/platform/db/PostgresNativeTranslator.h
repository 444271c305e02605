// PostgreSQL's own SQL, run as written: the translator only says which statements change
// data (they open a transaction under Oracle's commit mode) and which are DDL (a pending
// transaction is committed before them, as Oracle does), from the statement's first word.
#pragma once

#include "platform/db/Export.h"
#include "platform/db/StatementTranslator.h"

namespace zdb {

class ZDB_EXPORT PostgresNativeTranslator final : public StatementTranslator {
public:
    Translation translate(const QString &sql, const Params &params) override;
};

} // namespace zdb
