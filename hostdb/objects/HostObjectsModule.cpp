// Entry point of the module of host objects (libzelta_hostobjects.so), which the database
// client loads for every host database that declares it.
#include "hostdb/objects/HostRoutines.h"

extern "C" __attribute__((visibility("default"))) void
zdb_host_module_init(zdb::oracle::HostRoutineRegistry &registry) {
    hostdb::addHostObjects(registry);
}
