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

// The user a login names: the alias whatever its letter case, as the login always has found it;
// an alias typed exactly wins over one that differs only in letter case.
ResultSet usuarioPorAlias(const Connection &conexion, const QString &campos, const QString &alias)
{
    return conexion.query(QStringLiteral("SELECT ") + campos
                              + QStringLiteral(" FROM SGD_Usuarios WHERE lower(Alias) = lower(?) "
                                               "ORDER BY CASE WHEN Alias = ? THEN 0 ELSE 1 END, Codigo"),
                          {alias, alias});
}

// The condition, bound with the lock-out limit and now, under which an account is open: locking
// is off, or its lock has ended. It is part of every statement that changes the account after a
// check, so that the test and the change are one step whatever other workstations do meanwhile.
const QString cuentaAbierta = QStringLiteral("(? = 0 OR FechaBloqueo <= ?)");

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

// Lock-out as the login company sets it.
struct Autenticacion::Bloqueo
{
    int intentos = 0;   // consecutive failures that lock; 0 = locking off
    int minutos = 0;    // lock duration; 0 = no lock is ever set
};

Autenticacion::Autenticacion(Connection conexion, const Clock &reloj, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_reloj(reloj), m_dialogos(dialogos)
{
    ClaveUsuario::prepararSinUsuario();
}

QString Autenticacion::host()
{
    return QSysInfo::machineHostName();
}

void Autenticacion::aviso(const QString &texto, bool critico)
{
    m_dialogos.message(texto, atencion, critico ? DialogIcon::Critical : DialogIcon::Warning);
}

void Autenticacion::auditar(int usuario, int operacion)
{
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Auditoria (Cod_Usuario, FechaOperacion, Operacion, Host) "
                                      "VALUES (?, ?, ?, ?)"),
                       {usuario, m_reloj.now(), operacion, host()});
}

bool Autenticacion::InsertarOperacion(int usuario, int operacion)
{
    try {
        auditar(usuario, operacion);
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
    const Bloqueo bloqueo{empresaLogin.Parametro(QStringLiteral("Seg_UsuariosNroIntentosBloqueoCuenta")).toInt(),
                          empresaLogin.Parametro(QStringLiteral("Seg_UsuariosTiempoBloqueo")).toInt()};

    const std::optional<Usuario> leido = leerUsuario(login);
    if (!leido) {
        ClaveUsuario::comprobarSinUsuario(password, segura);
        aviso(QStringLiteral("Usuario y/o contraseña incorrectos"));
        return false;
    }
    const Usuario &usuario = *leido;

    // A locked account is refused even with the right password.
    if (bloqueo.intentos != 0 && usuario.fechaBloqueo > m_reloj.now())
        return rechazarBloqueada(usuario.codigo, usuario.fechaBloqueo);

    const ClaveUsuario::Comprobacion comprobacion = ClaveUsuario::comprobar(usuario.password, usuario.passwordMinusculas, password, segura);
    if (!comprobacion.coincide)
        return rechazar(usuario, bloqueo);
    // Older stored forms, and hashes made with weaker settings, become today's hashes.
    ClaveUsuario::renovar(m_conexion, usuario.codigo, usuario.password, usuario.passwordMinusculas, comprobacion, password);
    if (!aceptar(usuario, empresa, bloqueo, empresaLogin, cambioClave))
        return false;
    codigoUsuario = usuario.codigo;
    return true;
}

std::optional<Autenticacion::Usuario> Autenticacion::leerUsuario(const QString &login) const
{
    ResultSet fila = usuarioPorAlias(m_conexion,
                                     QStringLiteral("Codigo, Password, PasswordMinusculas, AccesoCentral, FechaBloqueo, IntentosAut, "
                                                    "FechaPassword, ForzarPass"),
                                     login);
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

bool Autenticacion::aceptar(const Usuario &usuario, int empresa, const Bloqueo &bloqueo, clsEmpresa &empresaLogin,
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
    // The company the user will work in: the chosen one or, at a change of user, the one loaded.
    if (empresaLogin.Codigo() > 0 && !empresaPermitida(usuario.codigo, empresaLogin.Codigo())) {
        InsertarOperacion(usuario.codigo, EmpresaNoPermitida);
        aviso(QStringLiteral("El usuario no tiene acceso a esta empresa. Consulte al administrador del sistema."));
        return false;
    }
    if (!abrirSesion(usuario.codigo, empresa, bloqueo))
        return rechazarBloqueada(usuario.codigo, fechaBloqueo(usuario.codigo));

    const int dias = empresaLogin.Parametro(QStringLiteral("Seg_UsuariosCaducidadContraseña")).toInt();
    const bool caducada = dias > 0 && usuario.fechaPassword.addDays(dias) < m_reloj.today();
    if ((usuario.forzarPass || caducada) && !cambioClave.mostrar(empresaLogin, m_conexion, usuario.codigo)) {
        InsertarOperacion(usuario.codigo, Salida);
        return false;
    }
    return true;
}

bool Autenticacion::empresaPermitida(int usuario, int empresa) const
{
    return m_conexion
               .scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios_Grupos g "
                                      "JOIN SGD_Empresas_Grupos e ON e.Cod_Grupo = g.CodGrupo "
                                      "WHERE g.CodUsuario = ? AND e.Cod_Empresa = ?"),
                       {usuario, empresa})
               .toInt()
        > 0;
}

// Restarts the counter and records the login, unless another attempt has locked the account since
// it was read: then nothing is written and the answer is false.
bool Autenticacion::abrirSesion(int usuario, int empresa, const Bloqueo &bloqueo)
{
    const QDateTime ahora = m_reloj.now();
    Transaction transaccion = m_conexion.transaction();
    if (m_conexion.execute(QStringLiteral("UPDATE SGD_Usuarios SET IntentosAut = 0, FechaAut = ? WHERE Codigo = ? AND ") + cuentaAbierta,
                           {ahora, usuario, bloqueo.intentos, ahora})
        == 0)
        return false;
    auditar(usuario, empresa > 0 ? AccesoConEmpresa : AccesoSinEmpresa);
    transaccion.commit();
    return true;
}

bool Autenticacion::rechazar(const Usuario &usuario, const Bloqueo &bloqueo)
{
    switch (contarFallo(usuario.codigo, bloqueo)) {
    case Fallo::YaBloqueada:
        return rechazarBloqueada(usuario.codigo, fechaBloqueo(usuario.codigo));
    case Fallo::Bloquea:
        aviso(QStringLiteral("Usuario y/o contraseña incorrectos.\r\nCuenta bloqueada temporalmente durante %1 minutos.").arg(bloqueo.minutos));
        return false;
    case Fallo::Contado:
        break;
    }
    aviso(QStringLiteral("Usuario y/o contraseña incorrectos"));
    return false;
}

Autenticacion::Fallo Autenticacion::contarFallo(int usuario, const Bloqueo &bloqueo)
{
    const QDateTime ahora = m_reloj.now();
    // Locks are set only with a duration. A counter already at or past the limit (the limit was
    // lowered, or grew while locking was off) locks on this failure too.
    const int limite = bloqueo.minutos > 0 ? bloqueo.intentos : 0;
    Transaction transaccion = m_conexion.transaction();
    // Whether the account is still open, the count and the lock are decided in one statement:
    // parallel attempts are counted one after the other and none slips past the limit. A lock
    // leaves the counter at 1, as a lock followed by the count of this failure always has.
    const QVariant fecha = m_conexion.scalar(
        QStringLiteral("UPDATE SGD_Usuarios SET "
                       "FechaBloqueo = CASE WHEN ? > 0 AND IntentosAut + 1 >= ? THEN ? ELSE FechaBloqueo END, "
                       "IntentosAut = CASE WHEN ? > 0 AND IntentosAut + 1 >= ? THEN 1 ELSE IntentosAut + 1 END "
                       "WHERE Codigo = ? AND ")
            + cuentaAbierta + QStringLiteral(" RETURNING FechaBloqueo"),
        {limite, limite, ahora.addSecs(qint64(bloqueo.minutos) * 60), limite, limite, usuario, bloqueo.intentos, ahora});
    if (fecha.isNull())
        return Fallo::YaBloqueada;
    // The account was open before this statement: a lock in force now is this failure's.
    const bool bloquea = limite > 0 && ResultSet::toDateTime(fecha) > ahora;
    auditar(usuario, ClaveErronea);
    if (bloquea)
        auditar(usuario, CuentaBloqueada);
    transaccion.commit();
    return bloquea ? Fallo::Bloquea : Fallo::Contado;
}

bool Autenticacion::rechazarBloqueada(int usuario, const QDateTime &fechaBloqueo)
{
    InsertarOperacion(usuario, AccesoBloqueado);
    m_dialogos.message(QStringLiteral("Cuenta bloqueada, espere %1 minutos.").arg(minuteBoundaries(m_reloj.now(), fechaBloqueo)), atencion,
                       DialogIcon::Information);
    return false;
}

QDateTime Autenticacion::fechaBloqueo(int usuario) const
{
    return ResultSet::toDateTime(m_conexion.scalar(QStringLiteral("SELECT FechaBloqueo FROM SGD_Usuarios WHERE Codigo = ?"), {usuario}));
}

bool Autenticacion::Comprobar_Tablas(const QString &aliasAdministrador, const QString &claveAdministrador)
{
    if (m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Usuarios")).toInt() > 0)
        return true;
    if (!m_dialogos.question(QStringLiteral("No hay usuarios definidos. ¿Desea crear el usuario por defecto?"), QStringLiteral("¡ ATENCIÓN !")))
        return true;

    Transaction transaccion = m_conexion.transaction();
    // The administrator must replace the installation's default password at the first login, and
    // may enter every company, the central office's too.
    m_conexion.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas, Nombre, AccesoCentral, "
                                      "FechaPassword, ForzarPass) VALUES (1, ?, ?, ?, 'ADMINISTRADOR', 1, ?, 1)"),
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

bool Autenticacion::EstablecerClave(const Connection &conexion, const Clock &reloj, const QString &alias, const QString &clave)
{
    int codigo = 0;
    {
        ResultSet usuario = usuarioPorAlias(conexion, QStringLiteral("Codigo"), alias);
        if (!usuario.next())
            return false;
        codigo = usuario.integer(QStringLiteral("Codigo"));
    }
    CambioClave::guardar(conexion, codigo, clave, reloj);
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
