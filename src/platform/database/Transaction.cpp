#include "platform/database/Transaction.h"

#include "platform/database/DatabaseSession.h"

Transaction::Transaction(std::shared_ptr<DatabaseSession> session) : m_session(std::move(session))
{
    m_session->begin();
}

Transaction::Transaction(Transaction &&other) noexcept : m_session(std::move(other.m_session))
{
}

Transaction::~Transaction()
{
    if (!m_session)
        return;
    try {
        m_session->rollback();
    } catch (...) {
        // The session is lost anyway when even the rollback fails; never throw from a destructor.
    }
}

void Transaction::commit()
{
    if (!m_session)
        return;
    auto session = std::move(m_session);
    session->commit();
}
