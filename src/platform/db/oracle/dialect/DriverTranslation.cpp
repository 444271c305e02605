// The conversion is the same for both drivers; only how a transaction is known to be open
// differs (the embedded driver asks SQLite, the ODBC path asks the extension).
#include "platform/db/oracle/dialect/DriverTranslation.h"

#include "platform/db/oracle/runtime/Decimal.h"

namespace zdb::oracle {

namespace {

std::optional<zdb::OracleType> driverType(OraType type) {
    switch (type) {
    case OraType::Number:
        return zdb::OracleType::Number;
    case OraType::Text:
        return zdb::OracleType::Text;
    case OraType::Date:
        return zdb::OracleType::Date;
    case OraType::Unknown:
        break;
    }
    return std::nullopt; // the driver decides from the values
}

} // namespace

zdb::Translation driverTranslation(const Translation &t,
                                   const std::function<bool()> &inTransaction) {
    zdb::Translation out;
    for (const SqlStep &step : t.steps) {
        if (step.onlyInTransaction && !inTransaction()) {
            continue;
        }
        out.statements << QString::fromStdString(step.sql);
    }
    for (const ResultColumn &c : t.columns) {
        zdb::ResultColumn column;
        column.name = QString::fromStdString(c.name);
        column.type = driverType(c.type);
        out.columns.push_back(std::move(column));
    }
    out.emptyTextBindsNull = true;
    out.atomic = t.atomic && out.statements.size() > 1;
    out.changesData = t.changesData();
    out.floatBind = [](double v) { return Decimal::fromDouble(v).toDouble(); };
    out.commitsFirst = t.isDefinition();
    return out;
}

} // namespace zdb::oracle
