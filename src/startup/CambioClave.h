#pragma once

#include <QString>

class Clock;
class Connection;
class clsEmpresa;

// The change of a user's password: the rules a user expects and the update of the stored hashes,
// the date of the change and the forced-change mark.
class CambioClave
{
public:
    // Empty when the password was changed; otherwise the reason, and nothing changed.
    static QString cambiar(const Connection &conexion, int usuario, const QString &actual, const QString &nueva,
                           const QString &repetida, const Clock &reloj);
    // Stores a new password: both hashes, the date of the change; no change forced any more, and
    // the failed-attempt counter and any lock cleared.
    static void guardar(const Connection &conexion, int usuario, const QString &nueva, const Clock &reloj);
};

// The password-change dialog: shown for a user who must change the password; answers whether
// it was changed.
class DialogoCambioClave
{
public:
    virtual ~DialogoCambioClave() = default;
    virtual bool mostrar(clsEmpresa &empresa, const Connection &conexion, int usuario) = 0;
};
