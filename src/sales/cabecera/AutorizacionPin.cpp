/*
 * Asks for the alias and PIN of an authorising user through the dialog service, then checks the
 * PIN against that user's stored password values. Pedir drives the two prompts and reports the
 * outcome. Comprobar does the lookup and leaves the comparison to ClaveUsuario, and a company
 * parameter decides how strict it is about letter case. Database errors raised by the check are
 * caught in Pedir, shown, and counted as a refusal.
 */
#include "sales/cabecera/AutorizacionPin.h"

#include "components/cipher/ClaveUsuario.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"

namespace {

const QString Titulo = QStringLiteral("Autorización");

}

AutorizacionPin::AutorizacionPin(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

bool AutorizacionPin::Pedir() const
{
    const std::optional<QString> alias = m_dialogos.input(QStringLiteral("Usuario que autoriza:"), Titulo);
    // Cancelling either prompt returns false at once, without any message or database access.
    if (!alias)
        return false;
    const std::optional<QString> pin = m_dialogos.input(QStringLiteral("PIN de seguridad:"), Titulo, {}, true);
    if (!pin)
        return false;
    // Only DatabaseError is caught here. A wrong PIN gets a warning and a database failure gets a
    // critical message, and both fall through to false.
    try {
        if (Comprobar(*alias, *pin))
            return true;
        m_dialogos.message(QStringLiteral("El PIN de seguridad no es válido."), Titulo, DialogIcon::Warning);
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), Titulo);
    }
    return false;
}

bool AutorizacionPin::Comprobar(const QString &alias, const QString &pin) const
{
    const bool exacta = m_empresa.Parametro(QStringLiteral("Seg_UsuariosContraseñaSegura")).toBool();
    // The alias whatever its letter case, as the login finds it; typed exactly it wins.
    ResultSet usuario = m_conexion.query(QStringLiteral("SELECT Password, PasswordMinusculas FROM SGD_Usuarios WHERE lower(Alias) = lower(?) "
                                                        "ORDER BY CASE WHEN Alias = ? THEN 0 ELSE 1 END, Codigo"),
                                         {alias, alias});
    // Only the first row is read. The ORDER BY puts an exact-case alias first and then the lowest
    // Codigo, so if "Ana" and "ana" both exist, typing "ana" checks the "ana" row.
    if (!usuario.next()) {
        // As long as for a known alias, so the delay does not tell which aliases exist.
        ClaveUsuario::comprobarSinUsuario(pin, exacta);
        return false;
    }
    // Both stored columns are passed together with exacta, and ClaveUsuario decides the match.
    return ClaveUsuario::coincide(usuario.text(QStringLiteral("Password")), usuario.text(QStringLiteral("PasswordMinusculas")), pin,
                                  exacta);
}
