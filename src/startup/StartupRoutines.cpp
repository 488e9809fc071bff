#include "startup/StartupRoutines.h"

#include "platform/database/Connection.h"
#include "platform/database/Routines.h"

namespace {

// Which logical connection a session row belongs to.
QString connectionName(const Connection &connection)
{
    return connection.schema().isEmpty() ? QStringLiteral("principal") : connection.schema();
}

} // namespace

void StartupRoutines::registrar()
{
    // Records the workstation's open session: parameters Cod_Usuario, Host, Programa, Proceso, Momento.
    Routines::add(QStringLiteral("SQL_SPIDRequest"), [](const Connection &connection, const QVariantMap &p) {
        return connection.insertReturning(
            QStringLiteral("INSERT INTO SGD_Sesiones (Cod_Usuario, Host, Programa, Proceso, Conexion, Inicio) "
                           "VALUES (?, ?, ?, ?, ?, ?) RETURNING Id"),
            {p.value(QStringLiteral("Cod_Usuario")).toInt(), p.value(QStringLiteral("Host")), p.value(QStringLiteral("Programa")),
             p.value(QStringLiteral("Proceso")).toLongLong(), connectionName(connection), p.value(QStringLiteral("Momento"))});
    });
    // Closes the sessions this process left open on the connection: parameters Host, Proceso, Momento.
    Routines::add(QStringLiteral("SQL_SPIDClose"), [](const Connection &connection, const QVariantMap &p) {
        return connection.execute(QStringLiteral("UPDATE SGD_Sesiones SET Fin = ? WHERE Host = ? AND Proceso = ? AND Conexion = ? "
                                                 "AND Fin = '1900-01-01 00:00:00'"),
                                  {p.value(QStringLiteral("Momento")), p.value(QStringLiteral("Host")),
                                   p.value(QStringLiteral("Proceso")).toLongLong(), connectionName(connection)});
    });
    // Generic articles are prepared per warehouse once the article catalogue exists; until then
    // there is nothing to prepare.
    Routines::add(QStringLiteral("GES_Almacen_Articulo_Generico_Init"), [](const Connection &, const QVariantMap &) {
        return QVariant(true);
    });
}
