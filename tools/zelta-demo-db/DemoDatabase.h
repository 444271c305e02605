// One call that makes a demo host database file: the host schema through the Oracle dialect,
// then the generated data bulk-inserted in one transaction, then the planner's statistics.
// Used by zelta-demo-db, the demo host's first run and the tests.
#pragma once

#include "DemoGenerator.h"
#include "DemoOptions.h"

#include <QString>

#include <functional>

namespace demo {

// Creates options.path, which must not exist unless options.force. The new file is built
// beside it and renamed over it only when complete; an existing file that another connection
// holds is refused. `rolePassword` is the installation's password of ZELTA_USER. `progress`
// receives a line per long step. On failure (or a kill) the old file stays as it was, and
// the error propagates.
DemoSummary createDemoDatabase(const DemoOptions &options, const QString &rolePassword,
                               const std::function<void(const QString &)> &progress = {});

} // namespace demo
