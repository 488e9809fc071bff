#include "startup/StartupRoutines.h"

#include "platform/database/Connection.h"
#include "platform/database/Routines.h"
#include "startup/SesionHerramienta.h"

void StartupRoutines::registrar()
{
    // Records the workstation's open session: parameters Cod_Usuario, Host, Programa, Proceso, Momento.
    Routines::add(QStringLiteral("SQL_SPIDRequest"), [](const Connection &connection, const QVariantMap &p) {
        return QVariant(SesionHerramienta::Registrar(connection, p.value(QStringLiteral("Cod_Usuario")).toInt(),
                                                     p.value(QStringLiteral("Host")).toString(), p.value(QStringLiteral("Programa")).toString(),
                                                     p.value(QStringLiteral("Proceso")).toLongLong(),
                                                     p.value(QStringLiteral("Momento")).toDateTime()));
    });
    // Closes the sessions this process left open on the connection: parameters Host, Proceso, Momento.
    Routines::add(QStringLiteral("SQL_SPIDClose"), [](const Connection &connection, const QVariantMap &p) {
        return connection.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ? WHERE Host = ? AND Proceso = ? AND Conexion = ? "
                                                 "AND Fin = '1900-01-01 00:00:00'"),
                                  {p.value(QStringLiteral("Momento")), p.value(QStringLiteral("Host")),
                                   p.value(QStringLiteral("Proceso")).toLongLong(), SesionHerramienta::NombreConexion(connection)});
    });
    // Generic articles are prepared per warehouse once the article catalogue exists; until then
    // there is nothing to prepare.
    Routines::add(QStringLiteral("GES_Almacen_Articulo_Generico_Init"), [](const Connection &, const QVariantMap &) {
        return QVariant(true);
    });
}
