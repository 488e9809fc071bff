#pragma once

#include "startup/ConnectionProfiles.h"
#include "platform/database/Connection.h"

#include <functional>
#include <optional>

class DialogService;

// The two connections of a run: opened once at start-up from the connection profile, kept for
// the whole run and closed at the end. The deciphered credentials stay inside the session;
// what the rest of the program may see are names only.
class Conexiones
{
public:
    enum class Resultado { Abiertas, SinBaseDatos, Cancelado, Fallo };
    // Lets the user pick one of the stored profiles; std::nullopt when cancelled.
    using ElegirPerfil = std::function<std::optional<QString>(const QStringList &perfiles, const QString &actual)>;

    Conexiones(ConnectionProfiles &profiles, DialogService &dialogs);

    // The choice appears when the marker file exists (its content is not read).
    Resultado AbrirConexiones(const QString &markerPath, const ElegirPerfil &elegir);
    void cerrar();

    const Connection &principal() const { return m_principal; }
    const Connection &contabilidad() const { return m_contabilidad; }
    QString perfil() const { return m_perfil; }
    QString ODBCNombre() const { return m_dsn; }
    QString ODBCBaseDatos() const { return m_baseDatos; }
    QString ODBCUsuario() const { return m_usuario; }
    QString ODBCNombreContabilidad() const { return m_dsnCont; }
    QString ODBCBaseDatosContabilidad() const { return m_baseDatosCont; }
    QString ODBCUsuarioContabilidad() const { return m_usuarioCont; }
    QString CadenaConexion() const { return m_cadena; }

    static QString mensajeConexion();

private:
    // Opens both connections; answers why start-up cannot go on, or empty.
    QString abrirComprobando();
    // Opens both connections unless a SQLite file is missing (it would be created empty):
    // answers which one, or empty.
    QString abrir();
    QString schemaProblem() const;

    ConnectionProfiles &m_profiles;
    DialogService &m_dialogs;
    Connection m_principal;
    Connection m_contabilidad;
    QString m_perfil, m_dsn, m_baseDatos, m_usuario, m_cadena;
    QString m_dsnCont, m_baseDatosCont, m_usuarioCont;
};
