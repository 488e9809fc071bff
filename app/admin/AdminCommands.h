#pragma once

#include "platform/database/ConnectionSettings.h"

#include <QStringList>
#include <QTextStream>

class Clock;

// The administration commands: create or upgrade a database, load the demo company, write a
// connection profile, set a user's password. Passwords are read from the input, never from
// the command line. Exit codes: 0 done, 1 bad usage, 2 the work failed.
class AdminCommands
{
public:
    enum ExitCode { Ok = 0, Usage = 1, Failed = 2 };

    AdminCommands(QTextStream &out, QTextStream &err, QTextStream &in, const Clock &clock);
    int run(const QStringList &arguments);

    // The accounting data that goes with a main target unless another is given.
    static ConnectionSettings defaultAccounting(const ConnectionSettings &main);

private:
    int init(const QStringList &args);
    int upgrade(const QStringList &args);
    int demo(const QStringList &args);
    int generate(const QStringList &args);
    int profile(const QStringList &args);
    int password(const QStringList &args);
    int help(bool english);

    bool targets(const QStringList &args, ConnectionSettings &main, ConnectionSettings &accounting);
    QString option(const QStringList &args, const QString &name) const;
    QString readSecret(const QString &prompt);

    QTextStream &m_out;
    QTextStream &m_err;
    QTextStream &m_in;
    const Clock &m_clock;
};
