// The SQLite connection extensions that ship inside the library. Modules linked into it
// (the Oracle dialect's runtime and translator) register here, since a static library's own
// initialisers would not be linked in.
#include "platform/db/SqliteExtensions.h"

namespace zdb {

void registerBuiltinSqliteExtensions() {}

} // namespace zdb
