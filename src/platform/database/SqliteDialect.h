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
    void configure(QSqlDatabase &db, const ConnectionSettings &settings) const override;
    // A transaction takes the write lock at once: two that read first and then both wanted to write
    // would otherwise refuse one of them as busy, without waiting for the other.
    QString begin() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    BoundSql attachAccounting(const ConnectionSettings &accounting, const ConnectionSettings &main) const override;
    QStringList deleteWithParent(const QString &name, const QString &parent, const QStringList &children,
                                 const QStringList &key, const QString &schema) const override;
    bool readsForwardOnly() const override { return true; }
    QString createIndex(const Index &index, const QString &schema, const QString &table) const override;
};
