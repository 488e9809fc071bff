#include "startup/SesionHerramienta.h"

#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "startup/Autenticacion.h"
#include "startup/SesionesAbandonadas.h"

#include <QCoreApplication>

SesionHerramienta::SesionHerramienta(Connection conexion, const QString &programa, const Clock &reloj)
    : m_conexion(std::move(conexion)), m_reloj(reloj)
{
    // No process number of ours is ruled out: other runs in this very process are alive.
    SesionesAbandonadas::cerrar(m_conexion, Autenticacion::host(), m_reloj.now(), 0);
    m_id = Registrar(m_conexion, clsUsuario::SinUsuario, Autenticacion::host(), programa, QCoreApplication::applicationPid(), m_reloj.now());
}

SesionHerramienta::~SesionHerramienta()
{
    try {
        m_conexion.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ? WHERE Id = ?"), {m_reloj.now(), m_id});
    } catch (const DatabaseError &) {
        // Left open, it is closed as abandoned by the next start on this host.
    }
}

QString SesionHerramienta::NombreConexion(const Connection &conexion)
{
    return conexion.schema().isEmpty() ? QStringLiteral("principal") : conexion.schema();
}

qint64 SesionHerramienta::Registrar(const Connection &conexion, int usuario, const QString &host, const QString &programa, qint64 proceso,
                                    const QDateTime &momento)
{
    return conexion
        .insertReturning(QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio) "
                                        "VALUES (?, ?, ?, ?, ?, ?) RETURNING Id"),
                         {usuario, host, programa, proceso,
                          NombreConexion(conexion), momento})
        .toLongLong();
}
