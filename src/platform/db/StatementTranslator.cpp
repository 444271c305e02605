// The pass-through translator: SQLite runs the statement as written.
#include "platform/db/StatementTranslator.h"

namespace zdb {

StatementTranslator::~StatementTranslator() = default;

QString StatementTranslator::errorMessage(const QString &, const QString &message, int) const {
    return message;
}

Translation PassThroughTranslator::translate(const QString &sql, const Params &) {
    Translation t;
    t.statements << sql;
    return t;
}

} // namespace zdb
