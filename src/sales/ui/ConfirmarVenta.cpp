/*
 * Implements VentanaConfirmacion for the sales window. confirmar builds a fresh ConfirmacionVenta
 * on each call, using the session's connection, company, clock and dialogs, and passes this object
 * as the window together with a Contexto. The callbacks mark grid rows, switch tabs, move focus
 * and enable buttons, finding each control by its object name and skipping any it cannot find.
 * m_modificando and m_fechaCarga are set by setModificando and reset by nuevoDocumento after a
 * store.
 */
#include "sales/ui/ConfirmarVenta.h"

#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/Clock.h"
#include "sales/cabecera/ClienteVenta.h"
#include "sales/documento/CicloDocumento.h"
#include "sales/documento/TablasTrabajo.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QWidget>

namespace {

// The command buttons the store disables and a refusal gives back.
const QStringList Comandos{"cmdImprimir", "cmdEliminar", "cmdModificar", "cmdCancelar", "cmdComent", "cmdRecuperar", "cmdSalir"};
// After a refusal only these two stay enabled.
const QStringList RecuperarYSalir{"cmdRecuperar", "cmdSalir"};

} // namespace

// Until setModificando or a store changes it, the load date is the clock's today.
ConfirmarVenta::ConfirmarVenta(QWidget *ventana, Sesion &sesion, CicloDocumento &ciclo, ClienteVenta &cliente,
                               std::function<void()> nuevoDocumento, Impresion imprimir)
    : QObject(ventana), m_ventana(ventana), m_sesion(sesion), m_ciclo(ciclo), m_cliente(cliente),
      m_nuevoDocumento(std::move(nuevoDocumento)), m_imprimir(std::move(imprimir)), m_fechaCarga(sesion.reloj->today())
{
}

void ConfirmarVenta::setModificando(std::optional<ClaveVenta> clave, const QDate &fechaCarga)
{
    m_modificando = clave;
    m_fechaCarga = fechaCarga;
}

ConfirmacionVenta::Contexto ConfirmarVenta::contexto()
{
    const DocumentoVenta &documento = m_ciclo.documento();
    ConfirmacionVenta::Contexto contexto;
    contexto.modificando = m_modificando;
    contexto.fechaCarga = m_fechaCarga;
    contexto.fechaValida = documento.cabecera.fecha.isValid();
    const auto *nombre = m_ventana->findChild<QLabel *>(QStringLiteral("lblNombreCliente"));
    // A missing name label gives an empty name rather than failing.
    contexto.nombreCliente = nombre ? nombre->text() : QString();
    // As the database holds the customer now: it may have been blocked, or gone over its risk, since it was chosen.
    const DocumentoCliente paraCliente{.tipoDoc = documento.tipoDoc, .fecha = documento.cabecera.fecha, .modificando = m_modificando.has_value()};
    // The customer code and document data are copied when the context is built, but the check runs
    // against the database when called. On a refusal, focus goes to the customer field.
    contexto.comprobarCliente = [this, cliente = documento.cabecera.cliente, paraCliente] {
        if (m_cliente.Comprobar_Cliente(cliente, paraCliente))
            return true;
        enfocar(ReaccionGrabacion::Foco::Cliente);
        return false;
    };
    // This reads the document when it is called, not when the context was built.
    contexto.abonoAnterior = [this] {
        return AbonoAnterior::Buscar(m_sesion.Conexion, m_sesion.cEmpresa->Codigo(), m_ciclo.documento(), m_modificando);
    };
    return contexto;
}

int ConfirmarVenta::confirmar()
{
    ConfirmacionVenta confirmacion(m_sesion.Conexion, *m_sesion.cEmpresa, *m_sesion.reloj, *m_sesion.dialogos, *this);
    return confirmacion.Confirmar(m_ciclo.documento(), m_ciclo.tablas(), contexto());
}

void ConfirmarVenta::seleccionarFilas(const QList<int> &filas)
{
    auto *vista = m_ventana->findChild<QAbstractItemView *>(QStringLiteral("vsLineas"));
    if (!vista || !vista->model())
        return;
    // Earlier selections are cleared; each listed row is then added as a whole row, through its
    // first column's index.
    vista->clearSelection();
    for (int fila : filas)
        vista->selectionModel()->select(vista->model()->index(fila, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// The grid's model keeps no colours of its own: the rows found are shown selected.
void ConfirmarVenta::resaltarFilas(const QList<int> &filas) { seleccionarFilas(filas); }
void ConfirmarVenta::marcarSinLote(const QList<int> &filas) { seleccionarFilas(filas); }
void ConfirmarVenta::marcarFaltas(const QList<int> &filas) { seleccionarFilas(filas); }

void ConfirmarVenta::seleccionarPestana(int pestana)
{
    if (auto *pestanas = m_ventana->findChild<QTabWidget *>(QStringLiteral("tabPestanas")))
        pestanas->setCurrentIndex(pestana);
}

void ConfirmarVenta::enfocar(ReaccionGrabacion::Foco campo)
{
    using F = ReaccionGrabacion::Foco;
    // Each focus target paired with the object name of its field.
    static const QList<std::pair<F, QString>> campos{{F::Fecha, QStringLiteral("txtFecha")},         {F::Cliente, QStringLiteral("txtCliente")},
                                                     {F::Serie, QStringLiteral("txtSerie")},         {F::FormaPago, QStringLiteral("txtFormaPago")},
                                                     {F::Agente, QStringLiteral("txtAgente")},       {F::Referencia, QStringLiteral("txtRefCliente")}};
    for (const auto &[foco, nombre] : campos) {
        auto *widget = m_ventana->findChild<QWidget *>(nombre);
        // A field that is disabled does not take focus.
        if (foco == campo && widget && widget->isEnabled())
            widget->setFocus();
    }
}

void ConfirmarVenta::habilitarBotones(ReaccionGrabacion::Botones botones)
{
    for (const QString &nombre : Comandos) {
        if (auto *boton = m_ventana->findChild<QPushButton *>(nombre))
            boton->setEnabled(botones == ReaccionGrabacion::Botones::Todos
                              || (botones == ReaccionGrabacion::Botones::RecuperarYSalir && RecuperarYSalir.contains(nombre)));
    }
}

void ConfirmarVenta::nuevoDocumento()
{
    // The document is reset before the window's callback runs, so the callback starts from a new
    // document.
    m_modificando.reset();
    m_nuevoDocumento();
    // The new load date is the fresh document's date, or today's when it has none.
    m_fechaCarga = m_ciclo.documento().cabecera.fecha.isValid() ? m_ciclo.documento().cabecera.fecha : m_sesion.reloj->today();
}

void ConfirmarVenta::imprimir(const ResultadoGrabacion &guardado)
{
    // Without a print step, a store prints nothing.
    if (m_imprimir)
        m_imprimir(guardado);
}
