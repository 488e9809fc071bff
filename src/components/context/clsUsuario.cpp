/*
 * Loads a user's alias, name, stored password, groups and option values into a fresh Datos. The
 * held copy is replaced only when the user exists and reading ends without a DatabaseError.
 * Permission checks go back to the database each time, through the user's groups. Database errors
 * are caught and kept as a message in m_ultimoError, and the loads and checks answer false or
 * nothing instead.
 */
#include "components/context/clsUsuario.h"

#include "platform/database/DatabaseError.h"

clsUsuario::clsUsuario(Connection conexion)
    : m_conexion(std::move(conexion))
{
}

bool clsUsuario::Cargar(int codigo)
{
    try {
        Datos datos;
        ResultSet usuario = m_conexion.query(
            QStringLiteral("SELECT Alias, Nombre, Password FROM SGD_Usuarios WHERE Codigo = ?"), {codigo});
        if (!usuario.next()) {
            m_ultimoError = QStringLiteral("El usuario %1 no existe.").arg(codigo);
            return false;
        }
        datos.codigo = codigo;
        datos.alias = usuario.text(QStringLiteral("Alias"));
        datos.nombre = usuario.text(QStringLiteral("Nombre"));
        datos.clave = usuario.text(QStringLiteral("Password"));

        ResultSet grupos = m_conexion.query(
            QStringLiteral("SELECT CodGrupo FROM SGD_Usuarios_Grupos WHERE CodUsuario = ? ORDER BY CodGrupo"), {codigo});
        // Groups come ordered by code, so Grupos lists them in ascending order.
        while (grupos.next())
            datos.grupos.append(grupos.integer(QStringLiteral("CodGrupo")));

        ResultSet opciones = m_conexion.query(
            QStringLiteral("SELECT Opcion, Valor FROM SGD_Usuarios_Opciones WHERE Cod_Usuario = ?"), {codigo});
        while (opciones.next())
            datos.opciones.insert(opciones.integer(QStringLiteral("Opcion")), opciones.integer(QStringLiteral("Valor")));

        m_datos = std::move(datos);
        m_ultimoError.clear();
        return true;
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudieron leer los datos del usuario %1: %2").arg(codigo).arg(error.message());
        return false;
    }
}

int clsUsuario::CompletarCarga()
{
    return 0;
}

QString clsUsuario::Grupos() const
{
    if (m_datos.grupos.isEmpty())
        return QString();
    // Each code is enclosed by commas: groups 3 and 17 give ",3,17,", so a search for ",7," cannot
    // match 17. A user without groups gives an empty string, not ",".
    QString grupos = QStringLiteral(",");
    for (int grupo : m_datos.grupos)
        grupos += QString::number(grupo) + u',';
    return grupos;
}

std::optional<bool> clsUsuario::AccesoRestringido(int funcion, int /*modulo*/) const
{
    try {
        // True when any of the user's groups is listed for the function. A failed query answers
        // nothing rather than false, and the reason goes into the mutable m_ultimoError from this
        // const method.
        return m_conexion
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM SGD_Funciones_Grupos f "
                                          "JOIN SGD_Usuarios_Grupos g ON g.CodGrupo = f.Cod_Grupo "
                                          "WHERE g.CodUsuario = ? AND f.Cod_Funcion = ?"),
                           {m_datos.codigo, funcion})
                   .toInt()
            > 0;
    } catch (const DatabaseError &error) {
        m_ultimoError = QStringLiteral("No se pudieron comprobar los permisos del usuario: %1").arg(error.message());
        return std::nullopt;
    }
}
