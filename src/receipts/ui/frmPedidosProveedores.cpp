/*
 * A supplier order window built in code, with a header form, an entry row, a read-only grid and a
 * button row. Enter in the watched edits does the work: in the order field it loads a stored
 * order, in the cost field it adds a line, and elsewhere it moves on as Tab would. The order
 * itself lives in PedidoEnCurso. The window pushes the header into it before each add or save, and
 * redraws the grid from its Lineas(). A loaded order with a nonzero code is shown read-only until
 * nuevo() starts another.
 */
#include "receipts/ui/frmPedidosProveedores.h"

#include "catalogue/Busquedas.h"
#include "catalogue/ui/CampoBusqueda.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/ui/EnviarTab.h"
#include "platform/ui/Nombrado.h"
#include "receipts/pedidos/PedidoEnCurso.h"
#include "sales/ui/ControlCampo.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Units show with three decimals, while cost uses the company's decimals (see mostrarLineas).
constexpr int decimalesUnidades = 3;
// The column order must match the order of the texts built in mostrarLineas.
const QStringList Columnas{QStringLiteral("Artículo"), QStringLiteral("Descripción"), QStringLiteral("Unidades"), QStringLiteral("Coste"),
                           QStringLiteral("Recibidas")};

QLineEdit *campo(const char *nombre)
{
    return nombrado(new QLineEdit, nombre);
}

// Formats a Currency for the grid through the shared number formatter.
QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

} // namespace

frmPedidosProveedores::frmPedidosProveedores(Sesion &sesion, QWidget *parent)
    : QWidget(parent), m_sesion(sesion), m_buscador(sesion.Conexion, *sesion.cEmpresa),
      m_pedido(std::make_unique<PedidoEnCurso>(sesion.Conexion, *sesion.cEmpresa, *sesion.dialogos)),
      m_txtPedido(campo("txtPedido")),
      m_txtProv(nombrado(new CampoBusqueda(Busquedas::proveedor(), m_buscador, *sesion.dialogos), "txtProv")),
      m_txtAlmacen(nombrado(new CampoBusqueda(Busquedas::almacen(), m_buscador, *sesion.dialogos), "txtAlmacen")),
      m_txtFecha(campo("txtFecha")), m_txtArticulo(campo("txtArticulo")), m_txtUnidades(campo("txtUnidades")), m_txtCoste(campo("txtCoste")),
      m_vsLineas(nombrado(new QTableWidget(0, int(Columnas.size())), "vsLineas"))
{
    setObjectName(QStringLiteral("frmPedidosProveedores"));
    setWindowTitle(QStringLiteral("Pedidos a Proveedores"));
    ControlCampo::soloEnteros(m_txtPedido);
    ControlCampo::soloEnteros(m_txtArticulo);
    for (QLineEdit *cifra : {m_txtUnidades, m_txtCoste})
        ControlCampo::soloCifras(cifra);
    m_txtPedido->setToolTip(QStringLiteral("Número de un pedido grabado; vacío para uno nuevo"));

    auto *cabecera = new QFormLayout;
    cabecera->addRow(QStringLiteral("&Pedido:"), m_txtPedido);
    cabecera->addRow(QStringLiteral("P&roveedor:"), m_txtProv);
    cabecera->addRow(QStringLiteral("A&lmacén:"), m_txtAlmacen);
    cabecera->addRow(QStringLiteral("Fec&ha:"), m_txtFecha);

    auto *entrada = new QHBoxLayout;
    // Each caption is placed just before its edit on a single row.
    for (const auto &[titulo, edit] : {std::pair{"Artículo", m_txtArticulo}, std::pair{"Unidades", m_txtUnidades}, std::pair{"Coste", m_txtCoste}}) {
        entrada->addWidget(new QLabel(QString::fromUtf8(titulo)));
        entrada->addWidget(edit);
    }
    m_vsLineas->setHorizontalHeaderLabels(Columnas);
    m_vsLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vsLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vsLineas->verticalHeader()->hide();
    m_vsLineas->horizontalHeader()->setStretchLastSection(true);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    for (const auto &[nombre, texto] : {std::pair{"cmdQuitar", "&Quitar línea"}, std::pair{"cmdGrabar", "&Grabar"}, std::pair{"cmdNuevo", "Otro pe&dido"},
                                        std::pair{"cmdSalir", "&Salir"}}) {
        auto *boton = nombrado(new QPushButton(QString::fromUtf8(texto)), nombre);
        // The buttons take no focus, so clicking one leaves the focus in the edit being typed.
        boton->setFocusPolicy(Qt::NoFocus);
        botones->addWidget(boton);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecera);
    layout->addLayout(entrada);
    layout->addWidget(m_vsLineas, 1);
    layout->addLayout(botones);

    // Only these plain edits are watched; the supplier and warehouse search fields are not
    // filtered here.
    for (QLineEdit *edit : {m_txtPedido, m_txtFecha, m_txtArticulo, m_txtUnidades, m_txtCoste})
        edit->installEventFilter(this);
    // The buttons are found by the object names set when they were built, so those names and these
    // lookups must stay the same.
    connect(findChild<QPushButton *>(QStringLiteral("cmdGrabar")), &QPushButton::clicked, this, &frmPedidosProveedores::grabar);
    connect(findChild<QPushButton *>(QStringLiteral("cmdNuevo")), &QPushButton::clicked, this, &frmPedidosProveedores::nuevo);
    // After removing the current row, the grid is redrawn from the order, not edited in place.
    connect(findChild<QPushButton *>(QStringLiteral("cmdQuitar")), &QPushButton::clicked, this, [this] {
        m_pedido->Quitar(m_vsLineas->currentRow());
        mostrarLineas();
    });
    connect(findChild<QPushButton *>(QStringLiteral("cmdSalir")), &QPushButton::clicked, this, [this] {
        // Inside an MDI sub-window, closing the widget alone would leave its frame open, so the
        // frame is closed as well.
        close();
        if (auto *marco = parentWidget(); marco && marco->inherits("QMdiSubWindow"))
            marco->close();
    });
    // The window opens on an empty order, with today's date and the focus on the supplier.
    nuevo();
}

frmPedidosProveedores::~frmPedidosProveedores() = default;

bool frmPedidosProveedores::eventFilter(QObject *watched, QEvent *event)
{
    // Keys other than Return and Enter return false, so the edit still receives them as usual.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent *>(event)->key();
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    // The cast holds because the filter is installed only on QLineEdits in the constructor.
    auto *campo = static_cast<QLineEdit *>(watched);
    try {
        // A number in the order field loads that order, and a failed read clears the field. Either
        // way the focus stays there. An empty order field falls through to Tab, which keeps the
        // new order.
        if (campo == m_txtPedido && !m_txtPedido->text().trimmed().isEmpty()) {
            if (m_pedido->Leer(m_txtPedido->text().toInt()))
                mostrarPedido();
            else
                m_txtPedido->clear();
            return true;
        }
        // Enter on an empty date fills in today's date from the session clock before moving on.
        if (campo == m_txtFecha && m_txtFecha->text().trimmed().isEmpty())
            m_txtFecha->setText(clsUtilidades::FormatoFecha(m_sesion.reloj->today()));
        if (campo == m_txtCoste) {
            anadirLinea();
            return true;
        }
    } catch (const DatabaseError &error) {
        m_sesion.dialogos->message(error.message(), QStringLiteral("frmPedidosProveedores"), DialogIcon::Critical);
        return true;
    }
    EnviarTab(campo);
    return true;
}

void frmPedidosProveedores::anadirLinea()
{
    // The header is set again before each line, since the supplier, warehouse or date may have
    // changed since the last one.
    m_pedido->setCabecera(m_txtProv->codigo().toInt(), m_txtAlmacen->codigo().toInt(), clsUtilidades::LeerFecha(m_txtFecha->text()));
    // When the line is refused, the typed fields are kept so the user can correct them.
    if (!m_pedido->Anadir(m_txtArticulo->text(), m_txtUnidades->text(), m_txtCoste->text()))
        return;
    mostrarLineas();
    // After a line is added, the entry row is cleared and the focus returns to the article for the
    // next line.
    for (QLineEdit *edit : {m_txtArticulo, m_txtUnidades, m_txtCoste})
        edit->clear();
    m_txtArticulo->setFocus();
}

void frmPedidosProveedores::grabar()
{
    m_pedido->setCabecera(m_txtProv->codigo().toInt(), m_txtAlmacen->codigo().toInt(), clsUtilidades::LeerFecha(m_txtFecha->text()));
    // A positive code means the order was stored; it is announced in the status bar and a new
    // order begins. Otherwise the typed order stays on screen.
    if (const int codigo = m_pedido->Grabar(); codigo > 0) {
        emit MsgSB(QStringLiteral("Pedido %1 grabado.").arg(codigo));
        nuevo();
    }
}

void frmPedidosProveedores::mostrarPedido()
{
    // A code of 0 is an order not yet stored. A stored order is only viewed, so line entry, saving
    // and removing are disabled.
    const bool nuevoPedido = m_pedido->Codigo() == 0;
    for (QWidget *control : std::initializer_list<QWidget *>{m_txtArticulo, m_txtUnidades, m_txtCoste})
        control->setEnabled(nuevoPedido);
    findChild<QPushButton *>(QStringLiteral("cmdGrabar"))->setEnabled(nuevoPedido);
    findChild<QPushButton *>(QStringLiteral("cmdQuitar"))->setEnabled(nuevoPedido);
    mostrarLineas();
}

void frmPedidosProveedores::mostrarLineas()
{
    const QList<LineaPedido> &lineas = m_pedido->Lineas();
    // The whole grid is rebuilt each time, with its row count taken from the order's lines.
    m_vsLineas->setRowCount(int(lineas.size()));
    for (int fila = 0; fila < lineas.size(); ++fila) {
        const LineaPedido &l = lineas.at(fila);
        const QStringList textos{QString::number(l.articulo), l.descripcion, numero(l.unidades, decimalesUnidades),
                                 numero(l.coste, m_sesion.cEmpresa->Decimales()), numero(l.recibidas, decimalesUnidades)};
        for (int columna = 0; columna < textos.size(); ++columna)
            m_vsLineas->setItem(fila, columna, new QTableWidgetItem(textos.at(columna)));
    }
}

void frmPedidosProveedores::nuevo()
{
    m_pedido->Nuevo();
    m_txtPedido->clear();
    // A date already typed carries over to the next order; only an empty one gets today's date.
    if (m_txtFecha->text().isEmpty())
        m_txtFecha->setText(clsUtilidades::FormatoFecha(m_sesion.reloj->today()));
    mostrarPedido();
    m_txtProv->setFocus();
}
