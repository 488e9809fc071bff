/*
 * Turns a command id into work. ejecutar first checks whether a company is loaded, then runs the
 * SQL-queue and expired-orders pre-steps, then calls despachar. despachar handles a few special
 * cases itself and otherwise follows the kind that TablaComandos gives the id. All outside effects
 * go through AccionesPrincipal, so the only state kept here is m_marcas, the toggle bits that
 * bitsMarca ties to check-mark commands. Each pre-step and the dispatch run in their own paso, so
 * an exception from one is reported and the steps after it still run.
 */
#include "shell/Despachador.h"

#include "shell/Comandos.h"
#include "shell/VinculoExterno.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "platform/database/Connection.h"
#include "platform/services/DialogService.h"

#include <QFileInfo>
#include <QHash>
#include <exception>

namespace {

// The bits whose check mark each command shows: all of them set.
const QHash<int, int> &bitsMarca()
{
    // Group commands carry the union of their members' bits: OpcionesVentas is 15 (1+2+4+8),
    // OpcionesCompras is 48 (16+32) and TodasOpciones is 63, all six bits. A command missing from
    // this table reads as 0 through value().
    static const QHash<int, int> all = {
        {Comando::IncluirAbonos, 1},
        {Comando::IncluirAlbaranesSinFacturar, 2},
        {Comando::IncluirVentasTPV, 4},
        {Comando::DesglosarImpuestos, 8},
        {Comando::IncluirDevolucionesProveedor, 16},
        {Comando::IncluirGastosEntrada, 32},
        {Comando::OpcionesVentas, 1 | 2 | 4 | 8},
        {Comando::OpcionesCompras, 16 | 32},
        {Comando::TodasOpciones, 63},
    };
    return all;
}

} // namespace

Despachador::Despachador(AccionesPrincipal &acciones) : m_acciones(acciones)
{
}

template <typename Paso>
void Despachador::paso(Paso &&accion)
{
    // A failing step is shown, and the steps after it still run.
    try {
        accion();
    } catch (const std::exception &error) {
        // Only std::exception is caught; its what() text becomes the message, and the fixed title
        // names where it came from.
        m_acciones.dialogos().critical(QString::fromStdString(error.what()), QStringLiteral("frmPrincipal:ejecutarComando"));
    }
}

void Despachador::ejecutar(int id)
{
    // Without a company only the ways out of it run, and none of the steps that need one.
    if (!m_acciones.cargado()) {
        // The company check comes before the pre-steps, so with no company loaded neither the SQL
        // queue nor the orders warning runs, and an id outside sinEmpresa is dropped without a
        // message.
        if (TablaComandos::sinEmpresa().contains(id))
            paso([&] { despachar(id); });
        return;
    }
    paso([&] {
        // The queue is processed before every command while the company parameter SQLHabilitarCola
        // is true.
        if (m_acciones.empresa().Parametro(QStringLiteral("SQLHabilitarCola")).toBool())
            m_acciones.procesarColaSQL();
    });
    // Exit, the process queue, technical support and backup skip the expired-orders warning; every
    // other id gets it first.
    if (!TablaComandos::sinAvisoPedidos(id))
        paso([&] { m_acciones.avisoPedidosCaducados(); });
    paso([&] { despachar(id); });
}

void Despachador::despachar(int id)
{
    const EntradaComando entrada = TablaComandos::entrada(id);
    // The special cases come first: a return here ends the dispatch, while break falls through to
    // the kind the table gives.
    switch (id) {
    case Comando::OpcionesVentas:
    case Comando::TodasOpciones:
    case Comando::IncluirAbonos:
    case Comando::DesglosarImpuestos:
        // Four toggle commands are handled here. value() gives their bits and alternar flips them
        // as one group, so OpcionesVentas switches bits 1, 2, 4 and 8 together.
        return alternar(bitsMarca().value(id));
    case Comando::GeneradorInformes: return herramientaInformes();
    case Comando::TransmisionForzada:
        // Any office other than the central one gets an information message instead of the module.
        if (!m_acciones.empresa().Parametro(QStringLiteral("OficinaCentral")).toBool()) {
            m_acciones.dialogos().message(
                QStringLiteral("Esta operación sólo se puede realizar desde la central. Si necesita comunicar con ésta, tendrá que "
                               "solicitar una transmisión forzada al personal encargado en la central."),
                QStringLiteral("¡ Atención !"), DialogIcon::Information);
            return;
        }
        return m_acciones.abrirModulo(id, entrada, 0);
    case Comando::ConveniosProveedores: {
        const int tipo = m_acciones.empresa().Parametro(QStringLiteral("TipoConvProv")).toInt();
        // TipoConvProv picks the window variant: 4 or 6 give 1, 5 gives 2, and any other value
        // gives 3.
        return m_acciones.abrirModulo(id, entrada, tipo == 4 || tipo == 6 ? 1 : tipo == 5 ? 2 : 3);
    }
    default:
        break;
    }
    // A Nada entry does nothing, with no message.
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
    // A group is cleared only when all of its bits are already set; otherwise all of them are set.
    // With m_marcas 5, toggling 15 gives 15, and toggling 15 again gives 0.
    m_marcas = (m_marcas & bits) == bits ? m_marcas & ~bits : m_marcas | bits;
    // The main window is told after every toggle so that its check marks follow the new bits.
    m_acciones.marcasCambiadas();
}

bool Despachador::marcado(int id) const
{
    const int bits = bitsMarca().value(id);
    // A group shows as checked only when every one of its bits is set. An id with no entry has 0
    // bits and is never checked.
    return bits != 0 && (m_marcas & bits) == bits;
}

QList<int> Despachador::comandosConMarca()
{
    // A QHash returns its keys in no fixed order.
    return bitsMarca().keys();
}

void Despachador::abrirVinculo(int id)
{
    clsEmpresa &empresa = m_acciones.empresa();
    // Link command ids are offset by Comando::PrimerVinculo, so the stored link number is the id
    // minus that base. The program folder, company code and login alias are passed along for
    // VinculoExterno::leer to use.
    const auto vinculo = VinculoExterno::leer(
        m_acciones.conexion(), id - Comando::PrimerVinculo,
        {m_acciones.carpetaPrograma(), empresa.Codigo(), empresa.Parametro(QStringLiteral("UsuarioLogin")).texto()});
    // When no link is found, the method ends quietly.
    if (!vinculo)
        return;
    // An empty program, a path that is not an existing file and a failed launch all lead to the
    // same message.
    if (vinculo->programa.isEmpty() || !QFileInfo(vinculo->programa).isFile() ||
        !m_acciones.lanzar(vinculo->programa, vinculo->argumentos))
        m_acciones.dialogos().message(QStringLiteral("No se ha localizado la aplicación vinculada"), QStringLiteral("¡ Atención !"),
                                      DialogIcon::Critical);
}

void Despachador::herramientaInformes()
{
    const QString ruta = m_acciones.programaInformes();
    // The tool receives who and where, never a credential: it opens the connection profile itself.
    const QStringList argumentos = {QString::number(m_acciones.usuario().Codigo()), QString::number(m_acciones.empresa().Codigo()),
                                    m_acciones.perfil()};
    // The path must be an existing file before a launch is tried; the message names the path that
    // was tried.
    if (!QFileInfo(ruta).isFile() || !m_acciones.lanzar(ruta, argumentos))
        m_acciones.dialogos().message(QStringLiteral("No se ha podido iniciar la herramienta de informes %1.").arg(ruta),
                                      QStringLiteral("¡ Atención !"), DialogIcon::Critical);
}
