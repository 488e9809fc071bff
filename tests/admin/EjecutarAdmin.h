#pragma once

#include "admin/AdminCommands.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs the administration tool in-process with `input` as its standard input; out and err
// receive only this run's text.
inline int ejecutarAdmin(const Clock &clock, const QStringList &arguments, QString &out, QString &err, QString input = {})
{
    out.clear();
    err.clear();
    QTextStream outStream(&out), errStream(&err), inStream(&input);
    return AdminCommands(outStream, errStream, inStream, clock).run(arguments);
}
