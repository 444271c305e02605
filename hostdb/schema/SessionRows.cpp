// Writing and reading the host's session rows for a plug-in.
#include "hostdb/schema/SessionRows.h"

#include <QByteArray>

#include <stdexcept>

namespace hostdb {

namespace {

void execute(zdb_connection *connection, const QString &sql, const QList<QByteArray> &names,
             const QList<QByteArray> &values) {
    std::vector<const char *> n, v;
    for (const QByteArray &name : names) {
        n.push_back(name.constData());
    }
    for (const QByteArray &value : values) {
        v.push_back(value.isNull() ? nullptr : value.constData());
    }
    char err[1024];
    const QByteArray utf8 = sql.toUtf8();
    if (zdb_execute(connection, utf8.constData(), static_cast<int>(n.size()), n.data(), v.data(),
                    err, sizeof err) != 0) {
        throw std::runtime_error(err);
    }
}

} // namespace

void writeSessionRows(zdb_connection *connection, const QList<SessionParameter> &parameters) {
    execute(connection, QStringLiteral("delete from zelta.zelta_session where name like '*BDE*%'"),
            {}, {});
    int order = 0;
    for (const SessionParameter &p : parameters) {
        // The order number is the program's own, so it goes into the text; name and value
        // are bound.
        const QString sql = QStringLiteral("insert into zelta.zelta_session (name, c_value, "
                                           "n_value) values (:name, :c_value, %1)")
                                .arg(++order);
        execute(connection, sql, {"NAME", "C_VALUE"},
                {(QStringLiteral("*BDE*") + p.name).toUtf8(),
                 p.value.isEmpty() ? QByteArray() : p.value.toUtf8()});
    }
}

} // namespace hostdb
