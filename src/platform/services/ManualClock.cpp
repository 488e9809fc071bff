/*
 * Test clock: one stored moment, cut to whole seconds, that moves only through set() and
 * advance().
 */
#include "platform/services/ManualClock.h"

ManualClock::ManualClock(const QDateTime &start)
{
    set(start);
}

QDateTime ManualClock::now() const
{
    return m_now;
}

void ManualClock::set(const QDateTime &moment)
{
    m_now = moment.addMSecs(-moment.time().msec());
}

void ManualClock::advance(qint64 seconds)
{
    m_now = m_now.addSecs(seconds);
}
