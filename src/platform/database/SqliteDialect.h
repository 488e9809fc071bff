#pragma once

#include "platform/database/Dialect.h"

class SqliteDialect : public Dialect
{
public:
    Engine engine() const override { return Engine::SQLite; }
    QString qtDriver() const override { return QStringLiteral("QSQLITE"); }
    QString typeName(ColumnType type, int size) const override;
    QString identityColumn() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QStringList sessionSetup(const ConnectionSettings &settings) const override;
    QString tableExistsQuery() const override;
    QString tableCountQuery() const override;
    QString defaultSchema() const override { return QStringLiteral("main"); }
};
