/*
 * Checks a user's request to change the password and stores the new one. cambiar runs its checks
 * in order and returns the text of the first one that fails: empty, mismatch, unknown user, wrong
 * current password, same as current. Only then does it call guardar, which writes both hashes and
 * resets the related columns in one transaction. A DatabaseError from either step becomes the
 * returned text.
 */
#include "startup/CambioClave.h"

#include "components/cipher/ClaveUsuario.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"

QString CambioClave::cambiar(const Connection &conexion, int usuario, const QString &actual, const QString &nueva,
                             const QString &repetida, const Clock &reloj)
{
    if (nueva.isEmpty())
        return QStringLiteral("La nueva contraseña no puede estar vacía.");
    if (nueva != repetida)
        return QStringLiteral("La nueva contraseña y su repetición no coinciden.");
    try {
        ResultSet fila = conexion.query(QStringLiteral("SELECT Password, PasswordMinusculas FROM SGD_Usuarios WHERE Codigo = ?"), {usuario});
        if (!fila.next())
            return QStringLiteral("El usuario no existe.");
        const QString guardada = fila.text(QStringLiteral("Password"));
        const QString minusculas = fila.text(QStringLiteral("PasswordMinusculas"));
        // The current password is verified before the new one is compared with it, so a wrong
        // current password is always reported first.
        if (!ClaveUsuario::coincide(guardada, minusculas, actual, true))
            return QStringLiteral("La contraseña actual no es correcta.");
        // This comparison is case-sensitive, so a new password that differs from the current one
        // only in letter case passes.
        if (nueva == actual)
            return QStringLiteral("La nueva contraseña debe ser distinta de la actual.");

        // If guardar throws, the catch below turns the error into the answer, and the commit at
        // its end is never reached.
        guardar(conexion, usuario, nueva, reloj);
        return {};
    } catch (const DatabaseError &error) {
        return error.message();
    }
}

void CambioClave::guardar(const Connection &conexion, int usuario, const QString &nueva, const Clock &reloj)
{
    // The hashes and the reset columns share this transaction, and commit is the last step.
    Transaction transaccion = conexion.transaction();
    ClaveUsuario::guardarHashes(conexion, usuario, nueva);
    conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET FechaPassword = ?, ForzarPass = 0, IntentosAut = 0, FechaBloqueo = ? "
                                    "WHERE Codigo = ?"),
                     {reloj.now(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)), usuario});
    transaccion.commit();
}
