// Telling a date format model from a number format model, for the functions that take either
// (TO_CHAR, TRUNC, ROUND) and must type an untyped first argument by it.
#pragma once

#include "platform/db/oracle/ast/Query.h"

namespace zdb::oracle {

// Whether a format literal holds a date element; false for any format that is not a literal.
bool isDateFormat(const Expr &fmt);

} // namespace zdb::oracle
