/*
 * Applies a user's menu permissions to a VentanaSegura and answers whether a function is
 * restricted. Habilitar_Permisos rejects users without groups and switches everything on for
 * administrators. For anyone else it switches controls off and then back on from one of two
 * tables. When the window has a command bar, only that bar's commands are switched on, by id;
 * otherwise controls are matched by name. Both queries bind the user's group codes as a parameter
 * list.
 */
#include "security/clsSeguridad.h"

#include "components/context/clsUsuario.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString Titulo = QStringLiteral("¡Atención!");

// The groups arrive as comma-separated codes: "3,7," gives [3, 7] with the empty piece skipped. A
// piece that is not a number becomes 0.
QVariantList gruposDe(const clsUsuario &usuario)
{
    QVariantList grupos;
    for (const QString &codigo : usuario.Grupos().split(u',', Qt::SkipEmptyParts))
        grupos.append(codigo.toInt());
    return grupos;
}

QString marcadores(const QVariantList &valores)
{
    // There is one placeholder per group, so two groups give "?, ?". This lets the groups be bound
    // as parameters instead of being written into the SQL.
    return QStringList(valores.size(), QStringLiteral("?")).join(QStringLiteral(", "));
}

}  // namespace

clsSeguridad::clsSeguridad(Connection conexion, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_dialogos(dialogos)
{
}

// No mouse pointer is set here: a caller that shows a busy pointer puts it back.
bool clsSeguridad::Habilitar_Permisos(const clsUsuario &usuario, VentanaSegura &ventana)
{
    if (usuario.Grupos().isEmpty()) {
        m_dialogos.critical(QStringLiteral("El usuario no pertenece a ningún grupo. Usuario no válido."), Titulo);
        return false;
    }

    // Administrators need no lookup: every control is switched on, and through the bar's closure
    // every command too.
    if (usuario.EsAdministrador()) {
        for (const VentanaSegura::Control &control : ventana.controles)
            control.habilitar(true);
        return true;
    }

    // Everything up to the command bar goes off before the database is asked, so that an error
    // leaves the window closed rather than open.
    const VentanaSegura::Control *barra = nullptr;
    // Controls after the command bar are left as they were. With no bar, every control is switched
    // off.
    for (const VentanaSegura::Control &control : ventana.controles) {
        control.habilitar(false);
        if (control.esBarraDeComandos()) {
            barra = &control;
            break;
        }
    }

    try {
        const QVariantList grupos = gruposDe(usuario);
        // With a bar, only its commands are switched back on, and the controls switched off before
        // it stay off.
        if (barra)
            habilitarComandos(*barra, grupos);
        else
            habilitarControles(ventana, grupos);
        return true;
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message() + QStringLiteral(". Ocurrió un error durante la carga de los permisos."), Titulo);
        return false;
    }
}

void clsSeguridad::habilitarComandos(const VentanaSegura::Control &barra, const QVariantList &grupos) const
{
    // The module is bound first, matching the first placeholder, and then each group in order.
    ResultSet permitidos = m_conexion.query(
        QStringLiteral("SELECT CodMenu FROM SGD_XTR_Menus_Grupos WHERE Modulo = ? AND CodGrupo IN (%1)").arg(marcadores(grupos)),
        QVariantList{m_moduloActual} + grupos);
    // Commands of other windows share the table: ids this bar lacks are not an error.
    while (permitidos.next())
        barra.comando(permitidos.integer(QStringLiteral("CodMenu")), true);
}

void clsSeguridad::habilitarControles(const VentanaSegura &ventana, const QVariantList &grupos) const
{
    ResultSet permitidos = m_conexion.query(
        QStringLiteral("SELECT NombreInterno FROM SGD_Menus WHERE Modulo = ? AND Codigo IN "
                       "(SELECT CodMenu FROM SGD_Menus_Grupos WHERE CodGrupo IN (%1))")
            .arg(marcadores(grupos)),
        QVariantList{m_moduloActual} + grupos);
    // A name that no control carries is skipped. When several controls share a name, only the
    // first is switched on.
    while (permitidos.next()) {
        const QString nombre = permitidos.text(QStringLiteral("NombreInterno"));
        const auto control = std::find_if(ventana.controles.cbegin(), ventana.controles.cend(),
                                          [&](const VentanaSegura::Control &c) { return c.nombre == nombre; });
        if (control != ventana.controles.cend())
            control->habilitar(true);
    }
}

bool clsSeguridad::Habilitar_Funcion(const clsUsuario &usuario, int funcion) const
{
    const std::optional<bool> restringida = usuario.FuncionRestringida(funcion);
    if (!restringida) {
        // The message is the user object's own last error.
        m_dialogos.critical(usuario.ultimoError(), QStringLiteral("clsSeguridad:Habilitar_Funcion"));
        return true;
    }
    return *restringida;
}
