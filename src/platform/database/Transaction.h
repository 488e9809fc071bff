#pragma once

#include <memory>

class DatabaseSession;

// Scope guard: begins on construction and rolls back on destruction unless committed.
// Nested guards become savepoints of the outer transaction.
class Transaction
{
public:
    explicit Transaction(std::shared_ptr<DatabaseSession> session);
    ~Transaction();
    Transaction(Transaction &&other) noexcept;
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    Transaction &operator=(Transaction &&) = delete;

    void commit();

private:
    std::shared_ptr<DatabaseSession> m_session;
};
