/*
 * Owns one named Qt database connection, a cache of prepared statements keyed by SQL text, and a
 * count of the statements run. open registers the connection under a unique name, configures and
 * opens it through the engine's Dialect, then runs the dialect's setup statements. The destructor
 * clears the cache before closing and removing the connection. Transactions nest: the first begin
 * opens a real transaction, and deeper ones make savepoints named after the depth.
 */
#include "platform/database/DatabaseSession.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/EngineError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>

namespace {

// Shared by every session and atomic, so each open gets a name of its own.
QAtomicInt sessionSerial;
constexpr size_t maxCachedStatements = 512;

} // namespace

DatabaseSession::DatabaseSession(const ConnectionSettings &settings, std::unique_ptr<Dialect> dialect, QString name)
    : m_settings(settings), m_dialect(std::move(dialect)), m_name(std::move(name))
{
}

std::shared_ptr<DatabaseSession> DatabaseSession::open(const ConnectionSettings &settings)
{
    auto dialect = Dialect::create(settings.engine);
    // The first session of the process is named zelvorin-0.
    const QString name = QStringLiteral("zelvorin-%1").arg(sessionSerial.fetchAndAddRelaxed(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect->qtDriver(), name);
        dialect->configure(db, settings);
        if (!db.open()) {
            const QString message = engineError(db.lastError()).message();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DatabaseError(QStringLiteral("No se pudo abrir la base de datos %1: %2").arg(settings.toTarget(), message));
        }
    }
    std::shared_ptr<DatabaseSession> session(new DatabaseSession(settings, std::move(dialect), name));
    for (const QString &sql : session->m_dialect->sessionSetup(settings))
        session->runText(sql);
    return session;
}

DatabaseSession::~DatabaseSession()
{
    // Cached queries belong to the connection, so they go before it is closed and removed.
    m_cache.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void DatabaseSession::attachAccounting(const ConnectionSettings &accounting)
{
    // Both checks run before any statement, so a refused attach changes nothing.
    if (!ConnectionSettings::isValidIdentifier(accounting.schema))
        throw DatabaseError(QStringLiteral("Nombre de esquema de contabilidad no válido: %1").arg(accounting.schema));
    if (accounting.engine != engine())
        throw DatabaseError(QStringLiteral("La contabilidad debe usar el mismo motor de base de datos que la empresa."));

    const Dialect::BoundSql attach = m_dialect->attachAccounting(accounting, m_settings);
    run(*prepare(attach.sql), attach.values);
}

std::shared_ptr<Statement> DatabaseSession::prepare(const QString &sql)
{
    auto found = m_cache.find(sql);
    // A busy cached statement is not reused. A fresh one is made, and it stays out of the cache
    // because the key is already taken.
    if (found != m_cache.end() && !found->second->busy)
        return found->second;

    auto statement = std::make_shared<Statement>(sql);
    statement->query = QSqlQuery(QSqlDatabase::database(m_name, false));
    // Where forward-only reads would be cut off by a nested statement, the whole result is fetched.
    statement->query.setForwardOnly(m_dialect->readsForwardOnly());
    statement->query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // PostgreSQL prepares only plain statements (no DDL); without parameters there is nothing to bind.
    if (statement->placeholders.count() > 0 && !statement->query.prepare(statement->placeholders.positionalSql()))
        throw engineError(statement->query.lastError(), sql);

    if (found == m_cache.end()) {
        // At 512 entries, every statement that is not busy is dropped at once; busy ones stay.
        if (m_cache.size() >= maxCachedStatements)
            std::erase_if(m_cache, [](const auto &entry) { return !entry.second->busy; });
        m_cache.emplace(sql, statement);
    }
    return statement;
}

void DatabaseSession::run(Statement &statement, const Bindings &bindings)
{
    // Puts the bindings in placeholder order, and each value passes through the dialect's
    // conversion.
    const QVariantList values = statement.placeholders.order(bindings);
    for (int i = 0; i < values.size(); ++i)
        statement.query.bindValue(i, m_dialect->toBindable(values.at(i)));
    ++m_statementCount;
    // A failure can be forced when the count reaches m_failAt, before the statement runs; runText
    // counts statements but never fails this way.
    if (m_statementCount == m_failAt)
        throw DatabaseError(QStringLiteral("Fallo provocado en la sentencia %1.").arg(m_failAt), statement.sql);
    const bool prepared = statement.placeholders.count() > 0;
    // A statement without placeholders was never prepared, so it runs as text.
    if (!(prepared ? statement.query.exec() : statement.query.exec(statement.sql)))
        throw engineError(statement.query.lastError(), statement.sql);
}

void DatabaseSession::runText(const QString &sql)
{
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    ++m_statementCount;
    if (!query.exec(sql))
        throw engineError(query.lastError(), sql);
}

void DatabaseSession::begin()
{
    // At depth 1 this makes sp1 and depth becomes 2; the matching commit or rollback lowers the
    // depth back to 1 and names sp1 again.
    runText(m_depth == 0 ? m_dialect->begin() : QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    ++m_depth;
}

void DatabaseSession::commit()
{
    // A commit with nothing open throws, while a rollback with nothing open does nothing.
    if (m_depth == 0)
        throw DatabaseError(QStringLiteral("No hay ninguna transacción abierta."));
    --m_depth;
    if (m_depth > 0) {
        runText(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
        return;
    }
    // The depth is already 0 here, so a refused commit leaves no transaction counted.
    try {
        runText(QStringLiteral("COMMIT"));
    } catch (const DatabaseError &) {
        // SQLite keeps the transaction open when the commit is refused (a busy lock): end it.
        QSqlQuery(QSqlDatabase::database(m_name, false)).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void DatabaseSession::rollback()
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (m_depth == 0) {
        runText(QStringLiteral("ROLLBACK"));
    } else {
        // Rolling back to a savepoint keeps it defined, so it is also released to leave the
        // depth's name free for the next begin.
        runText(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        runText(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
}
