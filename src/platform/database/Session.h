#pragma once

#include "ConnectionSettings.h"
#include "Dialect.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <memory>
#include <unordered_map>

// A prepared statement kept by its SQL text; busy while a result set walks it.
struct Statement
{
    QSqlQuery query;
    QString sql;
    bool prepared = false;
    bool busy = false;
};

// One physical database session. The main and the accounting logical connections share it,
// so that a write on both commits or rolls back as one.
class Session
{
public:
    static std::shared_ptr<Session> open(const ConnectionSettings &settings);
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    const Dialect &dialect() const { return *m_dialect; }
    Engine engine() const { return m_dialect->engine(); }

    // Makes the accounting data reachable under the settings' schema name.
    void attachAccounting(const ConnectionSettings &accounting);

    std::shared_ptr<Statement> prepare(const QString &sql);
    void run(Statement &statement, const QVariantList &params);
    qint64 statementCount() const { return m_statementCount; }

    void begin();
    void commit();
    void rollback();

private:
    Session(const ConnectionSettings &settings, std::unique_ptr<Dialect> dialect, QString name);
    void runText(const QString &sql);

    ConnectionSettings m_settings;
    std::unique_ptr<Dialect> m_dialect;
    QString m_name;
    std::unordered_map<QString, std::shared_ptr<Statement>> m_cache;
    qint64 m_statementCount = 0;
    int m_depth = 0;
};
