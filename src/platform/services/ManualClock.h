#pragma once

#include "platform/services/Clock.h"

// A clock that only moves when told to, for tests.
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime &start);

    QDateTime now() const override;
    void set(const QDateTime &moment);
    void advance(qint64 seconds);

private:
    QDateTime m_now;
};
