#include "startup/Autenticacion.h"

#include "startup/CambioClave.h"
#include "components/cipher/ClaveUsuario.h"
#include "components/cipher/PasswordHash.h"
#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"

#include <QSysInfo>

namespace {

const QString atencion = QStringLiteral("¡ Atención !");

// Whole minute boundaries between two moments, as a server counts them: 10:00:59 to 10:01:00 is 1.
qint64 minuteBoundaries(const QDateTime &from, const QDateTime &to)
{
    return to.toSecsSinceEpoch() / 60 - from.toSecsSinceEpoch() / 60;
}

} // namespace

struct Autenticacion::Usuario
{
    int codigo = 0;
    QString password;
    QString passwordMinusculas;
    bool accesoCentral = false;
    QDateTime fechaBloqueo;
    int intentos = 0;
    QDate fechaPassword;
    bool forzarPass = false;
};

Autenticacion::Autenticacion(Connection conexion, const Clock &reloj, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_reloj(reloj), m_dialogos(dialogos)
{
}

QString Autenticacion::host()
{
    return QSysInfo::machineHostName();
}

void Autenticacion::aviso(const QString &texto, bool critico)
{
    m_dialogos.message(texto, atencion, critico ? DialogIcon::Critical : DialogIcon::Warning);
}

bool Autenticacion::InsertarOperacion(int usuario, int operacion)
{
    try {
        m_conexion.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Auditoria (Cod_Usuario, FechaOperacion, Operacion, Host) "
                                          "VALUES (?, ?, ?, ?)"),
                           {usuario, m_reloj.now(), operacion, host()});
        return true;
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), QStringLiteral("modPrincipal:Seguridad_InsertarOperacion"));
        return false;
    }
}

bool Autenticacion::AutenticarUsuario(int &codigoUsuario, const QString &login, const QString &password, int empresa,
                                  clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave)
{
    codigoUsuario = 0;
    try {
        return autenticar(codigoUsuario, login, password, empresa, empresaLogin, cambioClave);
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), QStringLiteral("modPrincipal:Seguridad_AutenticarUsuario"));
        return false;
    }
}

bool Autenticacion::autenticar(int &codigoUsuario, const QString &login, const QString &password, int empresa,
                           clsEmpresa &empresaLogin, DialogoCambioClave &cambioClave)
{
    if (empresa > 0) {
        empresaLogin.setCodigo(empresa);
        if (!empresaLogin.Cargar())
            throw DatabaseError(empresaLogin.ultimoError());
    }
    const bool segura = empresaLogin.Parametro(QStringLiteral("Seg_UsuariosContraseñaSegura")).toBool();
    const int intentosBloqueo = empresaLogin.Parametro(QStringLiteral("Seg_UsuariosNroIntentosBloqueoCuenta")).toInt();
    const int minutosBloqueo = empresaLogin.Parametro(QStringLiteral("Seg_UsuariosTiempoBloqueo")).toInt();

    const std::optional<Usuario> leido = leerUsuario(login);
    if (!leido) {
        aviso(QStringLiteral("Usuario y/o contraseña incorrectos"));
        return false;
    }
    const Usuario &usuario = *leido;

    // A locked account is refused even with the right password.
    const QDateTime ahora = m_reloj.now();
    if (intentosBloqueo != 0 && usuario.fechaBloqueo > ahora) {
        InsertarOperacion(usuario.codigo, AccesoBloqueado);
        m_dialogos.message(QStringLiteral("Cuenta bloqueada, espere %1 minutos.").arg(minuteBoundaries(ahora, usuario.fechaBloqueo)),
                           atencion, DialogIcon::Information);
        return false;
    }

    if (!ClaveUsuario::coincide(usuario.password, usuario.passwordMinusculas, password, segura)) {
        rechazar(usuario, intentosBloqueo, minutosBloqueo);
        return false;
    }
    // Older stored forms, and hashes made with weaker settings, become today's hashes.
    if (PasswordHash::needsRehash(usuario.password))
        ClaveUsuario::guardarHashes(m_conexion, usuario.codigo, password);
    if (!aceptar(usuario, empresa, empresaLogin, cambioClave))
        return false;
    codigoUsuario = usuario.codigo;
    return true;
}

std::optional<Autenticacion::Usuario> Autenticacion::leerUsuario(const QString &login) const
{
    // The alias is found whatever its letter case, as the login always has.
    ResultSet fila = m_conexion.query(
        QStringLiteral("SELECT Codigo, Password, PasswordMinusculas, AccesoCentral, FechaBloqueo, IntentosAut, FechaPassword, ForzarPass "
                       "FROM SGD_Usuarios WHERE lower(Alias) = lower(?)"),
        {login});
    if (!fila.next())
        return std::nullopt;
    Usuario usuario;
    usuario.codigo = fila.integer(QStringLiteral("Codigo"));
    usuario.password = fila.text(QStringLiteral("Password"));
    usuario.passwordMinusculas = fila.text(QStringLiteral("PasswordMinusculas"));
    usuario.accesoCentral = fila.flag(QStringLiteral("AccesoCentral"));
    usuario.fechaBloqueo = fila.dateTime(QStringLiteral("FechaBloqueo"));
    usuario.intentos = fila.integer(QStringLiteral("IntentosAut"));
    usuario.fechaPassword = fila.date(QStringLiteral("FechaPassword"));
    usuario.forzarPass = fila.flag(QStringLiteral("ForzarPass"));
    return usuario;
}

bool Autenticacion::aceptar(const Usuario &usuario, int empresa, clsEmpresa &empresaLogin,
                        DialogoCambioClave &cambioClave)
{
    const int grupos = m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios_Grupos WHERE CodUsuario = ?"), {usuario.codigo}).toInt();
    if (grupos == 0) {
        InsertarOperacion(usuario.codigo, SinGrupo);
        aviso(QStringLiteral("El usuario no tiene un grupo asignado, no puede acceder al sistema"));
        return false;
    }
    if (empresaLogin.Parametro(QStringLiteral("OficinaCentral")).toBool() && !usuario.accesoCentral) {
        InsertarOperacion(usuario.codigo, SinAccesoCentral);
        aviso(QStringLiteral("Acceso en Oficina Central no permitido. Consulte al administrador del sistema."));
        return false;
    }
    InsertarOperacion(usuario.codigo, empresa > 0 ? AccesoConEmpresa : AccesoSinEmpresa);
    m_conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET IntentosAut = 0, FechaAut = ? WHERE Codigo = ?"), {m_reloj.now(), usuario.codigo});

    const int dias = empresaLogin.Parametro(QStringLiteral("Seg_UsuariosCaducidadContraseña")).toInt();
    const bool caducada = dias > 0 && usuario.fechaPassword.addDays(dias) < m_reloj.today();
    if ((usuario.forzarPass || caducada) && !cambioClave.mostrar(empresaLogin, m_conexion, usuario.codigo)) {
        InsertarOperacion(usuario.codigo, Salida);
        return false;
    }
    return true;
}

void Autenticacion::rechazar(const Usuario &usuario, int intentosBloqueo, int minutosBloqueo)
{
    InsertarOperacion(usuario.codigo, ClaveErronea);
    // A counter already at or past the limit (the limit was lowered, or grew while locking was
    // off) locks on this failure too: the lock-out cannot be escaped.
    const bool bloquear = intentosBloqueo > 0 && minutosBloqueo > 0 && usuario.intentos + 1 >= intentosBloqueo;
    {
        Transaction transaccion = m_conexion.transaction();
        if (bloquear)
            m_conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET FechaBloqueo = ?, IntentosAut = 0 WHERE Codigo = ?"),
                               {m_reloj.now().addSecs(qint64(minutosBloqueo) * 60), usuario.codigo});
        m_conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET IntentosAut = IntentosAut + 1 WHERE Codigo = ?"), {usuario.codigo});
        transaccion.commit();
    }
    if (bloquear) {
        InsertarOperacion(usuario.codigo, CuentaBloqueada);
        aviso(QStringLiteral("Usuario y/o contraseña incorrectos.\r\nCuenta bloqueada temporalmente durante %1 minutos.").arg(minutosBloqueo));
    } else {
        aviso(QStringLiteral("Usuario y/o contraseña incorrectos"));
    }
}

bool Autenticacion::Comprobar_Tablas(const QString &aliasAdministrador, const QString &claveAdministrador)
{
    if (m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios")).toInt() > 0)
        return true;
    if (!m_dialogos.question(QStringLiteral("No hay usuarios definidos. ¿Desea crear el usuario por defecto?"), QStringLiteral("¡ ATENCIÓN !")))
        return true;

    Transaction transaccion = m_conexion.transaction();
    // The administrator must replace the installation's default password at the first login.
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas, Nombre, FechaPassword, ForzarPass) "
                                      "VALUES (1, ?, ?, ?, 'ADMINISTRADOR', ?, 1)"),
                       {aliasAdministrador, PasswordHash::hash(claveAdministrador), PasswordHash::hash(claveAdministrador.toLower()), m_reloj.now()});
    m_conexion.execute(QStringLiteral("DELETE FROM SGD_Grupos"));
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Grupos (Codigo, Nombre) VALUES (1, 'ADMINISTRADORES')"));
    m_conexion.execute(QStringLiteral("DELETE FROM SGD_Usuarios_Grupos"));
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (1, 1)"));
    m_conexion.execute(QStringLiteral("DELETE FROM SGD_Empresas_Grupos"));
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Empresas_Grupos (Cod_Empresa, Cod_Grupo) SELECT Codigo, 1 FROM Empresas"));
    if (m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_TiposMenus")).toInt() == 0) {
        m_conexion.execute(QStringLiteral("INSERT INTO SGD_TiposMenus (Codigo, Nombre) VALUES (1, 'Sólo Lectura')"));
        m_conexion.execute(QStringLiteral("INSERT INTO SGD_TiposMenus (Codigo, Nombre) VALUES (2, 'Acceso Total')"));
    }
    m_conexion.execute(QStringLiteral("DELETE FROM SGD_Menus_Grupos"));
    transaccion.commit();
    return true;
}

QList<Autenticacion::EmpresaLogin> Autenticacion::EmpresasLogin(const Connection &conexion)
{
    QList<EmpresaLogin> empresas;
    ResultSet filas = conexion.query(QStringLiteral("SELECT a.Codigo, a.Nombre_1, COALESCE(b.Valor, '0') AS Valor FROM Empresas a "
                                                    "LEFT JOIN Empresas_Parametros_Valores b ON a.Codigo = b.Cod_Empresa AND b.IdPrm = 88 "
                                                    "ORDER BY a.Codigo"));
    while (filas.next())
        empresas.append({filas.integer(QStringLiteral("Codigo")), filas.text(QStringLiteral("Nombre_1")),
                         filas.real(QStringLiteral("Valor")) == 1.0});
    return empresas;
}
