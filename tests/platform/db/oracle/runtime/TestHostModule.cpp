// A module of host routines as a host database would ship one: a shared library loaded at run
// time whose entry point adds its routines to the registry it is given.
#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

using namespace zdb::oracle;

extern "C" void zdb_host_module_init(HostRoutineRegistry &registry) {
    registry.addFunction("TEST.PKG_MODULO.DOBRO", OraType::Number, {OraType::Number},
                         [](HostContext &, const HostArgs &args) -> HostValue {
                             if (args.isNull(0)) {
                                 return {};
                             }
                             return args.integer(0) * 2;
                         });
}
