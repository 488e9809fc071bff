#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class Connection;

// Session rows that a program left open because it was killed or crashed. At start-up each
// workstation closes its own, marked as not ended in order, so that the open rows are the
// programs that run.
class SesionesAbandonadas
{
public:
    using ProcesoVivo = std::function<bool(qint64 proceso)>;

    // Closes the open rows of this host whose process no longer runs, or whose process number is
    // this program's (it has none yet: they are a dead program's whose number came back).
    // Answers how many rows it closed.
    static int cerrar(const Connection &conexion, const QString &host, const QDateTime &momento, qint64 procesoActual,
                      const ProcesoVivo &vivo = procesoVivo);
    // Whether a process with that number runs on this machine.
    static bool procesoVivo(qint64 proceso);
};
