#include "startup/SesionesAbandonadas.h"

#include "platform/database/Connection.h"

#include <QList>
#include <cerrno>
#include <signal.h>

int SesionesAbandonadas::cerrar(const Connection &conexion, const QString &host, const QDateTime &momento, qint64 procesoActual,
                                const ProcesoVivo &vivo)
{
    const QString abierta = QStringLiteral("Host = ? AND Fin = '1900-01-01 00:00:00'");
    QList<qint64> muertos;
    ResultSet procesos = conexion.query(QStringLiteral("SELECT DISTINCT Proceso FROM SGD_Sesiones WHERE ") + abierta, {host});
    while (procesos.next()) {
        const qint64 proceso = procesos.bigint(QStringLiteral("Proceso"));
        if (proceso == procesoActual || !vivo(proceso))
            muertos << proceso;
    }
    int cerradas = 0;
    for (qint64 proceso : muertos)
        cerradas +=
            conexion.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ?, FinNoOrdenado = 1 WHERE Proceso = ? AND ") + abierta,
                             {momento, proceso, host});
    return cerradas;
}

bool SesionesAbandonadas::procesoVivo(qint64 proceso)
{
    // Signal 0 only asks: a process of another user answers "not permitted", yet it runs.
    return proceso > 0 && (::kill(pid_t(proceso), 0) == 0 || errno == EPERM);
}
