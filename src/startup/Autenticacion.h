#pragma once

#include "platform/database/Connection.h"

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

    static QList<EmpresaLogin> EmpresasLogin(const Connection &conexion);
    static QString host();

private:
    struct Usuario;
    bool autenticar(int &codigoUsuario, const QString &login, const QString &password, int empresa,
                    clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave);
    std::optional<Usuario> leerUsuario(const QString &login) const;
    bool aceptar(const Usuario &usuario, int empresa, clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave);
    void rechazar(const Usuario &usuario, int intentosBloqueo, int minutosBloqueo);
    void aviso(const QString &texto, bool critico = false);

    Connection m_conexion;
    const Clock &m_reloj;
    DialogService &m_dialogos;
};
