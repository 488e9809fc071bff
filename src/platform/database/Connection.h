#pragma once

#include "platform/database/Bindings.h"
#include "platform/database/ResultSet.h"
#include "platform/database/DatabaseSession.h"
#include "platform/database/Transaction.h"

#include <QVariantList>
#include <QVariantMap>
#include <memory>

// A logical connection: the main data, or the accounting data reached through the same session
// under its schema. Every value is bound; SQL text holds only fixed fragments and identifiers
// the program controls.
class Connection
{
public:
    Connection() = default;
    explicit Connection(std::shared_ptr<DatabaseSession> session, QString schema = {});

    // Opens the main data and, when given, the accounting data on one session.
    static std::pair<Connection, Connection> open(const ConnectionSettings &main, const ConnectionSettings &accounting);

    bool isOpen() const { return bool(m_session); }
    ResultSet query(const QString &sql, const Bindings &bindings = {}) const;
    int execute(const QString &sql, const Bindings &bindings = {}) const;          // affected rows
    QVariant scalar(const QString &sql, const Bindings &bindings = {}) const;      // first field or null
    QVariant insertReturning(const QString &sql, const Bindings &bindings = {}) const;

    // Runs a routine of the database by name (procedures and functions the program relies on).
    QVariant call(const QString &routine, const QVariantMap &params = {}) const;

    Transaction transaction() const { return Transaction(m_session); }
    QString table(const QString &name) const;   // the name, qualified by the schema when there is one
    QString schema() const { return m_schema; }
    bool tableExists(const QString &name) const;

    const Dialect &dialect() const { return m_session->dialect(); }
    Engine engine() const { return m_session->engine(); }
    qint64 statementCount() const { return m_session->statementCount(); }
    const std::shared_ptr<DatabaseSession> &session() const { return m_session; }

private:
    std::shared_ptr<Statement> run(const QString &sql, const Bindings &bindings) const;

    std::shared_ptr<DatabaseSession> m_session;
    QString m_schema;
};
