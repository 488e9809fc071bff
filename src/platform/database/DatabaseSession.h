#pragma once

#include "platform/database/ConnectionSettings.h"
#include "platform/database/Dialect.h"
#include "platform/database/SqlPlaceholders.h"

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <unordered_map>

// A prepared statement kept by its SQL text; busy while a result set walks it.
struct Statement
{
    explicit Statement(const QString &text) : sql(text), placeholders(text) {}
    QSqlQuery query;
    QString sql;
    SqlPlaceholders placeholders;
    bool busy = false;
    // Field positions by the names callers spell, found once: a statement's columns never change.
    QHash<QString, int> fields;
};

// One physical database session. The main and the accounting logical connections share it,
// so that a write on both commits or rolls back as one.
class DatabaseSession
{
public:
    static std::shared_ptr<DatabaseSession> open(const ConnectionSettings &settings);
    ~DatabaseSession();
    DatabaseSession(const DatabaseSession &) = delete;
    DatabaseSession &operator=(const DatabaseSession &) = delete;

    const Dialect &dialect() const { return *m_dialect; }
    Engine engine() const { return m_dialect->engine(); }

    // Makes the accounting data reachable under the settings' schema name.
    void attachAccounting(const ConnectionSettings &accounting);

    std::shared_ptr<Statement> prepare(const QString &sql);
    void run(Statement &statement, const Bindings &bindings);
    qint64 statementCount() const { return m_statementCount; }
    // Makes the statement that brings the count to `number` fail as a refused statement would,
    // to prove that a failure at any point of a transaction leaves nothing behind. 0 turns it off.
    void failStatement(qint64 number) { m_failAt = number; }

    void begin();
    void commit();
    void rollback();

private:
    DatabaseSession(const ConnectionSettings &settings, std::unique_ptr<Dialect> dialect, QString name);
    void runText(const QString &sql);

    ConnectionSettings m_settings;
    std::unique_ptr<Dialect> m_dialect;
    QString m_name;
    std::unordered_map<QString, std::shared_ptr<Statement>> m_cache;
    qint64 m_statementCount = 0;
    qint64 m_failAt = 0;
    int m_depth = 0;
};
