#include "components/cipher/ClaveUsuario.h"

#include "components/cipher/PasswordHash.h"
#include "components/cipher/clsCifrado.h"
#include "platform/database/Connection.h"

#include <sodium.h>

namespace {

// Hashes of a random password nobody knows, made once per run.
const QString &hashSinUsuario()
{
    static const QString hash = [] {
        unsigned char bytes[32];
        randombytes_buf(bytes, sizeof bytes);
        return PasswordHash::hash(QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(bytes), sizeof bytes).toBase64()));
    }();
    return hash;
}

} // namespace

ClaveUsuario::Comprobacion ClaveUsuario::comprobar(const QString &password, const QString &passwordMinusculas, const QString &tecleada,
                                                   bool exacta)
{
    if (PasswordHash::isHash(password)) {
        if (PasswordHash::verify(password, tecleada))
            return {true, tecleada};
        return {!exacta && PasswordHash::isHash(passwordMinusculas) && PasswordHash::verify(passwordMinusculas, tecleada.toLower()),
                std::nullopt};
    }
    // Comparing a legacy form costs nothing: spend the work of a hash check all the same, so that
    // such a user answers as fast as any other.
    comprobarSinUsuario(tecleada, exacta);
    const Qt::CaseSensitivity sensitivity = exacta ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A plain password is the stored text, whatever letter case matched it.
    if (password.compare(tecleada, sensitivity) == 0)
        return {true, password};
    if (clsCifrado::Descifrar(password, clsCifrado::ClavePredeterminada()) == tecleada)
        return {true, tecleada};
    return {};
}

void ClaveUsuario::comprobarSinUsuario(const QString &tecleada, bool exacta)
{
    comprobar(hashSinUsuario(), hashSinUsuario(), tecleada, exacta);
}

void ClaveUsuario::prepararSinUsuario()
{
    hashSinUsuario();
}

void ClaveUsuario::renovar(const Connection &conexion, int usuario, const QString &password, const QString &passwordMinusculas,
                           const Comprobacion &comprobacion, const QString &tecleada)
{
    if (comprobacion.original) {
        if (PasswordHash::needsRehash(password) || PasswordHash::needsRehash(passwordMinusculas))
            guardarHashes(conexion, usuario, *comprobacion.original);
    } else if (PasswordHash::needsRehash(passwordMinusculas)) {
        // Only the small-letter form is known: the exact one stays as it is.
        conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET PasswordMinusculas = ? WHERE Codigo = ?"),
                         {PasswordHash::hash(tecleada.toLower()), usuario});
    }
}

void ClaveUsuario::guardarHashes(const Connection &conexion, int usuario, const QString &clave)
{
    conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET Password = ?, PasswordMinusculas = ? WHERE Codigo = ?"),
                     {PasswordHash::hash(clave), PasswordHash::hash(clave.toLower()), usuario});
}
