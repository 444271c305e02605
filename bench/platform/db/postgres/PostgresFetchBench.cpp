// Fetch benchmark against PostgreSQL: 1,000,000 rows of 10 columns (the kinds of a host
// table: numbers, VARCHAR texts, a date-time) read through the native driver and through the
// ODBC driver (psqlODBC), each into the library's row store (streamed) and as the C
// interface's text rows, against psql copying the same query to /dev/null, alternating in one
// run. Then 10,000 one-row inserts inside one transaction: the native driver (each statement
// guarded by a savepoint sent with it) against plain libpq statements without one. The server
// is a scratch cluster started the way the tests start theirs.
//   zelta-bench-postgres [ROWS] [RUNS]
#include "platform/db/DriverConnection.h"
#include "platform/db/Params.h"
#include "platform/db/ResultSet.h"
#include "platform/db/zelta_db.h"
#include "support/PostgresServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char *kQuery = "select * from bench_rows";
constexpr int kInserts = 10000;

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

struct Driver {
    const char *name;
    QString params;
    std::vector<double> store;
    std::vector<double> text;
};

long readIntoStore(const Driver &d) {
    auto driver = zdb::connectDriver(QString::fromLatin1(d.name), d.params.split(u'\n'));
    zdb::Params none;
    zdb::ResultSet result;
    long counted = 0;
    result.onRow = [&] {
        ++counted;
        result.rows.clearRows();
        return true;
    };
    driver->execute(QString::fromLatin1(kQuery), none, &result);
    return counted;
}

void readAsText(const Driver &d) {
    char err[512];
    zdb_connection *c = zdb_connect(d.name, d.params.toUtf8().constData(), err, sizeof err);
    const auto row = [](void *n, int, const char *const *, const char *const *) {
        ++*static_cast<long *>(n);
        return 0;
    };
    long n = 0;
    if (!c || zdb_query(c, kQuery, 0, nullptr, nullptr, row, &n, err, sizeof err) != 0) {
        std::fprintf(stderr, "%s\n", err);
    }
    zdb_disconnect(c);
}

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const long rows = argc > 1 ? std::atol(argv[1]) : 1000000;
    const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
    ztest::PostgresServer server;
    const QString shared = QStringLiteral("SQLPASSTHRU MODE=SHARED AUTOCOMMIT");
    std::vector<Driver> drivers = {{"POSTGRESQL", server.libpqParams(shared), {}, {}},
                                   {"ODBC", server.params(shared), {}, {}}};
    auto setup = zdb::connectDriver(QStringLiteral("POSTGRESQL"), drivers[0].params.split(u'\n'));
    zdb::Params none;
    setup->execute(
        QStringLiteral("create table bench_rows as select g as id, g % 1000 as company, "
                       "(g * 1.25)::numeric(14,2) as weight, (g * 0.001)::numeric(12,3) as tare, "
                       "('lote ' || g)::varchar(20) as lot, ('romaneio ' || (g / 50))::varchar(20) "
                       "as load_list, "
                       "timestamp '2024-03-01' + g * interval '1 second' as packed, "
                       "md5(g::text)::varchar(32) as code, (g % 7)::float8 as grade, "
                       "('SIF ' || (g % 5000))::varchar(10) as sif from generate_series(1, %1) g")
            .arg(rows),
        none, nullptr);
    setup->execute(QStringLiteral("vacuum analyze bench_rows"), none, nullptr);
    setup->execute(QStringLiteral("create table bench_inserts (id int, lot varchar(20))"), none,
                   nullptr);

    std::vector<double> psql;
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
        for (Driver &d : drivers) {
            d.store.push_back(timed([&] { counted = readIntoStore(d); }));
            d.text.push_back(timed([&] { readAsText(d); }));
        }
    }

    // Inserts inside one transaction: the driver's savepoint per statement against none.
    auto native =
        zdb::connectDriver(QStringLiteral("POSTGRESQL"), server.libpqParams().split(u'\n'));
    zdb::Params p;
    p.add(QStringLiteral("id")).setAsInteger(0);
    p.add(QStringLiteral("lot")).setAsString(QStringLiteral("lote"));
    PGconn *plain = PQconnectdb((server.libpqConnectionString() + QStringLiteral(" user=") +
                                 QString::fromLatin1(ztest::PostgresServer::kUser))
                                    .toUtf8()
                                    .constData());
    std::vector<double> guarded;
    std::vector<double> unguarded;
    for (int run = 0; run < runs; ++run) {
        guarded.push_back(timed([&] {
            for (int i = 0; i < kInserts; ++i) {
                p.byName(QStringLiteral("id")).setAsInteger(i);
                native->execute(QStringLiteral("insert into bench_inserts values (:id, :lot)"), p,
                                nullptr);
            }
            native->commit();
        }));
        unguarded.push_back(timed([&] {
            PQclear(PQexec(plain, "begin"));
            for (int i = 0; i < kInserts; ++i) {
                const QByteArray id = QByteArray::number(i);
                const char *values[] = {id.constData(), "lote"};
                PQclear(PQexecParams(plain, "insert into bench_inserts values ($1, $2)", 2, nullptr,
                                     values, nullptr, nullptr, 0));
            }
            PQclear(PQexec(plain, "commit"));
        }));
    }
    PQfinish(plain);

    const double base = median(psql);
    std::printf("rows: %ld x 10 columns (read %ld), median of %d runs\n", rows, counted, runs);
    std::printf("psql copy to /dev/null            %7.3f s\n", base);
    for (const Driver &d : drivers) {
        std::printf("%-10s driver, row store      %7.3f s  %.2fx\n", d.name, median(d.store),
                    median(d.store) / base);
        std::printf("%-10s driver, zdb_query text %7.3f s  %.2fx\n", d.name, median(d.text),
                    median(d.text) / base);
    }
    std::printf("%d inserts in one transaction: driver with savepoints %.3f s, plain libpq "
                "%.3f s (%.2fx)\n",
                kInserts, median(guarded), median(unguarded), median(guarded) / median(unguarded));
    return 0;
}
