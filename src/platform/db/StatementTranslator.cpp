// The pass-through translator: SQLite runs the statement as written.
#include "platform/db/StatementTranslator.h"

#include "platform/db/DatabaseError.h"

namespace zdb {

StatementTranslator::~StatementTranslator() = default;

QString StatementTranslator::errorMessage(const QString &, const DriverError &error) const {
    return error.message;
}

Translation PassThroughTranslator::translate(const QString &sql, const Params &) {
    Translation t;
    t.statements << sql;
    return t;
}

Translation translateToRun(StatementTranslator &translator, const QString &sql,
                           const Params &params, bool wantsRows) {
    Translation t;
    try {
        t = translator.translate(sql, params);
    } catch (const DatabaseError &e) {
        throw DatabaseError(e.message(), sql, e.nativeCode());
    }
    if (t.statements.isEmpty() && wantsRows) {
        throw DatabaseError(QStringLiteral("O comando não retorna registros."), sql);
    }
    return t;
}

} // namespace zdb
