#pragma once

#include "platform/database/ConnectionSettings.h"
#include "platform/database/Dialect.h"
#include "platform/database/SqlPlaceholders.h"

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
    int m_depth = 0;
};
