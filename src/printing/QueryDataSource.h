#pragma once

#include "printing/RowDataSource.h"

class Connection;
class Bindings;

// The rows of a bound query, read once when the source is made. Fields named in `amounts` are
// read as Currency whatever the engine hands back (SQLite gives text or a double).
class QueryDataSource : public RowDataSource
{
public:
    QueryDataSource(const Connection &connection, const QString &sql, const Bindings &bindings,
                    const QStringList &amounts = {});
};
