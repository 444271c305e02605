// Fetch benchmark of the ODBC driver against PostgreSQL: 1,000,000 rows of 10 columns (the
// kinds of a host table: numbers, VARCHAR texts, a date-time) read
// through the driver (the library's row store, streamed, and the C interface's text rows)
// against psql copying the same query to /dev/null. The server is a scratch cluster started
// the way the tests start theirs.
//   zelta-bench-odbc-postgres [ROWS] [RUNS]
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"
#include "platform/db/zelta_db.h"
#include "support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kQuery = "select * from bench_rows";

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double timed(F f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e9;
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    ztest::PostgresServer server;
    const QString params = server.params(QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT"));
    auto driver = zdb::connectDriver(QStringLiteral("ODBC"), params.split(u'\n'));
    zdb::Params none;
    driver->execute(
        QStringLiteral("create table bench_rows as select g as id, g % 1000 as company, "
                       "(g * 1.25)::numeric(14,2) as weight, (g * 0.001)::numeric(12,3) as tare, "
                       "('lote ' || g)::varchar(20) as lot, ('romaneio ' || (g / 50))::varchar(20) "
                       "as load_list, "
                       "timestamp '2024-03-01' + g * interval '1 second' as packed, "
                       "md5(g::text)::varchar(32) as code, (g % 7)::float8 as grade, "
                       "('SIF ' || (g % 5000))::varchar(10) as sif from generate_series(1, %1) g")
            .arg(rows),
        none, nullptr);
    driver->execute(QStringLiteral("vacuum analyze bench_rows"), none, nullptr);

    std::vector<double> psql, store, capi;
    long counted = 0;
    for (int run = 0; run < runs; ++run) {
        psql.push_back(timed([&] {
            QProcess p;
            p.setStandardOutputFile(QStringLiteral("/dev/null"));
            p.start(QStringLiteral("/usr/lib/postgresql/15/bin/psql"),
                    {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                     QString::number(server.port()), QStringLiteral("-U"),
                     QString::fromLatin1(ztest::PostgresServer::kUser), QStringLiteral("-d"),
                     QStringLiteral("postgres"), QStringLiteral("-c"),
                     QStringLiteral("copy (%1) to stdout").arg(QString::fromLatin1(kQuery))});
            p.waitForFinished(-1);
        }));
        store.push_back(timed([&] {
            zdb::ResultSet result;
            counted = 0;
            result.onRow = [&] {
                ++counted;
                result.rows.clearRows();
                return true;
            };
            driver->execute(QString::fromLatin1(kQuery), none, &result);
        }));
        capi.push_back(timed([&] {
            char err[512];
            zdb_connection *c = zdb_connect("ODBC", params.toUtf8().constData(), err, sizeof err);
            const auto row = [](void *n, int, const char *const *, const char *const *) {
                ++*static_cast<long *>(n);
                return 0;
            };
            long n = 0;
            if (!c || zdb_query(c, kQuery, 0, nullptr, nullptr, row, &n, err, sizeof err) != 0) {
                std::fprintf(stderr, "%s\n", err);
            }
            zdb_disconnect(c);
        }));
    }
    const double base = median(psql);
    std::printf("rows: %ld x 10 columns (read %ld), median of %d runs\n", rows, counted, runs);
    std::printf("psql copy to /dev/null      %7.3f s\n", base);
    std::printf("ODBC driver, row store      %7.3f s  %.2fx\n", median(store),
                median(store) / base);
    std::printf("ODBC driver, zdb_query text %7.3f s  %.2fx\n", median(capi), median(capi) / base);
    return 0;
}
