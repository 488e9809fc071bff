#pragma once

#include "startup/Conexiones.h"
#include "startup/ConnectionProfiles.h"
#include "startup/Autenticacion.h"
#include "security/clsSeguridad.h"
#include "startup/StartupUi.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"

#include <functional>
#include <memory>

class Clock;

// The start-up sequence and the one orderly way out once the connections are open.
class Arranque
{
public:
    // Where the program finds its files on this workstation.
    struct Entorno
    {
        QString carpetaPrograma;     // the application folder; version.ini lies beside it
        QString carpetaUsuario;      // the user's config folder: registration marker, connection choice marker
        QString usuarioSistema;
        QString perfiles;            // connection profiles file
        QString claveCifrado;
        // The administrator that an installation without users may create; the password must be
        // changed at its first login.
        QString aliasAdministrador;
        QString claveAdministrador;
        QString marcaEleccion() const { return carpetaUsuario + QStringLiteral("/ORVIK_Conselect.txt"); }
        static Entorno actual();
    };
    enum class Fin { Principal, Terminado };
    using Terminar = std::function<void(int exitCode)>;

    Arranque(StartupUi &ui, const Clock &reloj, Entorno entorno, Terminar terminar);

    // Runs start-up up to the main window. Every way out before it goes through Terminar.
    Fin Main();
    // Audits the exit when asked, closes the database sessions and both connections, and ends.
    void FinalizarAplicacion(bool auditar);

    const Sesion &sesion() const { return m_sesion; }

private:
    Fin terminar(int exitCode);
    Fin ejecutar();
    int autenticar(const StartupUi::Login &login);
    void llamarEnAmbas(const QString &rutina, const QVariantMap &parametros);
    QVariantMap sesionBD() const;

    StartupUi &m_ui;
    const Clock &m_reloj;
    Entorno m_entorno;
    Terminar m_terminar;
    ConnectionProfiles m_perfiles;
    Conexiones m_conexiones;
    std::unique_ptr<Autenticacion> m_seguridad;
    std::unique_ptr<clsSeguridad> m_permisos;
    std::unique_ptr<clsEmpresa> m_empresaLogin;
    std::unique_ptr<clsUsuario> m_usuario;
    Sesion m_sesion;
};
