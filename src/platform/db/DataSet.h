// What a connection component knows of the queries open on it: that it can close them. It
// lists them so that closing the connection, or a second bind, closes every query first.
#pragma once

#include "platform/db/Export.h"

namespace zdb {

class ZDB_EXPORT DataSet {
public:
    virtual ~DataSet();
    virtual void close() = 0;

protected:
    DataSet() = default;
    DataSet(const DataSet &) = default;
    DataSet &operator=(const DataSet &) = default;
};

} // namespace zdb
