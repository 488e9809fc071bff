/*
 * Checks that the system clock reports the current local time with no milliseconds. Also checks
 * that the manual clock drops milliseconds, moves only through advance and set, and keeps today in
 * step with now.
 */
#include "platform/services/ManualClock.h"

#include <gtest/gtest.h>

TEST(Clock, TellsLocalTimeInWholeSeconds)
{
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QDateTime now = Clock().now();
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    EXPECT_EQ(now.time().msec(), 0);
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    EXPECT_GE(now.toSecsSinceEpoch(), before);
    EXPECT_LE(now.toSecsSinceEpoch(), after);
}

TEST(ManualClock, MovesOnlyWhenToldAndTodayFollows)
{
    ManualClock manual(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30, 750)));
    const Clock &clock = manual;

    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 12, 31), QTime(23, 59, 30)));
    EXPECT_EQ(clock.today(), QDate(2024, 12, 31));

    // now drops the .750, so 23:59:30.750 plus 30 seconds reads as 00:00:00 on 1 January, and
    // today follows into the new year.
    manual.advance(30);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(clock.today(), QDate(2025, 1, 1));

    manual.set(QDateTime(QDate(2025, 3, 15), QTime(9, 15, 0, 999)));
    EXPECT_EQ(clock.now(), QDateTime(QDate(2025, 3, 15), QTime(9, 15)));
}
