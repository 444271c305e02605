// The host routines the case files call, as test doubles (CaseHostRoutines.cpp).
#pragma once

#include "platform/db/oracle/runtime/HostRoutineRegistry.h"

namespace zdb::oracle::test {

HostRoutineRegistry caseHostRoutines();

} // namespace zdb::oracle::test
