/*
 * Opens the main and accounting connections at start-up from the shared profiles object.
 * AbrirConexiones settles the profile key, which the user may choose when the marker file exists,
 * and loads and deciphers that profile. abrirComprobando then opens both connections through
 * abrir, checks both schemas and the parameter catalogue, and clears run-time parameter values.
 * Any problem closes both connections and is shown as a critical message. abrir switches the
 * profiles object to the accounting key and back, copying the main values into members first.
 */
#include "startup/Conexiones.h"

#include "startup/ConnectionTarget.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/AccountingSchema.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/ParameterCatalogue.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/services/DialogService.h"

#include <QFileInfo>

Conexiones::Conexiones(ConnectionProfiles &profiles, DialogService &dialogs) : m_profiles(profiles), m_dialogs(dialogs)
{
}

QString Conexiones::mensajeConexion()
{
    return QStringLiteral("No se ha podido conectar con el servidor de aplicaciones.")
           + QStringLiteral("Reinicie el ordenador e intentelo nuevamente. Si el problema persiste, ")
           + QStringLiteral("póngase en contacto con su proveedor.");
}

Conexiones::Resultado Conexiones::AbrirConexiones(const QString &markerPath, const ElegirPerfil &elegir)
{
    // The default key is set before the marker check, so the chooser gets it as the current key,
    // and it stays in use when there is no marker file.
    m_profiles.setClave(QStringLiteral("Zelvorin"));
    if (QFileInfo::exists(markerPath)) {
        const auto chosen = elegir(m_profiles.perfiles(), m_profiles.clave());
        if (!chosen)
            return Resultado::Cancelado;
        m_profiles.setClave(*chosen);
    }
    // A failed decipher is not reported on its own. It only selects the generic connection message
    // below. An empty database name answers SinBaseDatos before any connection is tried.
    const bool deciphered = m_profiles.Cargar();
    if (m_profiles.BaseDatos().isEmpty())
        return Resultado::SinBaseDatos;

    const QString problem = deciphered ? abrirComprobando() : mensajeConexion();
    if (!problem.isEmpty()) {
        cerrar();
        m_dialogs.message(problem, QStringLiteral("¡ Atención !"), DialogIcon::Critical);
        return Resultado::Fallo;
    }

    // A failure of this initial procedure call is shown to the user, but the answer is still
    // Abiertas.
    try {
        m_principal.call(QStringLiteral("GES_Almacen_Articulo_Generico_Init"));
    } catch (const DatabaseError &) {
        m_dialogs.message(mensajeConexion(), QStringLiteral("¡ Atención !"), DialogIcon::Critical);
    }
    return Resultado::Abiertas;
}

QString Conexiones::abrirComprobando()
{
    try {
        const QString missing = abrir();
        if (!missing.isEmpty())
            return missing;
        const QString problem = schemaProblem();
        // Run-time parameter values belong to a running program, never to the next one.
        if (problem.isEmpty())
            m_principal.execute(QStringLiteral("DELETE FROM Empresas_Parametros_Valores "
                                               "WHERE IdPrm IN (SELECT Id FROM Empresas_Parametros WHERE Runtime = 1)"));
        return problem;
    } catch (const DatabaseError &) {
        return mensajeConexion();
    }
}

QString Conexiones::abrir()
{
    // destino is read while the main profile is still loaded, because loading the twin key next
    // overwrites every loaded field.
    const auto main = m_profiles.destino();
    if (!main)
        throw DatabaseError(QStringLiteral("El perfil %1 no indica una base de datos válida.").arg(m_profiles.clave()));
    m_dsn = m_profiles.DSN();
    m_baseDatos = m_profiles.BaseDatos();
    m_usuario = m_profiles.Usuario();
    m_cadena = main->toTarget();
    m_perfil = m_profiles.clave();

    // The accounting profile lives under the twin key. Its own decipher failure and invalid target
    // are thrown as DatabaseError, which abrirComprobando turns into the generic message.
    m_profiles.setClave(ConnectionProfiles::claveContabilidad(m_perfil));
    if (!m_profiles.Cargar())
        throw DatabaseError(QStringLiteral("El perfil de conexión %1 no se puede descifrar.").arg(m_profiles.clave()));
    auto accounting = m_profiles.destino();
    if (!accounting)
        throw DatabaseError(QStringLiteral("El perfil %1 no indica una base de datos válida.").arg(m_profiles.clave()));
    // An accounting target with no schema gets "contabilidad".
    if (accounting->schema.isEmpty())
        accounting->schema = QStringLiteral("contabilidad");
    m_dsnCont = m_profiles.DSN();
    m_baseDatosCont = m_profiles.BaseDatos();
    m_usuarioCont = m_profiles.Usuario();
    // Only the key is restored here. The loaded DSN, database and user stay those of the
    // accounting profile until the next Cargar.
    m_profiles.setClave(m_perfil);

    // This check comes before Connection::open, because opening a missing SQLite file would create
    // it empty.
    const QString missing = ConnectionTarget::missingDatabase(*main, *accounting);
    if (!missing.isEmpty())
        return missing + QStringLiteral(" Revise el perfil de conexión %1.").arg(m_perfil);
    std::tie(m_principal, m_contabilidad) = Connection::open(*main, *accounting);
    return {};
}

QString Conexiones::schemaProblem() const
{
    // The accounting schema is checked only when the main one has no problem, so at most one
    // problem is reported.
    QString problem = SchemaUpgrader(m_principal, MainSchema::steps()).compatibilityProblem();
    if (problem.isEmpty())
        problem = SchemaUpgrader(m_contabilidad, AccountingSchema::steps()).compatibilityProblem();
    // The catalogue is checked only after both schemas pass. The DELETE in abrirComprobando runs
    // only when all three checks pass.
    if (problem.isEmpty() && ParameterCatalogue::isEmpty(m_principal))
        problem = QStringLiteral("La base de datos no tiene el catálogo de parámetros de las empresas (una actualización no terminó). "
                                 "Complételo con \"zelvorin-admin upgrade\".");
    return problem;
}

void Conexiones::cerrar()
{
    // Both members are replaced by default-constructed connections. The failure path in
    // AbrirConexiones relies on this.
    m_principal = Connection();
    m_contabilidad = Connection();
}
