#pragma once

#include "platform/database/Connection.h"

#include <QDateTime>
#include <QList>
#include <optional>
#include <QString>

class Clock;
class DialogService;
class DialogoCambioClave;
class clsEmpresa;

// Login, lock-out and the audit trail of the security tables.
class Autenticacion
{
public:
    enum Operacion {
        AccesoConEmpresa = 0,
        Salida = 1,
        ClaveErronea = 2,
        CuentaBloqueada = 3,
        AccesoSinEmpresa = 4,
        AccesoBloqueado = 7,
        SinAccesoCentral = 8,
        SinGrupo = 9,
        EmpresaNoPermitida = 10,   // correct password, but no group of the user may work in the company
    };

    // A company offered at login; Id 88 = 1 marks the one to preselect.
    struct EmpresaLogin
    {
        int codigo = 0;
        QString nombre;
        bool preseleccionada = false;
    };

    Autenticacion(Connection conexion, const Clock &reloj, DialogService &dialogos);

    // Host and time come from the program. A failure shows its box and answers false.
    bool InsertarOperacion(int usuario, int operacion);
    // Checks a login against SGD_Usuarios with lock-out, audit, groups, central office, expiry
    // and forced change. The login context is loaded first when a company was chosen; its
    // parameters rule the checks.
    bool AutenticarUsuario(int &codigoUsuario, const QString &login, const QString &password, int empresa,
                           clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave);
    // On an installation without users, offers to create the administrator with the given alias
    // and password (stored hashed, to be changed at the first login). Always true.
    bool Comprobar_Tablas(const QString &aliasAdministrador, const QString &claveAdministrador);
    // Sets a user's password on the administrator's word: both hashes renewed, the lock and the
    // failed-attempt counter cleared, no change forced. The alias is found as the login finds it.
    // False when no user has that alias.
    static bool EstablecerClave(const Connection &conexion, const Clock &reloj, const QString &alias, const QString &clave);

    static QList<EmpresaLogin> EmpresasLogin(const Connection &conexion);
    static QString host();

private:
    struct Usuario;
    struct Bloqueo;
    enum class Fallo { Contado, Bloquea, YaBloqueada };
    bool autenticar(int &codigoUsuario, const QString &login, const QString &password, int empresa,
                    clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave);
    std::optional<Usuario> leerUsuario(const QString &login) const;
    bool aceptar(const Usuario &usuario, int empresa, const Bloqueo &bloqueo, clsEmpresa &empresaLogin,
                 DialogoCambioClave &cambioClave);
    bool empresaPermitida(int usuario, int empresa) const;
    bool abrirSesion(int usuario, int empresa, const Bloqueo &bloqueo);
    bool rechazar(const Usuario &usuario, const Bloqueo &bloqueo);
    Fallo contarFallo(int usuario, const Bloqueo &bloqueo);
    bool rechazarBloqueada(int usuario, const QDateTime &fechaBloqueo);
    QDateTime fechaBloqueo(int usuario) const;
    // Writes an audit row inside the caller's transaction; a failure reaches the caller.
    void auditar(int usuario, int operacion);
    void aviso(const QString &texto, bool critico = false);

    Connection m_conexion;
    const Clock &m_reloj;
    DialogService &m_dialogos;
};
