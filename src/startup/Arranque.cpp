/*
 * Runs the program's start-up: it records the version for this user, opens the main and accounting
 * connections through a profile chooser, and fills the shared session with them. It then prepares
 * the security objects, allows up to three logins and hands the session to the main window. Every
 * exit before connections open goes through the Terminar callback. Afterwards, refused logins and
 * database errors end through FinalizarAplicacion, which closes the session rows on both
 * databases, drops the owned objects and closes the connections before calling Terminar.
 */
#include "startup/Arranque.h"

#include "startup/RegistroVersion.h"
#include "startup/SesionesAbandonadas.h"
#include "startup/Autenticacion.h"
#include "components/cipher/clsCifrado.h"
#include "components/utilities/Ayudantes.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QCoreApplication>

// Installation settings may override the cipher key and the default administrator's alias and
// password; the literals are used only when a key is absent.
Arranque::Entorno Arranque::Entorno::actual()
{
    const SettingsStore instalacion(AppPaths::installationSettingsPath());
    return {QCoreApplication::applicationDirPath(),
            AppPaths::configDir(),
            RegistroVersion::UsuarioSistema(),
            AppPaths::profilesPath(),
            instalacion.text(QStringLiteral("Cifrado/Clave"), clsCifrado::ClavePredeterminada()),
            instalacion.text(QStringLiteral("Seguridad/AliasAdministrador"), QStringLiteral("ad")),
            instalacion.text(QStringLiteral("Seguridad/ClaveAdministrador"), QStringLiteral("zv"))};
}

// m_perfiles and m_conexiones are built from m_entorno, not the moved-from argument, which works
// because they are declared after m_entorno and m_perfiles.
Arranque::Arranque(StartupUi &ui, const Clock &reloj, Entorno entorno, Terminar terminar)
    : m_ui(ui), m_reloj(reloj), m_entorno(std::move(entorno)), m_terminar(std::move(terminar)),
      m_perfiles(m_entorno.perfiles, m_entorno.claveCifrado), m_conexiones(m_perfiles, ui.dialogos())
{
    m_sesion.reloj = &m_reloj;
    m_sesion.dialogos = &ui.dialogos();
}

Arranque::Fin Arranque::terminar(int exitCode)
{
    m_terminar(exitCode);
    return Fin::Terminado;
}

Arranque::Fin Arranque::Main()
{
    const RegistroVersion registro(m_entorno.carpetaPrograma, m_entorno.carpetaUsuario, m_entorno.usuarioSistema);
    // Components are registered only when the version record asks for it and the user agrees; only
    // then is the user's version copy refreshed.
    if (registro.NeedRegister() && m_ui.registrarComponentes())
        registro.CopiarVersionUsuario();
    m_sesion.version = registro.Version();

    const auto elegir = [this](const QStringList &perfiles, const QString &actual) { return m_ui.elegirPerfil(perfiles, actual); };
    // No database or a cancelled choice ends with exit code 0, a failure with 1; only open
    // connections continue.
    switch (m_conexiones.AbrirConexiones(m_entorno.marcaEleccion(), elegir)) {
    case Conexiones::Resultado::SinBaseDatos:
    case Conexiones::Resultado::Cancelado:
        return terminar(0);
    case Conexiones::Resultado::Fallo:
        return terminar(1);
    case Conexiones::Resultado::Abiertas:
        break;
    }
    m_sesion.Conexion = m_conexiones.principal();
    m_sesion.ConexionCont = m_conexiones.contabilidad();
    m_sesion.perfil = m_conexiones.perfil();
    m_sesion.odbc = {m_conexiones.ODBCNombre(), m_conexiones.ODBCBaseDatos(), m_conexiones.ODBCUsuario()};
    m_sesion.odbcCont = {m_conexiones.ODBCNombreContabilidad(), m_conexiones.ODBCBaseDatosContabilidad(),
                         m_conexiones.ODBCUsuarioContabilidad()};
    m_sesion.cadenaConexion = m_conexiones.CadenaConexion();

    // Any DatabaseError raised after the connections open lands here: the message is shown,
    // support shortcuts are created, and the program ends without auditing an exit.
    try {
        return ejecutar();
    } catch (const DatabaseError &error) {
        m_ui.dialogos().message(QStringLiteral("Ha ocurrido un error en la aplicación.\n\n") + error.message(),
                                QStringLiteral("Zelvorin:Main"), DialogIcon::Critical);
        Ayudantes::CrearAccesosSoporte(m_entorno.carpetaPrograma, QStringLiteral("Soporte Orvik"));
        FinalizarAplicacion(false);
        return Fin::Terminado;
    }
}

Arranque::Fin Arranque::ejecutar()
{
    // Session rows that earlier processes on this host left open are closed before this process
    // registers its own.
    SesionesAbandonadas::cerrar(m_sesion.Conexion, Autenticacion::host(), m_reloj.now(), QCoreApplication::applicationPid());
    m_permisos = std::make_unique<clsSeguridad>(m_sesion.Conexion, m_ui.dialogos());
    m_permisos->setModuloActual(1);
    m_sesion.seguridad = m_permisos.get();
    m_seguridad = std::make_unique<Autenticacion>(m_sesion.Conexion, m_reloj, m_ui.dialogos());
    m_seguridad->Comprobar_Tablas(m_entorno.aliasAdministrador, m_entorno.claveAdministrador);
    m_empresaLogin = std::make_unique<clsEmpresa>(m_sesion.Conexion, m_reloj);
    m_usuario = std::make_unique<clsUsuario>(m_sesion.Conexion);
    m_sesion.cEmpresa = m_empresaLogin.get();
    m_sesion.usuario = m_usuario.get();

    int codigoUsuario = 0;
    // At most three attempts; a cancelled prompt ends at once. If the third attempt still gives
    // code 0, the check below ends the program without auditing.
    for (int intento = 1; intento <= 3 && codigoUsuario == 0; ++intento) {
        const auto login = m_ui.pedirLogin(m_sesion);
        if (!login) {
            FinalizarAplicacion(false);
            return Fin::Terminado;
        }
        codigoUsuario = autenticar(*login);
    }
    if (codigoUsuario == 0) {
        FinalizarAplicacion(false);
        return Fin::Terminado;
    }

    // The user needs the login company before loading; a failed load is rethrown so Main reports
    // it.
    m_usuario->setEmpresa(m_empresaLogin.get());
    if (!m_usuario->Cargar(codigoUsuario))
        throw DatabaseError(m_usuario->ultimoError());
    m_usuario->CompletarCarga();

    QVariantMap registro = sesionBD();
    registro.insert(QStringLiteral("Cod_Usuario"), m_usuario->Codigo());
    // The session row is registered in both databases with the user's code added.
    llamarEnAmbas(QStringLiteral("SQL_SPIDRequest"), registro);

    // The main window keeps the session and the login company; closing it ends the program with
    // the exit audited.
    m_ui.mostrarPrincipal(m_sesion, m_empresaLogin->Codigo(), [this] { FinalizarAplicacion(true); });
    return Fin::Principal;
}

int Arranque::autenticar(const StartupUi::Login &login)
{
    // The flag AutenticarUsuario returns is ignored: it resets the code to 0 and sets it only on
    // success, so 0 alone means refused.
    int codigo = 0;
    m_seguridad->AutenticarUsuario(codigo, login.alias, login.password, login.empresa, *m_empresaLogin, m_ui.cambioClave());
    return codigo;
}

QVariantMap Arranque::sesionBD() const
{
    // Identifies this process's session row; the moment is read again at each call, so request and
    // close carry different times.
    return {{QStringLiteral("Host"), Autenticacion::host()},
            {QStringLiteral("Programa"), QStringLiteral("Zelvorin ") + m_sesion.version},
            {QStringLiteral("Proceso"), QCoreApplication::applicationPid()},
            {QStringLiteral("Momento"), m_reloj.now()}};
}

void Arranque::llamarEnAmbas(const QString &rutina, const QVariantMap &parametros)
{
    // The main connection is called first; if it throws, the accounting call is skipped.
    m_sesion.Conexion.call(rutina, parametros);
    m_sesion.ConexionCont.call(rutina, parametros);
}

void Arranque::FinalizarAplicacion(bool auditar)
{
    // Nothing is written when the main connection is closed; the exit is audited only when asked
    // and a user was loaded.
    if (m_sesion.Conexion.isOpen()) {
        if (auditar && m_usuario)
            m_seguridad->InsertarOperacion(m_usuario->Codigo(), Autenticacion::Salida);
        try {
            llamarEnAmbas(QStringLiteral("SQL_SPIDClose"), sesionBD());
        } catch (const DatabaseError &) {
            // The program ends all the same; an unclosed session row is only a record.
        }
    }
    // The session is cleared first because it holds pointers to the objects reset after it.
    m_sesion = Sesion{};
    m_seguridad.reset();
    m_permisos.reset();
    m_usuario.reset();
    m_empresaLogin.reset();
    m_conexiones.cerrar();
    m_terminar(0);
}
