// Command line of zelta-demo-db: PATH [--seed N] [--companies N] [--load-lists N] [--lots N]
// [--wide-list N] [--user NAME] [--force], or --postgres CONNECTION-STRING --schema-only |
// --runtime-only [--user NAME] [--force] in place of PATH.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace demo {

struct DemoOptions {
    QString path;
    std::uint64_t seed = 1;
    int companies = 5;     // at least 4
    int loadLists = 40;    // at least 3: the showcase, an empty one and a regular one
    long long lots = 6000; // boxes; enough for the showcase load list and 3 per other list
    // Batches of one more load list of the first company, on the last departure day, beside
    // the others and their boxes: a report of thousands of lines. 0: no such list.
    int wideListBatches = 0;
    QString user;        // database user given the permissions; upper case
    QString userAsGiven; // --user as written (a PostgreSQL role name keeps its case); or empty
    bool force = false;  // overwrite an existing file (or host schema)

    QString postgres;         // a libpq connection string: the host database on that server
    bool schemaOnly = false;  // the host objects without demo data (--postgres)
    bool runtimeOnly = false; // the dialect's run-time alone (--postgres)

    // Throws std::invalid_argument with a message for the user. `defaultUser` is taken when
    // --user is absent.
    static DemoOptions parse(const QStringList &arguments, const QString &defaultUser);
    static QString usage();

    // Boxes the showcase load list holds and the fewest --lots accepted for `loadLists`.
    static long long minimumLots(int loadLists);
};

} // namespace demo
