// NUMBER arithmetic with decimal results. SQLite keeps a NUMBER as a 64-bit integer or a
// double; every double the dialect stores is the one nearest to a decimal of at most 15
// significant digits. Operands are read back into that decimal (an exact scaled integer),
// added, subtracted, multiplied or divided exactly, and the result is stored again as the
// integer or the double nearest to it: so 0.1 + 0.2 = 0.3 holds, and whole numbers of up to
// 18 digits stay exact.
#pragma once

#include "platform/db/oracle/runtime/RuntimeExport.h"

#include <cstdint>

namespace zdb::oracle {

__extension__ typedef __int128 Int128; // GCC and Clang: wide enough for 36 decimal digits

// value = mantissa / 10^scale.
struct ScaledDecimal {
    Int128 mantissa = 0;
    int scale = 0; // 0..kMaxScale
};

// A NUMBER as SQLite holds it: an integer, or a double.
struct NumberValue {
    bool isInteger = true;
    std::int64_t integer = 0;
    double real = 0;
};

namespace decimal {

inline constexpr int kExactDigits = 15;         // of a number that is not whole
inline constexpr int kExactWholeDigits = 18;    // of a whole number
inline constexpr double kOverflowLimit = 1e126; // Oracle's NUMBER stays below this

// The decimal a stored NUMBER stands for; |v| below 10^18 unless it is an integer.
ZDB_ORACLE_EXPORT ScaledDecimal fromValue(const NumberValue &v);
// The integer when whole and within 18 digits, else the nearest double; ORA-01426 when the
// magnitude is beyond Oracle's range.
ZDB_ORACLE_EXPORT NumberValue toValue(ScaledDecimal d);

ZDB_ORACLE_EXPORT NumberValue add(const NumberValue &a, const NumberValue &b);
ZDB_ORACLE_EXPORT NumberValue subtract(const NumberValue &a, const NumberValue &b);
ZDB_ORACLE_EXPORT NumberValue multiply(const NumberValue &a, const NumberValue &b);
// ORA-01476 on a zero divisor.
ZDB_ORACLE_EXPORT NumberValue divide(const NumberValue &a, const NumberValue &b);

// A running SUM: exact while the scaled sum fits, then in doubles.
class ZDB_ORACLE_EXPORT Sum {
public:
    void add(const NumberValue &v);
    void remove(const NumberValue &v); // one added before: a window's row that left the frame
    bool empty() const { return count_ == 0; }
    std::int64_t count() const { return count_; }
    NumberValue total() const;
    NumberValue average() const; // total / count

private:
    ScaledDecimal sum_;
    bool inexact_ = false; // past what 128 bits hold: summed as doubles from then on
    double approximate_ = 0;
    std::int64_t count_ = 0;
};

} // namespace decimal
} // namespace zdb::oracle
