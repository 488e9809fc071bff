#pragma once

#include "platform/database/Connection.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"

// How the procedures of the replenishment and warehouse-order classes run: in one transaction, so
// that a refusal or a database error, thrown as DatabaseError, leaves everything as it was. The
// error is shown under the procedure's title ("clsPedidos_Alm::Insertar") and answers false.
namespace Procedimiento {

template <typename Cuerpo>
bool Ejecutar(const Connection &conexion, DialogService &dialogos, const QString &titulo, Cuerpo cuerpo)
{
    try {
        Transaction transaccion = conexion.transaction();
        cuerpo();
        transaccion.commit();
        return true;
    } catch (const DatabaseError &error) {
        dialogos.critical(error.message(), titulo);
        return false;
    }
}

} // namespace Procedimiento
