#include "components/cipher/ClaveUsuario.h"

#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "platform/database/Connection.h"

bool ClaveUsuario::coincide(const QString &password, const QString &passwordMinusculas, const QString &tecleada, bool exacta)
{
    if (PasswordHash::isHash(password)) {
        if (PasswordHash::verify(password, tecleada))
            return true;
        return !exacta && PasswordHash::isHash(passwordMinusculas) && PasswordHash::verify(passwordMinusculas, tecleada.toLower());
    }
    const Qt::CaseSensitivity sensitivity = exacta ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return password.compare(tecleada, sensitivity) == 0
           || clsCifrado::Descifrar(password, clsCifrado::ClavePredeterminada()) == tecleada;
}

void ClaveUsuario::guardarHashes(const Connection &conexion, int usuario, const QString &clave)
{
    conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET Password = ?, PasswordMinusculas = ? WHERE Codigo = ?"),
                     {PasswordHash::hash(clave), PasswordHash::hash(clave.toLower()), usuario});
}
