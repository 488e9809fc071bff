#pragma once

#include <QDate>
#include <QDateTime>

// The program's only source of "now" and "today", handed to whoever needs them so that tests
// can fix the time. This base class is the real clock.
class Clock
{
public:
    virtual ~Clock() = default;

    // Local time, whole seconds: what is stored and compared must not depend on milliseconds.
    virtual QDateTime now() const;
    QDate today() const;
};
