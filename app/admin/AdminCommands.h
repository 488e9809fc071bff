#pragma once

#include "platform/database/ConnectionSettings.h"

#include <QStringList>
#include <QTextStream>

class Clock;
class CommandLine;

// The administration commands: create or upgrade a database, load the demo company, write a
// connection profile, set a user's password. Passwords are read from the input (without echo on
// a terminal), never from the command line. A command refuses, before it writes anything, a
// file that is not what it expects and a database it was not asked to create.
class AdminCommands
{
public:
    // Refused: bad usage, or the command would have damaged or created what it must not.
    enum ExitCode { Ok = 0, Failed = 1, Refused = 2 };

    AdminCommands(QTextStream &out, QTextStream &err, QTextStream &in, const Clock &clock);
    int run(const QStringList &arguments);

    // The accounting data that goes with a main target unless another is given.
    static ConnectionSettings defaultAccounting(const ConnectionSettings &main);

private:
    struct Targets
    {
        ConnectionSettings main;
        ConnectionSettings accounting;
    };

    int init(const CommandLine &line);
    int upgrade(const CommandLine &line);
    int demo(const CommandLine &line);
    int generate(const CommandLine &line);
    int generateNotes(const CommandLine &line);
    int generateReceipts(const CommandLine &line);
    int importar(const CommandLine &line);
    int recibir(const CommandLine &line);
    int facturar(const CommandLine &line);
    int profile(const CommandLine &line);
    int password(const CommandLine &line);
    int imprimir(const CommandLine &line);
    int help(bool english);

    // The main target given at position `at` and its accounting data, read strictly.
    Targets targets(const CommandLine &line, int at) const;
    QString readSecret(const QString &prompt);

    QTextStream &m_out;
    QTextStream &m_err;
    QTextStream &m_in;
    const Clock &m_clock;
};
