#include "shell/Despachador.h"

#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/database/Connection.h"
#include "platform/services/DialogService.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <exception>

Despachador::Despachador(AccionesPrincipal &acciones) : m_acciones(acciones)
{
}

template <typename Paso>
void Despachador::paso(Paso &&accion)
{
    try {
        accion();
    } catch (const std::exception &) {
        // A failing step is skipped: a missing outside component simply does nothing.
    }
}

void Despachador::ejecutar(int id)
{
    if (!m_acciones.cargado())
        return;
    paso([&] {
        if (m_acciones.empresa().Parametro(QStringLiteral("SQLHabilitarCola")).toBool())
            m_acciones.procesarColaSQL();
    });
    if (!TablaComandos::sinAvisoPedidos(id))
        paso([&] { m_acciones.avisoPedidosCaducados(); });
    paso([&] { despachar(id); });
}

void Despachador::despachar(int id)
{
    const EntradaComando entrada = TablaComandos::entrada(id);
    switch (id) {
    case 1079: return alternar(1 | 2 | 4 | 8);
    case 1080: return alternar(63);
    case 1081: return alternar(1);
    case 1085: return alternar(8);
    case 1171: return herramientaInformes();
    case 1246:
        if (!m_acciones.empresa().Parametro(QStringLiteral("OficinaCentral")).toBool()) {
            m_acciones.dialogos().message(
                QStringLiteral("Esta operación sólo se puede realizar desde la central. Si necesita comunicar con ésta, tendrá que "
                               "solicitar una transmisión forzada al personal encargado en la central."),
                QStringLiteral("¡ Atención !"), DialogIcon::Information);
            return;
        }
        return m_acciones.abrirModulo(id, entrada, 0);
    case 1052: {
        const int tipo = m_acciones.empresa().Parametro(QStringLiteral("TipoConvProv")).toInt();
        return m_acciones.abrirModulo(id, entrada, tipo == 4 || tipo == 6 ? 1 : tipo == 5 ? 2 : 3);
    }
    default:
        break;
    }
    switch (entrada.tipo) {
    case EntradaComando::Tipo::Nada:
        return;
    case EntradaComando::Tipo::VentanaPropia:
        return m_acciones.abrirVentana(id, entrada);
    case EntradaComando::Tipo::Procedimiento:
        return m_acciones.ejecutarProcedimiento(id);
    case EntradaComando::Tipo::ModuloExterno:
        return m_acciones.abrirModulo(id, entrada, 0);
    case EntradaComando::Tipo::Vinculo:
        return abrirVinculo(id);
    }
}

void Despachador::alternar(int bits)
{
    m_marcas = (m_marcas & bits) == bits ? m_marcas & ~bits : m_marcas | bits;
    m_acciones.marcasCambiadas();
}

bool Despachador::marcado(int id) const
{
    const auto all = [this](int bits) { return (m_marcas & bits) == bits; };
    switch (id) {
    case 1081: return all(1);
    case 1082: return all(2);
    case 1086: return all(4);
    case 1085: return all(8);
    case 1087: return all(16);
    case 1083: return all(32);
    case 1079: return all(1 | 2 | 4 | 8);
    case 1084: return all(16 | 32);
    case 1080: return all(63);
    default: return false;
    }
}

std::optional<QString> Despachador::vinculo(const Connection &conexion, int empresa, int idVinculo, const QString &carpetaPrograma,
                                            const QString &usuarioLogin)
{
    const QVariant texto = conexion.scalar(QStringLiteral("SELECT Vinculo FROM VinculosExternos WHERE Cod_Empresa = ? AND Id = ?"),
                                           {empresa, idVinculo});
    if (texto.isNull())
        return std::nullopt;
    // Placeholders are found whatever their letter case; the rest of the text, paths included,
    // keeps its own. "%psw%" is left as it is: no password goes on a command line.
    QString linea = texto.toString();
    const auto reemplazar = [&linea](const QString &marca, const QString &valor) {
        linea.replace(QRegularExpression(QRegularExpression::escape(marca), QRegularExpression::CaseInsensitiveOption), valor);
    };
    reemplazar(QStringLiteral("%app.path%"), carpetaPrograma);
    reemplazar(QStringLiteral("app.path"), carpetaPrograma);
    reemplazar(QStringLiteral("%emp%"), QString::number(empresa));
    reemplazar(QStringLiteral("%usr%"), usuarioLogin);
    return linea.trimmed();
}

void Despachador::abrirVinculo(int id)
{
    clsEmpresa &empresa = m_acciones.empresa();
    const auto programa = vinculo(m_acciones.conexion(), empresa.Codigo(), id - 10000, m_acciones.carpetaPrograma(),
                                  empresa.Parametro(QStringLiteral("UsuarioLogin")).texto());
    if (!programa)
        return;
    if (programa->isEmpty() || !QFileInfo(*programa).isFile() || !m_acciones.lanzar(*programa, {}))
        m_acciones.dialogos().message(QStringLiteral("No se ha localizado la aplicación vinculada"), QStringLiteral("¡ Atención !"),
                                      DialogIcon::Critical);
}

void Despachador::herramientaInformes()
{
    const QString ruta = m_acciones.programaInformes();
    // The tool receives who and where, never a credential: it opens the connection profile itself.
    const QStringList argumentos = {QString::number(m_acciones.usuario().Codigo()), QString::number(m_acciones.empresa().Codigo()),
                                    m_acciones.perfil()};
    if (!QFileInfo(ruta).isFile() || !m_acciones.lanzar(ruta, argumentos))
        m_acciones.dialogos().message(QStringLiteral("No se ha podido iniciar la herramienta de informes %1.").arg(ruta),
                                      QStringLiteral("¡ Atención !"), DialogIcon::Critical);
}
