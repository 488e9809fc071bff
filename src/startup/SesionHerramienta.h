#pragma once

#include "platform/database/Connection.h"

#include <QDateTime>
#include <QString>

class Clock;

// The session of a run of the administration tool, which works without a user: its row in
// SGD_Sesiones stays open while the run lasts and is closed when it ends. Opening one first closes
// this host's open rows whose process has died (a run killed halfway never closes its own), so that
// what such a run left tied to its session can be told from what live runs are working on.
class SesionHerramienta
{
public:
    SesionHerramienta(Connection conexion, const QString &programa, const Clock &reloj);
    ~SesionHerramienta();
    SesionHerramienta(const SesionHerramienta &) = delete;
    SesionHerramienta &operator=(const SesionHerramienta &) = delete;

    qint64 Id() const { return m_id; }

    // Which logical connection a session row belongs to: "principal" or the accounting schema.
    static QString NombreConexion(const Connection &conexion);
    // Writes an open session row on the connection and answers its Id.
    static qint64 Registrar(const Connection &conexion, int usuario, const QString &host, const QString &programa, qint64 proceso,
                            const QDateTime &momento);

private:
    Connection m_conexion;
    const Clock &m_reloj;
    qint64 m_id = 0;
};
