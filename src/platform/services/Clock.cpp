/*
 * Cuts the current time to whole seconds, and takes today from that time.
 */
#include "platform/services/Clock.h"

QDateTime Clock::now() const
{
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
}

QDate Clock::today() const
{
    return now().date();
}
