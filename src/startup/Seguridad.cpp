#include "Seguridad.h"

#include "database/Connection.h"
#include "database/DatabaseError.h"
#include "services/Clock.h"
#include "services/DialogService.h"

#include <QSysInfo>

QString Seguridad::host()
{
    return QSysInfo::machineHostName();
}

bool Seguridad::InsertarOperacion(const Connection &connection, int usuario, int operacion, const Clock &clock,
                                  DialogService &dialogs)
{
    try {
        connection.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Auditoria (Cod_Usuario, FechaOperacion, Operacion, Host) "
                                          "VALUES (?, ?, ?, ?)"),
                           {usuario, clock.now(), operacion, host()});
        return true;
    } catch (const DatabaseError &error) {
        dialogs.critical(error.message(), QStringLiteral("modPrincipal:Seguridad_InsertarOperacion"));
        return false;
    }
}
