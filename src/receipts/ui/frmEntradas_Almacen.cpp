/*
 * Runs the goods-receipt window. It builds the header tabs, entry row, line grid, totals and
 * buttons in code, then drives an EntradaEnCurso that holds the receipt being typed. Header edits
 * end in tomarCabecera, which reads every header control into the document through
 * CamposCabeceraEntrada. The entry row is walked with Enter from article to quantities, price,
 * discount and amount, and confirmarLinea hands the typed line over. After each change the model
 * is refreshed and mostrarEstado recomputes the totals and button states. Closing is refused
 * unless salir allowed it.
 */
#include "receipts/ui/frmEntradas_Almacen.h"

#include "catalogue/Busquedas.h"
#include "catalogue/Descripciones.h"
#include "catalogue/ui/CampoBusqueda.h"
#include "catalogue/ui/frmBuscar.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/settings/AjusteUsuario.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "platform/types/CurrencyError.h"
#include "platform/ui/EnviarTab.h"
#include "platform/ui/Nombrado.h"
#include "printing/ReportError.h"
#include "printing/ui/VisorInformes.h"
#include "receipts/cabecera/GastosCabeceraEntrada.h"
#include "receipts/cabecera/ProveedorEntrada.h"
#include "receipts/cabecera/RegimenEntrada.h"
#include "receipts/costes/ModoCostoEntrada.h"
#include "receipts/costes/ParametrosCostes.h"
#include "receipts/costes/TotalesEntrada.h"
#include "receipts/documento/EntradaEnCurso.h"
#include "receipts/impresion/InformeEntrada.h"
#include "receipts/lineas/CantidadEntrada.h"
#include "receipts/lineas/ColumnasEntrada.h"
#include "receipts/lineas/ModeloLineasEntrada.h"
#include "receipts/lineas/UltimasCompras.h"
#include "receipts/pedidos/PedidosProveedor.h"
#include "receipts/ui/CamposCabeceraEntrada.h"
#include "receipts/ui/SelectoresVentanaEntrada.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/ui/DialogoSeleccion.h"
#include "sales/ui/frmColumnas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString atencion = QStringLiteral("¡ Atención !");
// Settings key under which frmColumnas keeps each user's choice of grid columns.
const QString claveColumnas = QStringLiteral("ComprasCfgColumns");
// Per-user settings key for the cost view cycled with F6. cargar reads it and guardarModoCosto
// writes it when the window closes.
const QString claveModoCosto = QStringLiteral("ComprasCostoMostrarGrid");
// The exit button reads Salir when no receipt is open and Espera, which holds the receipt, while
// one is; mostrarEstado switches between them.
const QString textoSalir = QStringLiteral("&Salir");
const QString textoEspera = QStringLiteral("E&spera");
constexpr int largoDocumento = 20;
// Length of the document field when the Compras_DocumentoNumerico parameter asks for numbers;
// otherwise largoDocumento applies.
constexpr int largoDocumentoNumerico = 9;
// Maximum number of characters kept in the observations text; longer input is cut back to this as
// it is typed.
constexpr int largoObservaciones = 1000;
constexpr int decimalesImporte = 2;
constexpr int decimalesUnidades = 3;
// Exchange rates are shown and rewritten with four decimals.
constexpr int decimalesCambio = 4;
constexpr int decimalesPrecioInformacion = 3;
// The tariff discount that means a net price.
constexpr int descuentoNeto = 200;

// The grid's context menu.
enum class ItemMenu {
    // Only some items have an action in menuLineas. The rest fall to its default branch, which
    // reports that the option is not available.
    FichaArticulo,
    UltimasCompras,
    ConvenioArticulo,
    AnotarDiferencia,
    MostrarDiferencias,
    NumerosSerie,
    Surtido,
    InvertirUnidades,
    InformacionPadreHijo,
    ConfigurarColumnas,
};

// Creates a line edit with the given object name; a largo of 0 keeps Qt's default maximum length.
QLineEdit *campo(const char *nombre, int largo = 0)
{
    auto *edit = nombrado(new QLineEdit, nombre);
    if (largo > 0)
        edit->setMaxLength(largo);
    return edit;
}

QComboBox *lista(const char *nombre, const QStringList &elementos)
{
    auto *combo = nombrado(new QComboBox, nombre);
    combo->addItems(elementos);
    return combo;
}

// Formats a Currency with the given number of decimals through the shared formatter used
// everywhere in the window.
QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

// Returns a look-up field's accepted code as an int. An empty or non-numeric code gives 0, as
// QString::toInt does.
int codigo(const CampoBusqueda *campo)
{
    return campo->codigo().toInt();
}

} // namespace

frmEntradas_Almacen::frmEntradas_Almacen(Sesion &sesion, QWidget *parent)
    : QWidget(parent),
      m_sesion(sesion),
      m_buscador(sesion.Conexion, *sesion.cEmpresa),
      m_fechas(*sesion.cEmpresa, *sesion.reloj),
      m_selectores(std::make_unique<SelectoresVentanaEntrada>(this, *sesion.dialogos)),
      m_entrada(std::make_unique<EntradaEnCurso>(sesion.Conexion, *sesion.cEmpresa, sesion.usuario->Codigo(), *sesion.dialogos,
                                                 *m_selectores))
{
    setObjectName(QStringLiteral("frmEntradas_Almacen"));
    setWindowTitle(QStringLiteral("ENTRADAS DE ALMACÉN."));
    // This flag decides whether the currency controls are visible, which totals are shown with
    // which captions, and which grid columns are offered.
    m_conDivisa = sesion.cEmpresa->Parametro(QStringLiteral("Habilitar_Divisa")).toBool();

    m_lblInfoTipoImpuesto = etiqueta("lblInfoTipoImpuesto");
    m_lblInfoTipoImpuesto->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_lblRegistro = etiqueta("lblRegistro");
    auto *informacion = new QHBoxLayout;
    informacion->addWidget(m_lblInfoTipoImpuesto);
    informacion->addStretch();
    informacion->addWidget(m_lblRegistro);

    m_tabs = nombrado(new QTabWidget, "tabEntrada");
    // The header keeps its height; the grid takes the rest.
    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_tabs->addTab(crearCabecera(), QStringLiteral("Cabecera"));
    m_tabs->addTab(crearObservaciones(), QStringLiteral("Observaciones"));

    m_vsLineas = nombrado(new QTableView, "vsLineas");
    // The model is built on the receipt's document and the company's decimals. The window calls
    // Refrescar after every change to the lines, and the grid redraws from that.
    m_modelo = new ModeloLineasEntrada(m_entrada->Documento(), sesion.cEmpresa->Decimales(), this);
    m_vsLineas->setModel(m_modelo);
    m_vsLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vsLineas->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is never edited in place. A line is changed by loading it into the entry row, with
    // a double click or Modificar.
    m_vsLineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vsLineas->verticalHeader()->hide();
    // CustomContextMenu makes a right click emit customContextMenuRequested, which conectar ties
    // to menuLineas.
    m_vsLineas->setContextMenuPolicy(Qt::CustomContextMenu);


    auto *layout = new QVBoxLayout(this);
    layout->addLayout(informacion);
    layout->addWidget(m_tabs);
    layout->addWidget(crearLineaEntrada());
    layout->addWidget(m_vsLineas, 1);
    layout->addLayout(crearTotales());
    layout->addWidget(crearBotones());

    // This must follow every create* call, because it looks up the header controls by object name
    // among this window's children. Built earlier, it would find none of them.
    m_campos = std::make_unique<CamposCabeceraEntrada>(*this);
    crearTeclas();
    conectar();
    // cargar runs last because it needs the controls, shortcuts and connections in place; it
    // starts a new receipt and shows it.
    cargar();
}

frmEntradas_Almacen::~frmEntradas_Almacen() = default;

QWidget *frmEntradas_Almacen::crearCabecera()
{
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    auto *pagina = new QWidget;
    auto *grid = new QGridLayout(pagina);
    m_txtFecha = campo("txtFecha", 10);
    m_txtFechaCont = campo("txtFechaCont", 10);
    m_txtPedido = campo("txtPedido", 8);
    m_txtPedido->setStatusTip(QStringLiteral("F3 - Buscar Pedidos a Proveedor"));
    m_txtAlmacen = nombrado(new CampoBusqueda(Busquedas::almacen(), m_buscador, *m_sesion.dialogos), "txtAlmacen");
    m_lblInfo_Impuesto = etiqueta("lblInfo_Impuesto");
    m_txtProv = nombrado(new CampoBusqueda(Busquedas::proveedor(), m_buscador, *m_sesion.dialogos), "txtProv");
    m_cboOp = lista("cboOp", {QStringLiteral("Compra"), QStringLiteral("Devolución")});
    m_lblFraAlb = etiqueta("lblFraAlb");
    m_lblFraAlb->setStyleSheet(QStringLiteral("font-weight: bold"));
    m_chkCorreccion = nombrado(new QCheckBox(QStringLiteral("Corrección")), "chkCorreccion");
    // With numeric documents the field is shorter and accepts only digits; otherwise it takes any
    // text up to largoDocumento.
    const bool documentoNumerico = empresa.Parametro(QStringLiteral("Compras_DocumentoNumerico")).toBool();
    m_txtDocumento = campo("txtDocumento", documentoNumerico ? largoDocumentoNumerico : largoDocumento);
    if (documentoNumerico)
        ControlCampo::soloEnteros(m_txtDocumento);
    m_txtImporteSG = campo("txtImporteSG", 20);
    m_txtImporteSG->setStatusTip(QStringLiteral("Importe de la factura sin gastos y descuentos"));
    m_cboDivisa = nombrado(new QComboBox, "cboDivisa");
    m_txtDivisa = campo("txtDivisa", 9);
    m_cboProrrateo = lista("cboProrrateo", {QStringLiteral("Importe"), QStringLiteral("Unidades")});
    const QStringList tipos{QStringLiteral("% "), QStringLiteral("€ ")};
    m_txtDescuento = campo("txtDescuento", 20);
    m_cboDescuento = lista("cboDescuento", tipos);
    m_txtGDF = campo("txtGDF", 20);
    m_cboGDF = lista("cboGDF", tipos);
    m_txtGFF = campo("txtGFF", 20);
    m_cboGFF = lista("cboGFF", tipos);
    for (QLineEdit *importe : {m_txtImporteSG, m_txtDivisa, m_txtDescuento, m_txtGDF, m_txtGFF})
        importe->setAlignment(Qt::AlignRight);

    // Places a caption at (f, c) and its control at column c+1, spanning ancho columns. The
    // caption's buddy is the control's focus proxy when it has one, so the caption's mnemonic
    // focuses the inner edit of a composite control.
    const auto fila = [grid](int f, int c, const QString &texto, QWidget *control, int ancho = 1) {
        auto *lbl = new QLabel(texto);
        lbl->setBuddy(control->focusProxy() ? control->focusProxy() : control);
        grid->addWidget(lbl, f, c);
        grid->addWidget(control, f, c + 1, 1, ancho);
    };
    fila(0, 0, QStringLiteral("Fecha:"), m_txtFecha);
    fila(0, 2, QStringLiteral("Contabilizar:"), m_txtFechaCont);
    fila(0, 4, QStringLiteral("Pedido:"), m_txtPedido);
    grid->addWidget(etiqueta("lblFechaPedido"), 0, 6);
    fila(1, 0, QStringLiteral("Almacén:"), m_txtAlmacen, 3);
    grid->addWidget(m_lblInfo_Impuesto, 1, 4);
    fila(2, 0, QStringLiteral("Proveedor:"), m_txtProv, 3);
    grid->addWidget(m_lblFraAlb, 2, 4);
    grid->addWidget(etiqueta("lblConvProv", QStringLiteral("CP: ")), 2, 5, 1, 2);
    fila(3, 0, QStringLiteral("Operación:"), m_cboOp);
    grid->addWidget(m_chkCorreccion, 3, 2);
    fila(3, 4, QStringLiteral("Doc:"), m_txtDocumento);
    fila(4, 0, QStringLiteral("Importe:"), m_txtImporteSG);
    fila(4, 2, QStringLiteral("Divisa:"), m_cboDivisa);
    fila(4, 4, QStringLiteral("Contravalor:"), m_txtDivisa);
    fila(5, 0, QStringLiteral("Prorrateo:"), m_cboProrrateo);
    // Row 6 holds the three header adjustments, each an amount with its %/€ type combo beside it.
    // The caption's object name swaps the amount's three-letter prefix for lbl, so txtDescuento
    // gives lblDescuento.
    const auto gasto = [grid](int c, const QString &texto, QLineEdit *valor, QComboBox *tipo) {
        auto *lbl = new QLabel(texto);
        lbl->setObjectName(QStringLiteral("lbl") + valor->objectName().mid(3));
        lbl->setBuddy(valor);
        grid->addWidget(lbl, 6, c);
        auto *par = new QHBoxLayout;
        par->addWidget(valor);
        par->addWidget(tipo);
        grid->addLayout(par, 6, c + 1);
    };
    gasto(0, QStringLiteral("Descuento:"), m_txtDescuento, m_cboDescuento);
    gasto(2, QStringLiteral("G.D.Fra:"), m_txtGDF, m_cboGDF);
    gasto(4, QStringLiteral("G.F.Fra:"), m_txtGFF, m_cboGFF);
    // Column 7 takes the spare width, so the fields keep their size on a wide window.
    grid->setColumnStretch(7, 1);
    return pagina;
}

QWidget *frmEntradas_Almacen::crearObservaciones()
{
    auto *pagina = new QWidget;
    auto *layout = new QVBoxLayout(pagina);
    auto *observaciones = nombrado(new QPlainTextEdit, "txtObservaciones");
    // The limit is the field's: what does not fit is never typed.
    connect(observaciones, &QPlainTextEdit::textChanged, observaciones, [observaciones] {
        const QString texto = observaciones->toPlainText();
        // Cutting the text emits textChanged once more, and that second pass finds it within the
        // limit and stops.
        if (texto.size() > largoObservaciones)
            observaciones->setPlainText(texto.left(largoObservaciones));
    });
    observaciones->setTabChangesFocus(true);
    auto *miniCompra = nombrado(new QPlainTextEdit, "txtObserv_MiniCompra");
    // The Mini-Compra text is read-only and never takes focus, so Tab moves past it.
    miniCompra->setReadOnly(true);
    miniCompra->setFocusPolicy(Qt::NoFocus);
    // The page takes the header's height; the texts do not ask for more.
    for (QPlainTextEdit *texto : {observaciones, miniCompra})
        texto->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    layout->addWidget(observaciones);
    layout->addWidget(new QLabel(QStringLiteral("Observaciones de Mini-Compra:")));
    layout->addWidget(miniCompra);
    return pagina;
}

QWidget *frmEntradas_Almacen::crearLineaEntrada()
{
    auto *marco = nombrado(new QWidget, "fraLin");
    auto *grid = new QGridLayout(marco);
    grid->setContentsMargins(0, 0, 0, 0);
    m_txtCodigo = campo("txtCodigo", 40);
    m_txtCodigo->setStatusTip(QStringLiteral("F3 - Buscar / F6 - Conmuta Costo"));
    m_lblDescripcion = etiqueta("lblDescripcion");
    m_txtCajas = campo("txtCajas", 10);
    m_txtCant = campo("txtCant", 20);
    m_txtPrecio = campo("txtPrecio", 20);
    m_txtDto = campo("txtDto", 5);
    m_txtImporte = campo("txtImporte");
    // The amount is only ever computed; Enter in it confirms the line.
    m_txtImporte->setReadOnly(true);
    for (QLineEdit *cifra : {m_txtCajas, m_txtCant, m_txtPrecio, m_txtDto, m_txtImporte})
        cifra->setAlignment(Qt::AlignRight);
    // Boxes are whole numbers, while units, price and discount accept decimal figures.
    ControlCampo::soloEnteros(m_txtCajas);
    for (QLineEdit *cifra : {m_txtCant, m_txtPrecio, m_txtDto})
        ControlCampo::soloCifras(cifra);
    // Captions go on row 0 and controls on row 1, one column each. The description label has no
    // caption and takes the stretch in column 1.
    const std::pair<const char *, QWidget *> columnas[] = {{"Artículo", m_txtCodigo}, {"", m_lblDescripcion}, {"Cajas", m_txtCajas},
                                                           {"Unidades", m_txtCant},   {"Precio", m_txtPrecio},  {"% D.", m_txtDto},
                                                           {"Importe", m_txtImporte}};
    int col = 0;
    for (const auto &[titulo, control] : columnas) {
        auto *lbl = new QLabel(QString::fromUtf8(titulo));
        lbl->setBuddy(control);
        // The price caption is kept because teclaLineaEntrada and limpiarLinea restyle it when the
        // G and M keys are used.
        if (control == m_txtPrecio)
            m_lblPrecio = nombrado(lbl, "lblPrecio");
        grid->addWidget(lbl, 0, col);
        grid->addWidget(control, 1, col++);
    }
    grid->setColumnStretch(1, 1);

    m_lblUxC = etiqueta("lblUxC", QStringLiteral("UxB:"));
    m_lblImpuesto = etiqueta("lblImpuesto");
    m_lblStock = etiqueta("lblStock", QStringLiteral("Stock:"));
    m_lblPUC = etiqueta("lblPUC", QStringLiteral("PUC:"));
    m_lblPM = etiqueta("lblPM", QStringLiteral("P.M.:"));
    m_lblPVP = etiqueta("lblPVP", QStringLiteral("PVP:"));
    auto *informacion = new QHBoxLayout;
    for (QLabel *lbl : {m_lblUxC, m_lblImpuesto, m_lblStock, m_lblPUC, m_lblPM, m_lblPVP})
        informacion->addWidget(lbl);
    informacion->addStretch();
    // The article's information labels span every entry column on row 2; after the loop col is 7.
    grid->addLayout(informacion, 2, 0, 1, col);
    return marco;
}

QLayout *frmEntradas_Almacen::crearTotales()
{
    // Caption and figure of each total; those in the receipt's currency only with foreign currencies.
    const char *total = m_conDivisa ? "Total €" : "Total";
    const char *base = m_conDivisa ? "(a P.Base €)" : "(a P.Base)";
    // Each entry is an object name, a caption and a visibility. The labels in the receipt's
    // currency (the ones ending in E) are still created when the company has no foreign currency,
    // only hidden. That way mostrarEstado can find and fill every label by name.
    const std::tuple<const char *, const char *, bool> totales[] = {
        {"lblTotalUnd", "Und:", true},          {"lblTotalCompra", total, true},
        {"lblTotalCompraE", "Total", m_conDivisa}, {"lblTotalCompraPB", base, true},
        {"lblTotalCompraPBE", "(a P.Base)", m_conDivisa}, {"lblImporteDif", "Dif:", true}};
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    for (const auto &[nombre, titulo, visible] : totales) {
        auto *cifra = etiqueta(nombre);
        cifra->setStyleSheet(QStringLiteral("font-weight: bold"));
        auto *rotulo = new QLabel(QString::fromUtf8(titulo));
        rotulo->setBuddy(cifra);
        for (QLabel *lbl : {rotulo, cifra}) {
            lbl->setVisible(visible);
            fila->addWidget(lbl);
        }
    }
    return fila;
}

QWidget *frmEntradas_Almacen::crearBotones()
{
    auto *barra = new QWidget;
    auto *layout = new QHBoxLayout(barra);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, const char *> botones[] = {
        {"cmdBuscar", "&Buscar"},       {"cmdCargar", "&Mini-compra"}, {"cmdFacturas", "Factu&ras"}, {"cmdAdjuntarDoc", "Ad&juntar"},
        {"cmdModificar", "Mo&dificar"}, {"cmdEliminar", "E&liminar"},  {"cmdImprimir", "&Imprimir"}, {"cmdConformar", "Conformar (F&9)"},
        {"cmdCancelar", "Cancelar (F1&2)"}, {"cmdSalir", "&Salir"}};
    for (const auto &[nombre, texto] : botones) {
        auto *boton = nombrado(new QPushButton(QString::fromUtf8(texto)), nombre);
        // Buttons never take focus, so clicking one leaves the cursor in the field being typed.
        boton->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(boton);
    }
    // The stretch goes in just before the last button, which pushes Salir to the right edge.
    layout->insertStretch(layout->count() - 1, 1);
    // The exit button is kept because mostrarEstado relabels it between Salir and Espera.
    m_cmdSalir = barra->findChild<QPushButton *>(QStringLiteral("cmdSalir"));
    return barra;
}

void frmEntradas_Almacen::crearTeclas()
{
    // Each shortcut belongs to the window with WidgetWithChildrenShortcut, so it fires only while
    // focus is inside this window, whatever other windows are open.
    const auto tecla = [this](QKeySequence secuencia, std::function<void()> accion) {
        auto *atajo = new QShortcut(secuencia, this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, std::move(accion));
    };
    // pulsar builds an action that clicks the named button only if it is enabled. This way F9 and
    // F12 follow the same rules as the buttons they stand for.
    const auto pulsar = [this](const char *boton) {
        return [this, boton] {
            auto *cmd = findChild<QPushButton *>(QString::fromLatin1(boton));
            if (cmd->isEnabled())
                cmd->click();
        };
    };
    // Escape leaves only when no receipt is in progress; while one is, it does nothing, so a held
    // or confirmed receipt is never lost by a keystroke.
    tecla(Qt::Key_Escape, [this] {
        if (!m_entrada->EnCurso())
            salir();
    });
    // Shift+Up moves the focus back one field, the reverse of Enter.
    tecla(QKeySequence(Qt::ShiftModifier | Qt::Key_Up), [this] { focusNextPrevChild(false); });
    tecla(Qt::Key_F5, [this] { m_txtCodigo->setFocus(); });
    // F6 cycles the cost view. ModoCostoEntrada::Siguiente also receives the company's
    // mostrarCostoSinImp setting, and the new mode is passed to the model and reflected in the
    // totals.
    tecla(Qt::Key_F6, [this] {
        m_modoCosto = ModoCostoEntrada::Siguiente(m_modoCosto, ParametrosCostes::leer(*m_sesion.cEmpresa).mostrarCostoSinImp);
        m_modelo->setModo(m_modoCosto);
        mostrarEstado();
    });
    tecla(Qt::Key_F9, pulsar("cmdConformar"));
    tecla(Qt::Key_F8, [this] {
        // The user has seen the line whose cost moved.
        if (const int fila = filaActual(); fila >= 0) {
            // EntradaEnCurso numbers lines from 1 and the grid's rows from 0. The row is
            // reselected after Refrescar so the cursor stays on the same line.
            m_entrada->QuitarMarca(fila + 1);
            m_modelo->Refrescar();
            m_vsLineas->selectRow(fila);
        }
    });
    tecla(Qt::Key_F12, pulsar("cmdCancelar"));
}

void frmEntradas_Almacen::conectar()
{
    const auto boton = [this](const char *nombre) { return findChild<QPushButton *>(QString::fromLatin1(nombre)); };
    connect(boton("cmdSalir"), &QPushButton::clicked, this, &frmEntradas_Almacen::salir);
    connect(boton("cmdCancelar"), &QPushButton::clicked, this, &frmEntradas_Almacen::cancelar);
    connect(boton("cmdBuscar"), &QPushButton::clicked, this, &frmEntradas_Almacen::buscar);
    connect(boton("cmdModificar"), &QPushButton::clicked, this, &frmEntradas_Almacen::modificarLinea);
    connect(boton("cmdEliminar"), &QPushButton::clicked, this, &frmEntradas_Almacen::eliminarLinea);
    // These three buttons only report that the action is not available yet.
    connect(boton("cmdCargar"), &QPushButton::clicked, this, [this] { noDisponible(QStringLiteral("La carga de mini-compras")); });
    connect(boton("cmdFacturas"), &QPushButton::clicked, this, [this] { noDisponible(QStringLiteral("La carga de facturas")); });
    connect(boton("cmdAdjuntarDoc"), &QPushButton::clicked, this, [this] { noDisponible(QStringLiteral("Adjuntar documentos")); });
    connect(boton("cmdImprimir"), &QPushButton::clicked, this, &frmEntradas_Almacen::previsualizar);
    connect(boton("cmdConformar"), &QPushButton::clicked, this, &frmEntradas_Almacen::confirmar);

    connect(m_txtProv, &CampoBusqueda::codigoAceptado, this, &frmEntradas_Almacen::proveedorAceptado);
    connect(m_txtAlmacen, &CampoBusqueda::codigoAceptado, this, &frmEntradas_Almacen::almacenAceptado);
    connect(m_cboDivisa, &QComboBox::activated, this, &frmEntradas_Almacen::divisaElegida);
    // The cost-sharing mode changes which header discounts and expenses are allowed. The offers
    // are therefore recomputed before the header is taken.
    connect(m_cboProrrateo, &QComboBox::activated, this, [this] {
        configurarDescuentos();
        tomarCabecera();
    });
    for (QComboBox *combo : {m_cboOp, m_cboDescuento, m_cboGDF, m_cboGFF})
        connect(combo, &QComboBox::activated, this, [this] { tomarCabecera(); });
    connect(m_chkCorreccion, &QCheckBox::toggled, this, [this] { tomarCabecera(); });
    // Observations typed while no receipt is in progress are not taken at once; they reach the
    // document with the next tomarCabecera.
    connect(findChild<QPlainTextEdit *>(QStringLiteral("txtObservaciones")), &QPlainTextEdit::textChanged, this, [this] {
        if (m_entrada->EnCurso())
            tomarCabecera();
    });
    // Key presses in these edits go through eventFilter. Header fields are validated on Enter, and
    // fields in the entry frame drive the line.
    for (QLineEdit *edit : {m_txtFecha, m_txtFechaCont, m_txtPedido, m_txtDocumento, m_txtImporteSG, m_txtDivisa, m_txtDescuento,
                            m_txtGDF, m_txtGFF, m_txtCodigo, m_txtCajas, m_txtCant, m_txtPrecio, m_txtDto, m_txtImporte})
        edit->installEventFilter(this);
    // Typing over the article starts the line again.
    connect(m_txtCodigo, &QLineEdit::textEdited, this, [this] {
        // The line is cleared only when an article is loaded and no stored line is being changed.
        // While a stored line is being changed, editing the code keeps that line's data.
        if (m_entrada->Articulo() && m_entrada->LineaModificada() == 0)
            limpiarLinea();
    });

    // F3 in the order field opens the pending supplier orders. WidgetShortcut confines it to that
    // field, so F3 in the article field searches articles instead.
    auto *pedidos = new QShortcut(QKeySequence(Qt::Key_F3), m_txtPedido);
    pedidos->setContext(Qt::WidgetShortcut);
    connect(pedidos, &QShortcut::activated, this, &frmEntradas_Almacen::elegirPedidos);

    auto *articulo = new QShortcut(QKeySequence(Qt::Key_F3), m_txtCodigo);
    articulo->setContext(Qt::WidgetShortcut);
    connect(articulo, &QShortcut::activated, this, [this] {
        // frmBuscar answers nothing when cancelled. A chosen code is put in the field and entered
        // as if it had been typed and confirmed with Enter.
        const auto elegido = frmBuscar::buscar(Busquedas::articulo(), m_buscador, *m_sesion.dialogos, QString(), this);
        if (!elegido)
            return;
        m_txtCodigo->setText(*elegido);
        m_txtCodigo->setFocus();
        entrarArticulo();
    });
    connect(m_vsLineas, &QWidget::customContextMenuRequested, this, &frmEntradas_Almacen::menuLineas);
    connect(m_vsLineas, &QAbstractItemView::doubleClicked, this, &frmEntradas_Almacen::modificarLinea);
    connect(m_vsLineas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &actual) {
        // Choosing another row while a line is changed leaves the change.
        if (m_entrada->LineaModificada() > 0 && actual.row() + 1 != m_entrada->LineaModificada())
            limpiarLinea();
    });
}

void frmEntradas_Almacen::cargar()
{
    const clsEmpresa &empresa = *m_sesion.cEmpresa;
    m_tabs->setCurrentIndex(0);
    // A nonzero TipoConvProv disables the line discount field for the whole session.
    if (empresa.Parametro(QStringLiteral("TipoConvProv")).toInt() != 0)
        m_txtDto->setEnabled(false);
    m_txtFechaCont->setEnabled(!empresa.Parametro(QStringLiteral("Compras_BloquearFechaCont")).toBool());
    m_txtCajas->setEnabled(!empresa.Parametro(QStringLiteral("Compras_BlqCajas")).toBool());
    m_txtPrecio->setReadOnly(empresa.Parametro(QStringLiteral("Compras_BloquearCosto")).toBool());
    m_lblFraAlb->setVisible(empresa.IntegracionContable() == 1);
    // The currency combo and the rate field are hidden together with their captions, which are
    // found as the labels whose buddy they are.
    for (const char *nombre : {"cboDivisa", "txtDivisa"}) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(nombre));
        control->setVisible(m_conDivisa);
        for (QLabel *lbl : findChildren<QLabel *>())
            if (lbl->buddy() == control)
                lbl->setVisible(m_conDivisa);
    }
    if (m_conDivisa)
        llenarDivisas();
    // The grid starts with the euro symbol; divisaElegida changes it when another currency is
    // picked.
    m_modelo->setDivisa(m_conDivisa, QStringLiteral("€"));
    aplicarColumnas();
    const SettingsStore ajustes(AppPaths::userSettingsPath());
    // The saved text is read as an int, which is 0 when missing, and passed through
    // ModoCostoEntrada::Valido before it reaches the model.
    m_modoCosto = ModoCostoEntrada::Valido(ajustes.text(AjusteUsuario(m_sesion.usuario->Codigo(), claveModoCosto)).toInt());
    m_modelo->setModo(m_modoCosto);
    // A new receipt is started before the first display, so mostrarEntrada finds nothing in
    // progress and clears the screen for typing.
    m_entrada->Nueva(0);
    mostrarEntrada();
}

void frmEntradas_Almacen::llenarDivisas()
{
    try {
        // Each currency name is added with its code as item data. divisaElegida and
        // configurarDescuentos go by the item's position, not by that data.
        ResultSet divisas = m_sesion.Conexion.query(QStringLiteral("SELECT Codigo, Nombre FROM Divisa ORDER BY Codigo"));
        while (divisas.next())
            m_cboDivisa->addItem(divisas.text(QStringLiteral("Nombre")), divisas.integer(QStringLiteral("Codigo")));
    } catch (const DatabaseError &error) {
        // A failure is reported under Form_Load and leaves the combo with the currencies read
        // before it.
        mostrarError(QStringLiteral("Form_Load"), error.message());
    }
}

void frmEntradas_Almacen::aplicarColumnas()
{
    frmColumnas::Aplicar(*m_vsLineas, ColumnasEntrada::Eleccion(m_conDivisa), m_sesion.usuario->Codigo(), claveColumnas);
}

void frmEntradas_Almacen::elegirColumnas()
{
    frmColumnas::Elegir(*m_vsLineas, ColumnasEntrada::Eleccion(m_conDivisa), m_sesion.usuario->Codigo(), claveColumnas, *m_sesion.dialogos);
}

void frmEntradas_Almacen::menuLineas(const QPoint &posicion)
{
    // A right click on a row makes that row current, so the menu acts on it. A click below the
    // rows keeps the previous current row.
    const QModelIndex celda = m_vsLineas->indexAt(posicion);
    if (celda.isValid())
        m_vsLineas->setCurrentIndex(celda);
    const int fila = filaActual();
    // linea points into the receipt's document and is captured by the actions. They run from
    // menu.exec while the menu is open, before anything here changes the lines.
    const LineaEntrada *linea = fila >= 0 ? &m_entrada->Documento().lineas.at(fila) : nullptr;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuLineas"));
    // item adds one action, with a separator above it when asked. Actions that need a line are
    // disabled when there is no current row, and each one dispatches on its ItemMenu id.
    const auto item = [&menu, this, linea](ItemMenu id, const QString &texto, bool separado = false, bool conLinea = true) {
        if (separado)
            menu.addSeparator();
        QAction *accion = menu.addAction(texto);
        accion->setEnabled(!conLinea || linea);
        connect(accion, &QAction::triggered, this, [this, id, texto, linea] {
            switch (id) {
            // The article card opens as a separate top-level window that deletes itself on close,
            // so the receipt stays usable while it is open.
            case ItemMenu::FichaArticulo: {
                auto *ficha = new frmMantenimiento(m_sesion.Conexion, Descripciones::articulos(), *m_sesion.cEmpresa, *m_sesion.dialogos, this);
                ficha->setWindowFlags(Qt::Window);
                ficha->setAttribute(Qt::WA_DeleteOnClose);
                ficha->Cargar(QString::number(linea->codArticulo));
                ficha->show();
                return;
            }
            case ItemMenu::UltimasCompras: {
                QList<QStringList> filas;
                // Lists the article's last purchases in the receipt's warehouse, showing prices
                // with the company's decimals.
                for (const CompraArticulo &c : UltimasCompras(m_sesion.Conexion, *m_sesion.cEmpresa).De(linea->codArticulo, m_entrada->Documento().clave.almacen))
                    filas.append({clsUtilidades::FormatoFecha(c.fecha), QStringLiteral("%1 - %2").arg(c.proveedor).arg(c.nombreProveedor), c.documento,
                                  numero(c.unidades, decimalesUnidades), numero(c.precio, m_sesion.cEmpresa->Decimales()),
                                  numero(c.precioG, m_sesion.cEmpresa->Decimales())});
                DialogoSeleccion dialogo(this, QStringLiteral("frmUltimasCompras"), QStringLiteral("Últimas compras"),
                                         QStringLiteral("Artículo %1 - %2").arg(linea->codArticulo).arg(linea->descripcion),
                                         {QStringLiteral("Fecha"), QStringLiteral("Proveedor"), QStringLiteral("Documento"), QStringLiteral("Unidades"),
                                          QStringLiteral("Precio"), QStringLiteral("Coste")},
                                         filas, DialogoSeleccion::Modo::SoloVer);
                dialogo.exec();
                return;
            }
            case ItemMenu::NumerosSerie: {
                QList<QStringList> filas;
                for (const QString &serie : linea->nSeries)
                    filas.append({serie});
                DialogoSeleccion dialogo(this, QStringLiteral("frmNSeriesLinea"), QStringLiteral("Números de serie"),
                                         QStringLiteral("Artículo %1").arg(linea->codArticulo), {QStringLiteral("Número de serie")}, filas,
                                         DialogoSeleccion::Modo::SoloVer);
                dialogo.exec();
                return;
            }
            case ItemMenu::InformacionPadreHijo:
                m_sesion.dialogos->message(QStringLiteral("Articulo: %1 - %2\r\nUnidades: %3\r\nCosto: %4")
                                               .arg(linea->codArticuloHijo)
                                               .arg(linea->descripcionHijo, numero(linea->unidadesHijo, decimalesUnidades),
                                                    numero(linea->precioGHijo, m_sesion.cEmpresa->Decimales())),
                                           QStringLiteral("Información de Artículo Hijo"), DialogIcon::Information);
                return;
            case ItemMenu::ConfigurarColumnas:
                return elegirColumnas();
            // After a successful inversion, the line being typed is cleared and the grid and
            // totals are redrawn. When InvertirUnidades answers false, nothing changes.
            case ItemMenu::InvertirUnidades:
                if (m_entrada->InvertirUnidades()) {
                    limpiarLinea();
                    m_modelo->Refrescar();
                    mostrarEstado();
                }
                return;
            // ConvenioArticulo, AnotarDiferencia, MostrarDiferencias and Surtido reach this branch
            // and only report that they are not available.
            default:
                return noDisponible(QStringLiteral("«%1»").arg(texto));
            }
        });
        return accion;
    };
    const clsUsuario &usuario = *m_sesion.usuario;
    // When the access check gives no answer, the card counts as restricted and its item is left
    // out of the menu.
    if (!usuario.AccesoRestringido(1029, 1).value_or(true))
        item(ItemMenu::FichaArticulo, QStringLiteral("Ficha del Artículo"));
    item(ItemMenu::UltimasCompras, QStringLiteral("Últimas compras"));
    if (m_sesion.cEmpresa->Parametro(QStringLiteral("TipoConvProv")).toInt() != 0)
        item(ItemMenu::ConvenioArticulo, QStringLiteral("Convenio Proveedor - Artículo"));
    item(ItemMenu::AnotarDiferencia, QStringLiteral("Anotar Diferencia"), true);
    item(ItemMenu::MostrarDiferencias, QStringLiteral("Mostrar Diferencias Anotadas"));
    // The serials item is enabled only for a line that has serial numbers; this overrides the
    // enabled state that item set.
    item(ItemMenu::NumerosSerie, QStringLiteral("Números de Serie"), true)->setEnabled(linea && !linea->nSeries.isEmpty());
    item(ItemMenu::Surtido, QStringLiteral("Surtido"));
    item(ItemMenu::InvertirUnidades, QStringLiteral("Invertir Unidades"));
    item(ItemMenu::InformacionPadreHijo, QStringLiteral("Información Padre - Hijo"))->setEnabled(linea && linea->codArticuloHijo != 0);
    // Column setup needs no line, so it stays enabled even on an empty grid.
    item(ItemMenu::ConfigurarColumnas, QStringLiteral("Configurar columnas..."), true, false);
    // The requested position is in viewport coordinates, so it is mapped to the screen from the
    // viewport.
    menu.exec(m_vsLineas->viewport()->mapToGlobal(posicion));
}

// ---- Header ------------------------------------------------------------------------------------

void frmEntradas_Almacen::proveedorAceptado(const QString &texto)
{
    // An empty or non-numeric code reads as 0 and is passed to TomarProveedor as such.
    const int proveedor = texto.toInt();
    bool tomado = false;
    try {
        // A database error leaves tomado false, so the field is emptied just as it is for a
        // refusal.
        tomado = m_entrada->TomarProveedor(proveedor);
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("txtProv_Validate"), error.message());
    }
    if (!tomado) {
        // Emptied, and the focus stays once the field has finished moving it on.
        m_txtProv->setCodigo(QString());
        QTimer::singleShot(0, m_txtProv, [this] { m_txtProv->setFocus(); });
    }
    const auto &datos = m_entrada->Proveedor();
    m_lblFraAlb->setText(datos ? ProveedorEntrada::Documento(*datos) : QString());
    // The document label is blue when the supplier's documents are invoices, and orange otherwise
    // or when no supplier is taken.
    m_lblFraAlb->setStyleSheet(datos && datos->factura ? QStringLiteral("font-weight: bold; color: #0000ff")
                                                       : QStringLiteral("font-weight: bold; color: #ff8000"));
    mostrarRegimen();
    // The entry row is cleared for a newly taken supplier only while no receipt is in progress.
    if (tomado && m_entrada->EnCurso() == false)
        limpiarLinea();
}

void frmEntradas_Almacen::almacenAceptado(const QString &texto)
{
    bool tomado = false;
    try {
        tomado = m_entrada->TomarAlmacen(texto.toInt());
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("txtAlmacen_Validate"), error.message());
    }
    if (!tomado) {
        m_txtAlmacen->setCodigo(QString());
        QTimer::singleShot(0, m_txtAlmacen, [this] { m_txtAlmacen->setFocus(); });
    }
    const auto &datos = m_entrada->Almacen();
    m_lblInfo_Impuesto->setText(datos ? AlmacenEntrada::Impuesto(*datos) : QString());
    mostrarRegimen();
    // The warehouse's tax data feed the article labels, so the entry row is cleared whether or not
    // the warehouse was taken.
    limpiarLinea();
}

void frmEntradas_Almacen::mostrarRegimen()
{
    const int regimen = m_entrada->Regimen();
    // Regime 0 shows nothing. Any other regime reads the taken warehouse's iva flag to build its
    // text.
    m_lblInfoTipoImpuesto->setText(regimen == 0 ? QString() : RegimenEntrada::Texto(regimen, m_entrada->Almacen()->iva));
}

// Called on Enter in a header field. true lets eventFilter move the focus on with a Tab; false
// keeps it where the handler left it. Fields with their own check return that check's result, and
// each check ends in tomarCabecera. The remaining fields go straight to tomarCabecera.
bool frmEntradas_Almacen::validarCampoCabecera(QLineEdit *campo)
{
    if (campo == m_txtFecha || campo == m_txtFechaCont)
        return validarFecha(campo);
    if (campo == m_txtPedido) {
        const int pedido = campo->text().toInt();
        // An empty or zero order number has nothing to load, so the focus moves on.
        if (pedido == 0)
            return true;
        // Loading moves the focus on by itself: to the document, or back here after a refusal.
        cargarPedidos({pedido});
        return false;
    }
    if (campo == m_txtDescuento)
        return validarImporte(campo, m_cboDescuento, QStringLiteral("Compras_DtoCabPermitido"));
    if (campo == m_txtGDF)
        return validarImporte(campo, m_cboGDF, QStringLiteral("Compras_GDFCabPermitido"));
    if (campo == m_txtGFF)
        return validarImporte(campo, m_cboGFF, QStringLiteral("Compras_GFFCabPermitido"));
    if (campo == m_txtImporteSG)
        return validarImporte(campo, nullptr, QString());
    if (campo == m_txtDivisa) {
        const auto contravalor = clsUtilidades::LeerNumeroExacto(campo->text());
        // A missing, zero or negative rate is refused and the field is reset to one:
        // fromRaw(Scale) is one whole unit.
        if (!contravalor || *contravalor <= Currency()) {
            m_sesion.dialogos->message(QStringLiteral("El contravalor no puede ser 0"), atencion, DialogIcon::Warning);
            campo->setText(numero(Currency::fromRaw(Currency::Scale), decimalesCambio));
            return false;
        }
        // A valid rate is rewritten with four decimals before the header is taken.
        campo->setText(numero(*contravalor, decimalesCambio));
    }
    return tomarCabecera();
}

bool frmEntradas_Almacen::validarFecha(QLineEdit *campo)
{
    // An empty field takes today's date from the session clock. A partial date is completed by
    // FormatoFecha when it can be; otherwise the text stays as typed for FechasEntrada to judge.
    QString texto = campo->text().trimmed();
    if (texto.isEmpty())
        texto = clsUtilidades::FormatoFecha(m_sesion.reloj->today());
    else if (const QString completa = clsUtilidades::FormatoFecha(texto); !completa.isEmpty())
        texto = completa;
    campo->setText(texto);
    const FechasEntrada::Resultado resultado =
        campo == m_txtFecha ? m_fechas.Fecha(texto) : m_fechas.FechaContable(texto, clsUtilidades::LeerFecha(m_txtFecha->text()));
    if (!resultado.validacion.aceptada) {
        m_sesion.dialogos->message(resultado.validacion.mensaje, resultado.validacion.titulo, DialogIcon::Warning);
        // A refused date is emptied and keeps the focus until a valid one is typed.
        campo->clear();
        campo->setFocus();
        return false;
    }
    // A newly accepted receipt date is copied to the accounting date, which can then be changed
    // separately.
    if (campo == m_txtFecha)
        m_txtFechaCont->setText(texto);
    return tomarCabecera();
}

bool frmEntradas_Almacen::validarImporte(QLineEdit *campo, QComboBox *tipo, const QString &parametro)
{
    // An empty field counts as zero. Any other text must read as an exact number that is not
    // negative.
    const auto valor = campo->text().trimmed().isEmpty() ? std::optional(Currency()) : clsUtilidades::LeerNumeroExacto(campo->text());
    if (!valor || *valor < Currency()) {
        m_sesion.dialogos->message(QStringLiteral("Escriba un importe positivo."), atencion, DialogIcon::Warning);
        campo->setText(numero(Currency(), decimalesImporte));
        campo->setFocus();
        return false;
    }
    // Only amounts with a type combo go through the company's rules; the invoice amount has no
    // combo and skips them.
    if (tipo) {
        // The offer depends on the company parameter, on whether costs are shared by units and on
        // whether the currency is foreign. configurarDescuentos uses the same three inputs, so
        // what is checked here matches what is enabled on screen.
        const auto oferta = GastosCabeceraEntrada::Ofrecer(m_sesion.cEmpresa->Parametro(parametro).toInt(),
                                                           m_cboProrrateo->currentIndex() == ProrrateoEntrada::PorUnidades,
                                                           m_cboDivisa->currentIndex() > 0);
        const auto leido = GastosCabeceraEntrada::Descuento(*valor, tipo->currentIndex(), oferta);
        if (!leido.validacion.aceptada) {
            m_sesion.dialogos->message(leido.validacion.mensaje, leido.validacion.titulo, DialogIcon::Warning);
            campo->setText(numero(Currency(), decimalesImporte));
            campo->setFocus();
            return false;
        }
        // The rules can decide whether the value is a percentage or an amount, and the combo shows
        // the type they settled on.
        tipo->setCurrentIndex(leido.tipo);
    }
    campo->setText(numero(*valor, decimalesImporte));
    return tomarCabecera();
}

bool frmEntradas_Almacen::cargarPedidos(const QList<int> &pedidos)
{
    bool cargados = false;
    // Orders are loaded only once the header on screen is accepted into the document. A refused
    // header loads nothing.
    if (tomarCabecera()) {
        try {
            cargados = m_entrada->CargarPedidos(pedidos);
        } catch (const DatabaseError &error) {
            mostrarError(QStringLiteral("txtPedido_KeyPress"), error.message());
        } catch (const CurrencyError &error) {
            mostrarError(QStringLiteral("txtPedido_KeyPress"), error.message());
        }
    }
    // Any failure, whether a refused header, a refusal from CargarPedidos or an error, empties the
    // order field and returns the focus to it.
    if (!cargados) {
        m_txtPedido->clear();
        m_txtPedido->setFocus();
        return false;
    }
    mostrarEntrada();
    QStringList codigos;
    for (int pedido : m_entrada->Pedidos())
        codigos << QString::number(pedido);
    // The label lists every order the receipt now carries, for example "120, 121".
    findChild<QLabel *>(QStringLiteral("lblFechaPedido"))->setText(codigos.join(QStringLiteral(", ")));
    m_txtDocumento->setFocus();
    return true;
}

void frmEntradas_Almacen::elegirPedidos()
{
    const QList<PedidoProveedor> pendientes = PedidosProveedor(m_sesion.Conexion, *m_sesion.cEmpresa).Pendientes();
    if (pendientes.isEmpty()) {
        m_sesion.dialogos->message(QStringLiteral("No hay pedidos a proveedor pendientes de recibir."), atencion, DialogIcon::Information);
        return;
    }
    QList<QStringList> filas;
    for (const PedidoProveedor &pedido : pendientes)
        filas.append({QString::number(pedido.codigo), clsUtilidades::FormatoFecha(pedido.fecha), QString::number(pedido.almacen),
                      QString::number(pedido.proveedor)});
    DialogoSeleccion dialogo(this, QStringLiteral("frmPedidosPendientes"), QStringLiteral("Pedidos a proveedor"),
                             QStringLiteral("Marque los pedidos que trae la entrada."),
                             {QStringLiteral("Pedido"), QStringLiteral("Fecha"), QStringLiteral("Almacén"), QStringLiteral("Proveedor")}, filas,
                             DialogoSeleccion::Modo::Varias);
    // A dialog accepted with no row marked loads nothing.
    if (dialogo.exec() != QDialog::Accepted || dialogo.filasMarcadas().isEmpty())
        return;
    QList<int> elegidos;
    for (int fila : dialogo.filasMarcadas())
        elegidos << pendientes.at(fila).codigo;
    // Only a single order is written into the order field. With several, the field stays as it was
    // and the label lists them all.
    if (elegidos.size() == 1)
        m_txtPedido->setText(QString::number(elegidos.first()));
    cargarPedidos(elegidos);
}

void frmEntradas_Almacen::configurarDescuentos()
{
    const bool porUnidades = m_cboProrrateo->currentIndex() == ProrrateoEntrada::PorUnidades;
    const bool divisaExtranjera = m_cboDivisa->currentIndex() > 0;
    const std::tuple<const char *, QLineEdit *, QComboBox *> campos[] = {{"Compras_DtoCabPermitido", m_txtDescuento, m_cboDescuento},
                                                                         {"Compras_GDFCabPermitido", m_txtGDF, m_cboGDF},
                                                                         {"Compras_GFFCabPermitido", m_txtGFF, m_cboGFF}};
    // For each of the three header adjustments, the company parameter, the sharing mode and the
    // currency decide three things. They say whether the amount can be typed, whether it is forced
    // to zero, and whether its type is free or fixed.
    for (const auto &[parametro, valor, tipo] : campos) {
        const auto oferta = GastosCabeceraEntrada::Ofrecer(m_sesion.cEmpresa->Parametro(QString::fromLatin1(parametro)).toInt(),
                                                           porUnidades, divisaExtranjera);
        valor->setEnabled(oferta.campo);
        if (oferta.aCero)
            valor->setText(numero(Currency(), decimalesImporte));
        tipo->setEnabled(oferta.tipoLibre);
        // A fixed type is set here, so the combo always shows the type that applies even though it
        // is disabled.
        if (!oferta.tipoLibre)
            tipo->setCurrentIndex(oferta.tipo);
    }
}

void frmEntradas_Almacen::divisaElegida(int indice)
{
    // The currencies of the list by position, as the company keeps them: euro, dollar, yen.
    static const QStringList simbolos{QStringLiteral("€"), QStringLiteral("$"), QStringLiteral("¥")};
    // A position beyond the three known symbols keeps the model's previous symbol.
    if (indice < simbolos.size())
        m_modelo->setDivisa(m_conDivisa, simbolos.at(indice));
    // The first currency is the home one, so its rate is set to one (fromRaw(Scale)).
    if (indice == 0)
        m_txtDivisa->setText(numero(Currency::fromRaw(Currency::Scale), decimalesCambio));
    configurarDescuentos();
    tomarCabecera();
}

// Reads every header control over a copy of the document and hands the result to EntradaEnCurso.
// Database and currency errors are shown under Guardar_Cabecera and answer false.
bool frmEntradas_Almacen::tomarCabecera()
{
    bool tomada = false;
    try {
        tomada = m_entrada->TomarCabecera(m_campos->leer(m_entrada->Documento()));
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("Guardar_Cabecera"), error.message());
    } catch (const CurrencyError &error) {
        mostrarError(QStringLiteral("Guardar_Cabecera"), error.message());
    }
    // The header's discount and expenses are in the lines' costs and the totals.
    if (tomada && m_entrada->EnCurso()) {
        m_modelo->Refrescar();
        mostrarEstado();
    }
    return tomada;
}

// ---- Entry row -----------------------------------------------------------------------------------

bool frmEntradas_Almacen::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; every other event goes on as usual.
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // The cast holds because conectar installs this filter only on QLineEdits.
    auto *campo = static_cast<QLineEdit *>(watched);
    auto *tecla = static_cast<QKeyEvent *>(event);
    // Edits inside the entry frame get the line's key handling; the rest are header fields.
    if (campo->parentWidget() == findChild<QWidget *>(QStringLiteral("fraLin")))
        return teclaLineaEntrada(campo, tecla);
    // In header fields only Enter is handled, and every other key reaches the edit as usual.
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    // Enter is always consumed. After a valid field it is turned into a Tab to the next control.
    if (validarCampoCabecera(campo))
        EnviarTab(campo);
    return true;
}

bool frmEntradas_Almacen::teclaLineaEntrada(QLineEdit *campo, QKeyEvent *tecla)
{
    // G and M in the price field are commands, never text. G allows a large price for this line
    // and bolds the caption. M unlocks a read-only price and turns the caption red. limpiarLinea
    // undoes both.
    if (campo == m_txtPrecio && (tecla->key() == Qt::Key_G || tecla->key() == Qt::Key_M)) {
        if (tecla->key() == Qt::Key_G) {
            // This line admits a large price.
            m_precioGrande = true;
            m_lblPrecio->setStyleSheet(QStringLiteral("font-weight: bold"));
        } else if (m_txtPrecio->isReadOnly()) {
            m_txtPrecio->setReadOnly(false);
            m_lblPrecio->setStyleSheet(QStringLiteral("color: #c00000"));
        }
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return campo == m_txtImporte && !tecla->text().isEmpty();
    try {
        if (campo == m_txtCodigo)
            entrarArticulo();
        else if (campo == m_txtCajas || campo == m_txtCant)
            entrarCantidad();
        else if (campo == m_txtPrecio || campo == m_txtDto) {
            // A refused price or discount keeps the focus on the field that mostrarImporteLinea
            // emptied.
            if (!mostrarImporteLinea())
                return true;
            // After the price, the focus skips the discount when it is disabled and goes straight
            // to the amount.
            if (campo == m_txtPrecio && m_txtDto->isEnabled())
                m_txtDto->setFocus();
            else
                m_txtImporte->setFocus();
        } else if (campo == m_txtImporte)
            confirmarLinea();
    } catch (const DatabaseError &error) {
        mostrarError(campo->objectName() + QStringLiteral("_KeyPress"), error.message());
    } catch (const CurrencyError &error) {
        mostrarError(campo->objectName() + QStringLiteral("_KeyPress"), error.message());
    }
    // Enter is consumed whether the step went on or stopped on an error.
    return true;
}

void frmEntradas_Almacen::entrarArticulo()
{
    // Enter on an empty code does nothing.
    if (m_txtCodigo->text().trimmed().isEmpty())
        return;
    if (!m_entrada->BuscarArticulo(m_txtCodigo->text())) {
        limpiarLinea();
        m_txtCodigo->clear();
        m_txtCodigo->setFocus();
        return;
    }
    mostrarArticulo();
    const DatosArticuloEntrada &articulo = *m_entrada->Articulo();
    // Whatever was typed to find the article, the field ends up showing the article's code.
    m_txtCodigo->setText(QString::number(articulo.codigo));
    // An article by qualities already has its units from the chosen combinations. Boxes and units
    // are locked, the amount is computed, and the cursor goes to the price.
    if (const std::optional<Currency> porCualidades = m_entrada->UnidadesCualidades()) {
        // The units are those of the combinations chosen.
        m_txtCajas->clear();
        m_txtCant->setText(numero(*porCualidades, decimalesUnidades));
        m_txtCajas->setEnabled(false);
        m_txtCant->setEnabled(false);
        mostrarImporteLinea();
        m_txtPrecio->setFocus();
    } else if (articulo.unidadesPorCaja > Currency() && m_txtCajas->isEnabled())
        m_txtCajas->setFocus();
    else
        m_txtCant->setFocus();
}

void frmEntradas_Almacen::entrarCantidad()
{
    const auto &articulo = m_entrada->Articulo();
    // Without an article, the cursor goes back to the code field.
    if (!articulo)
        return m_txtCodigo->setFocus();
    const CantidadEntrada::Unidades leidas = CantidadEntrada::Leer(m_txtCajas->text(), m_txtCant->text(), articulo->unidadesPorCaja);
    if (!leidas.validacion.aceptada) {
        m_sesion.dialogos->message(leidas.validacion.mensaje, leidas.validacion.titulo, DialogIcon::Warning);
        // The refusal applies to the field that was read, boxes or units, and only that field is
        // emptied and focused.
        QLineEdit *erroneo = leidas.enCajas ? m_txtCajas : m_txtCant;
        erroneo->clear();
        erroneo->setFocus();
        return;
    }
    // For example, 12 units per box and 3 boxes show "UxC: 12x3 = 36" with the product in two
    // decimals.
    if (leidas.cajas != 0 && articulo->unidadesPorCaja > Currency())
        m_lblUxC->setText(QStringLiteral("UxC: %1x%2 = %3")
                              .arg(numero(articulo->unidadesPorCaja, 0))
                              .arg(leidas.cajas)
                              .arg(numero(articulo->unidadesPorCaja * leidas.cajas, decimalesImporte)));
    // Enter in the boxes field goes on to the units; Enter in the units computes the amount and
    // goes on.
    if (QApplication::focusWidget() == m_txtCajas)
        return m_txtCant->setFocus();
    mostrarImporteLinea();
    // A locked price is skipped, and so is a disabled discount, so the focus goes to the next
    // field that can be typed in.
    if (!m_txtPrecio->isReadOnly())
        m_txtPrecio->setFocus();
    else
        (m_txtDto->isEnabled() ? m_txtDto : m_txtImporte)->setFocus();
}

// Checks the price and discount, rewrites them formatted, and computes the line amount. It answers
// false only when the price or discount is refused, in which case that field is emptied and
// focused. With a quantity that does not read, it still answers true and leaves the amount empty.
bool frmEntradas_Almacen::mostrarImporteLinea()
{
    const auto &articulo = m_entrada->Articulo();
    if (!articulo)
        return false;
    const CantidadEntrada::Unidades leidas = CantidadEntrada::Leer(m_txtCajas->text(), m_txtCant->text(), articulo->unidadesPorCaja);
    const CantidadEntrada::Valor precio = CantidadEntrada::Precio(m_txtPrecio->text(), m_precioGrande);
    const CantidadEntrada::Valor descuento = CantidadEntrada::Descuento(m_txtDto->text());
    // The price is checked before the discount, so only the first bad field is reported.
    for (const auto &[validacion, campo] : {std::pair{precio.validacion, m_txtPrecio}, std::pair{descuento.validacion, m_txtDto}}) {
        if (!validacion.aceptada) {
            m_sesion.dialogos->message(validacion.mensaje, validacion.titulo, DialogIcon::Warning);
            campo->clear();
            campo->setFocus();
            m_txtImporte->clear();
            return false;
        }
    }
    // An empty field stays empty instead of showing a zero.
    m_txtPrecio->setText(m_txtPrecio->text().trimmed().isEmpty() ? QString() : numero(precio.valor, m_sesion.cEmpresa->Decimales()));
    m_txtDto->setText(m_txtDto->text().trimmed().isEmpty() ? QString() : numero(descuento.valor, decimalesImporte));
    if (!leidas.validacion.aceptada) {
        m_txtImporte->clear();
        return true;
    }
    // A return counts negative units, so its amount comes out negative: 5 units at 2,00 give
    // -10,00.
    const Currency unidades = m_cboOp->currentIndex() == TipoEntrada::Devolucion ? -leidas.unidades : leidas.unidades;
    // The amount uses the receipt's exchange rate and the company's decimals for the calculation,
    // and is shown with two decimals.
    m_txtImporte->setText(numero(CantidadEntrada::Importe(unidades, precio.valor, descuento.valor, m_entrada->Documento().contravalor,
                                                          m_sesion.cEmpresa->Decimales()),
                                 decimalesImporte));
    return true;
}

void frmEntradas_Almacen::confirmarLinea()
{
    // The header is taken first; a refused header stops the line from being confirmed.
    if (!tomarCabecera())
        return;
    const CabeceraTecleada cabecera{m_txtFecha->text(), m_txtFechaCont->text(), m_txtDocumento->text(), codigo(m_txtProv),
                                    codigo(m_txtAlmacen)};
    const LineaTecleada tecleada{m_txtCajas->text(), m_txtCant->text(), m_txtPrecio->text(), m_txtDto->text(), m_precioGrande};
    const int modificada = m_entrada->LineaModificada();
    // EntradaEnCurso checks the header and the line from the texts as typed. A refusal names the
    // control that should take the focus.
    const EntradaEnCurso::Paso paso = m_entrada->ConfirmarLinea(cabecera, tecleada);
    if (!paso.guardada) {
        // A refusal on the article starts the line again before the code field is focused.
        if (paso.campo == QLatin1String("txtCodigo"))
            limpiarLinea();
        enfocar(paso.campo);
        return;
    }
    m_modelo->Refrescar();
    const int filas = m_modelo->rowCount();
    const int siguiente = modificada > 0 ? std::min(modificada, filas - 1) : filas - 1;
    m_vsLineas->selectRow(siguiente);
    limpiarLinea();
    m_txtCodigo->clear();
    mostrarEstado();
    m_txtCodigo->setFocus();
}

void frmEntradas_Almacen::modificarLinea()
{
    const int fila = filaActual();
    if (fila < 0)
        return;
    // Any line being typed is dropped before the chosen one is loaded.
    limpiarLinea();
    // Lines are numbered from 1 in EntradaEnCurso. When it answers nothing, the entry row is left
    // empty.
    const std::optional<LineaTecleada> linea = m_entrada->ModificarLinea(fila + 1);
    if (!linea)
        return;
    m_txtCodigo->setText(QString::number(m_entrada->Articulo()->codigo));
    m_txtCajas->setText(linea->cajas);
    m_txtCant->setText(linea->unidades);
    m_txtPrecio->setText(linea->precio);
    m_txtDto->setText(linea->descuento);
    mostrarArticulo();
    mostrarImporteLinea();
    m_txtCodigo->setFocus();
    // A line by qualities goes through its combinations again, starting from its own.
    if (m_entrada->Articulo()->cualidades)
        entrarArticulo();
}

void frmEntradas_Almacen::eliminarLinea()
{
    const int fila = filaActual();
    if (fila < 0)
        return;
    if (!m_entrada->EliminarLinea(fila + 1))
        return;
    m_modelo->Refrescar();
    // The selection stays on the same row, or moves to the new last one; an empty grid selects
    // nothing.
    if (m_modelo->rowCount() > 0)
        m_vsLineas->selectRow(std::min(fila, m_modelo->rowCount() - 1));
    limpiarLinea();
    mostrarEstado();
    m_txtCodigo->setFocus();
}

// Clears the entry row, both in EntradaEnCurso and on screen. It also restores the per-line
// overrides: boxes and units enabled as the company says, the large-price flag off, and the price
// lock back to the company's parameter, which undoes G and M.
void frmEntradas_Almacen::limpiarLinea()
{
    m_entrada->LimpiarLinea();
    for (QLineEdit *edit : {m_txtCajas, m_txtCant, m_txtPrecio, m_txtDto, m_txtImporte})
        edit->clear();
    m_lblDescripcion->clear();
    m_txtCajas->setEnabled(!m_sesion.cEmpresa->Parametro(QStringLiteral("Compras_BlqCajas")).toBool());
    m_txtCant->setEnabled(true);
    m_precioGrande = false;
    m_lblPrecio->setStyleSheet(QString());
    m_txtPrecio->setReadOnly(m_sesion.cEmpresa->Parametro(QStringLiteral("Compras_BloquearCosto")).toBool());
    // With no article, this returns the information labels to their bare captions.
    mostrarArticulo();
}

void frmEntradas_Almacen::mostrarArticulo()
{
    const auto &articulo = m_entrada->Articulo();
    const auto &almacen = m_entrada->Almacen();
    // Both an article and a warehouse are needed, because the tax label depends on the warehouse.
    if (!articulo || !almacen) {
        m_lblUxC->setText(QStringLiteral("UxB:"));
        m_lblImpuesto->clear();
        m_lblStock->setText(QStringLiteral("Stock:"));
        m_lblPUC->setText(QStringLiteral("PUC:"));
        m_lblPM->setText(QStringLiteral("P.M.:"));
        m_lblPVP->setText(QStringLiteral("PVP:"));
        return;
    }
    m_lblDescripcion->setText(articulo->descripcion);
    m_lblUxC->setText(QStringLiteral("UxB: %1").arg(numero(articulo->unidadesPorCaja, 0)));
    const QString impuesto = AlmacenEntrada::Impuesto(*almacen);
    // Imports show the tax at 0% whatever the article's tax type.
    if (m_entrada->Regimen() == RegimenEntrada::Importacion)
        m_lblImpuesto->setText(impuesto + QStringLiteral(": 0%"));
    else
        m_lblImpuesto->setText(QStringLiteral("%1: %2").arg(impuesto, RegimenImpuesto::TextoPorcentaje(RegimenImpuesto::Tipo_Impuesto_Porcentaje(
                                                                          *m_sesion.cEmpresa, almacen->iva ? 1 : 0, articulo->tipoImpuesto))));
    m_lblStock->setText(QStringLiteral("Stock: %1").arg(numero(articulo->stock, decimalesImporte)));
    m_lblPUC->setText(QStringLiteral("PUC: %1").arg(numero(articulo->ultimoPrecioCompra, decimalesPrecioInformacion)));
    m_lblPM->setText(QStringLiteral("P.M.: %1").arg(numero(articulo->precioMedio, decimalesPrecioInformacion)));
    // A positive promotional price is shown instead of the normal one, in red; otherwise the
    // normal price is shown in green.
    const bool promocion = articulo->pvpPromocion > Currency();
    m_lblPVP->setText(QStringLiteral("PVP: %1").arg(numero(promocion ? articulo->pvpPromocion : articulo->pvp, m_sesion.cEmpresa->DecimalesPvp())));
    m_lblPVP->setStyleSheet(promocion ? QStringLiteral("color: #c00000") : QStringLiteral("color: #004000"));
}

void frmEntradas_Almacen::enfocar(const QString &nombre)
{
    // The control is looked up by object name; a name that matches nothing does nothing.
    auto *control = findChild<QWidget *>(nombre);
    if (!control)
        return;
    // The tab holding the control is made current first, because a control on a hidden page cannot
    // take the focus.
    for (int pagina = 0; pagina < m_tabs->count(); ++pagina)
        if (m_tabs->widget(pagina)->isAncestorOf(control))
            m_tabs->setCurrentIndex(pagina);
    control->setFocus();
}

// ---- The receipt ---------------------------------------------------------------------------------

void frmEntradas_Almacen::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar or the frame is refused. Only salir sets m_cerrar, and it does so
    // only when no receipt is in progress.
    if (m_cerrar)
        event->accept();
    else
        event->ignore();
}

void frmEntradas_Almacen::salir()
{
    // With no receipt open, the cost view is saved and both the window and its MDI frame, when it
    // has one, are closed.
    if (!m_entrada->EnCurso()) {
        guardarModoCosto();
        m_cerrar = true;
        close();
        if (auto *marco = parentWidget(); marco && marco->inherits("QMdiSubWindow"))
            marco->close();
        return;
    }
    // With a receipt open, the button reads Espera: the header is taken and the receipt is put on
    // hold instead of closing.
    if (!tomarCabecera())
        return;
    // The code is read before Espera so the status message names the receipt that was just held.
    const int codigoEntrada = m_entrada->Documento().clave.codigo;
    if (!m_entrada->Espera())
        return;
    emit MsgSB(QStringLiteral("La entrada %1 ha quedado en espera.").arg(codigoEntrada));
    mostrarEntrada();
    m_txtFecha->setFocus();
}

void frmEntradas_Almacen::confirmar()
{
    // Only a receipt in progress whose header is accepted can be confirmed.
    if (!m_entrada->EnCurso() || !tomarCabecera())
        return;
    std::optional<ClaveEntrada> almacenada;
    try {
        almacenada = m_entrada->Confirmar();
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("cmdConformar_Click"), error.message());
    } catch (const CurrencyError &error) {
        mostrarError(QStringLiteral("cmdConformar_Click"), error.message());
    }
    if (!almacenada) {
        // A check may have changed the lines (children turned into their parents) for review.
        m_modelo->Refrescar();
        mostrarEstado();
        m_txtCodigo->setFocus();
        return;
    }
    // The status bar shows the number and warehouse under which the receipt was stored.
    emit MsgSB(QStringLiteral("La entrada ha quedado confirmada con el número %1 del almacén %2.").arg(almacenada->codigo).arg(almacenada->almacen));
    mostrarEntrada();
    m_txtFecha->setFocus();
}

void frmEntradas_Almacen::guardarModoCosto()
{
    SettingsStore ajustes(AppPaths::userSettingsPath());
    ajustes.setValue(AjusteUsuario(m_sesion.usuario->Codigo(), claveModoCosto), QString::number(m_modoCosto));
    // A failed write is reported together with the settings file's path, and the window closes
    // anyway.
    if (!ajustes.sync())
        m_sesion.dialogos->message(QStringLiteral("No se pudo guardar la vista de costes en %1.").arg(ajustes.path()), atencion,
                                   DialogIcon::Warning);
}

void frmEntradas_Almacen::cancelar()
{
    if (!m_entrada->EnCurso())
        return;
    // No is the default button, so a stray Enter never discards the receipt.
    if (m_sesion.dialogos->message(m_entrada->PreguntaCancelar(), atencion, DialogIcon::Question, DialogButton::Yes | DialogButton::No,
                                   DialogButton::No)
        != DialogButton::Yes) {
        m_txtCodigo->setFocus();
        return;
    }
    // If the cancellation fails, the screen keeps the receipt as it was.
    if (!m_entrada->Cancelar())
        return;
    mostrarEntrada();
    m_txtFecha->setFocus();
}

void frmEntradas_Almacen::buscar()
{
    // Another receipt cannot be loaded over one that is in progress.
    if (m_entrada->EnCurso()) {
        m_sesion.dialogos->message(QStringLiteral("Ponga en espera o cancele la entrada actual antes de recuperar otra."), atencion,
                                   DialogIcon::Information);
        return;
    }
    // The held receipts first, then the newest stored ones, to change.
    const QList<ResumenEntrada> enEspera = m_entrada->EnEspera();
    const QList<ResumenEntrada> entradas = enEspera + m_entrada->Confirmadas();
    if (entradas.isEmpty()) {
        m_sesion.dialogos->message(QStringLiteral("No hay entradas en espera ni confirmadas."), atencion, DialogIcon::Information);
        return;
    }
    QList<QStringList> filas;
    for (int i = 0; i < entradas.size(); ++i) {
        const ResumenEntrada &entrada = entradas.at(i);
        // Rows before enEspera.size() are held receipts. The same boundary decides at the end
        // whether to resume one or reopen a confirmed one.
        filas.append({i < enEspera.size() ? QStringLiteral("En espera") : QStringLiteral("Confirmada"), QString::number(entrada.clave.codigo),
                      QString::number(entrada.clave.almacen), clsUtilidades::FormatoFecha(entrada.fecha),
                      QStringLiteral("%1 - %2").arg(entrada.proveedor).arg(entrada.nombreProveedor), entrada.documento,
                      QString::number(entrada.lineas)});
    }
    DialogoSeleccion dialogo(this, QStringLiteral("frmBuscarEntradas"), QStringLiteral("Buscar entradas"),
                             QStringLiteral("Elija la entrada que desea continuar o modificar."),
                             {QStringLiteral("Estado"), QStringLiteral("Registro"), QStringLiteral("Almacén"), QStringLiteral("Fecha"),
                              QStringLiteral("Proveedor"), QStringLiteral("Documento"), QStringLiteral("Líneas")},
                             filas, DialogoSeleccion::Modo::UnaFila);
    // A dialog closed without a chosen row loads nothing.
    if (dialogo.exec() != QDialog::Accepted || dialogo.filaElegida() < 0)
        return;
    const int elegida = dialogo.filaElegida();
    const ClaveEntrada clave = entradas.at(elegida).clave;
    if (elegida < enEspera.size())
        Reanudar_Entrada(clave);
    else
        Recuperar_Entrada(clave.codigo, clave.ejercicio, clave.almacen);
}

bool frmEntradas_Almacen::Recuperar_Entrada(int codigo, int ejercicio, int almacen)
{
    bool recuperada = false;
    try {
        // The key is built from the company's code, the year, the warehouse and the number, in
        // that order.
        recuperada = m_entrada->Modificar({m_sesion.cEmpresa->Codigo(), ejercicio, almacen, codigo});
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("Recuperar_Entrada"), error.message());
    }
    if (!recuperada)
        return false;
    mostrarEntrada();
    m_txtCodigo->setFocus();
    return true;
}

bool frmEntradas_Almacen::Reanudar_Entrada(const ClaveEntrada &clave)
{
    bool reanudada = false;
    try {
        reanudada = m_entrada->Reanudar(clave);
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("Reanudar_Entrada"), error.message());
    }
    if (!reanudada)
        return false;
    mostrarEntrada();
    m_txtCodigo->setFocus();
    return true;
}

void frmEntradas_Almacen::previsualizar()
{
    // The status bar shows a wait message while the report is generated, and it is cleared
    // afterwards whatever the outcome.
    emit MsgSB(QStringLiteral("Generando, espere por favor..."));
    ReportDocument paginas;
    try {
        paginas = InformeEntrada::Previsualizar(m_sesion.Conexion, *m_sesion.cEmpresa, *m_entrada);
    } catch (const ImpresionRechazada &rechazo) {
        // A refusal to print is shown as information, not as an error.
        m_sesion.dialogos->message(rechazo.message(), QStringLiteral("Zelvorin"), DialogIcon::Information);
    } catch (const ReportError &error) {
        mostrarError(QStringLiteral("cmdImprimir_Click"), error.message());
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("cmdImprimir_Click"), error.message());
    }
    emit MsgSB(QString());
    // The viewer opens only when pages were generated.
    if (paginas.pageCount() > 0)
        VisorInformes(*m_sesion.dialogos, this).imprimir(paginas, QString(), 1, InformeEntrada::Titulo(m_entrada->Documento().clave));
}

void frmEntradas_Almacen::noDisponible(const QString &orden)
{
    m_sesion.dialogos->message(QStringLiteral("%1 todavía no está disponible en esta versión.").arg(orden), QStringLiteral("Zelvorin"),
                               DialogIcon::Information);
}

// Shows EntradaEnCurso's document: the header fields, the supplier and warehouse labels, the
// regime, the grid, and then an empty entry row with fresh totals.
void frmEntradas_Almacen::mostrarEntrada()
{
    const DocumentoEntrada &documento = m_entrada->Documento();
    {
        // Showing the receipt is not the user typing: the fields' own reactions wait.
        const QSignalBlocker bloqueo(findChild<QPlainTextEdit *>(QStringLiteral("txtObservaciones")));
        const QSignalBlocker bloqueoCorreccion(m_chkCorreccion);
        m_campos->mostrar(documento);
    }
    if (!m_entrada->EnCurso()) {
        // A new receipt: the date is the user's to type; amounts start at 0,00.
        m_txtFecha->clear();
        m_txtFechaCont->clear();
        m_txtPedido->clear();
        findChild<QLabel *>(QStringLiteral("lblFechaPedido"))->clear();
        m_txtProv->setCodigo(QString());
        const bool oficinaCentral = m_sesion.cEmpresa->Parametro(QStringLiteral("OficinaCentral")).toBool();
        m_txtAlmacen->setEnabled(oficinaCentral);
        // Outside a central office the warehouse field is locked. It is filled with the company's
        // own warehouse and taken at once, as if the user had accepted it.
        if (!oficinaCentral && !m_entrada->Almacen()) {
            m_txtAlmacen->setCodigo(QString::number(m_sesion.cEmpresa->Almacen()));
            almacenAceptado(m_txtAlmacen->codigo());
        }
        // A new receipt starts with the discount offers that fit the current cost sharing and
        // currency.
        configurarDescuentos();
    } else {
        m_txtProv->setCodigo(QString::number(documento.proveedor));
        m_txtAlmacen->setCodigo(QString::number(documento.clave.almacen));
    }
    // When no warehouse is taken, the field is emptied even if the document holds a number.
    if (!m_entrada->Almacen())
        m_txtAlmacen->setCodigo(QString());
    const auto &proveedor = m_entrada->Proveedor();
    m_lblFraAlb->setText(proveedor ? ProveedorEntrada::Documento(*proveedor) : QString());
    m_lblInfo_Impuesto->setText(m_entrada->Almacen() ? AlmacenEntrada::Impuesto(*m_entrada->Almacen()) : QString());
    mostrarRegimen();
    m_modelo->Refrescar();
    // Display ends by clearing the entry row and recomputing the buttons and totals.
    limpiarLinea();
    m_txtCodigo->clear();
    mostrarEstado();
}

void frmEntradas_Almacen::mostrarEstado()
{
    const bool enCurso = m_entrada->EnCurso();
    const DocumentoEntrada &documento = m_entrada->Documento();
    m_cmdSalir->setText(enCurso ? textoEspera : textoSalir);
    // Search and the loaders work only when no receipt is in progress; the line and receipt
    // actions only while one is.
    for (const char *nombre : {"cmdBuscar", "cmdCargar", "cmdFacturas"})
        findChild<QPushButton *>(QString::fromLatin1(nombre))->setEnabled(!enCurso);
    for (const char *nombre : {"cmdModificar", "cmdEliminar", "cmdConformar", "cmdImprimir", "cmdCancelar", "cmdAdjuntarDoc"})
        findChild<QPushButton *>(QString::fromLatin1(nombre))->setEnabled(enCurso);
    // The lines were typed for this supplier, warehouse, operation and currency.
    for (QWidget *campo : std::initializer_list<QWidget *>{m_txtProv, m_cboOp, m_cboDivisa, m_txtDivisa, m_txtPedido})
        campo->setEnabled(!enCurso);
    // The warehouse is locked during a receipt. Outside one, only a central office may change it.
    if (enCurso)
        m_txtAlmacen->setEnabled(false);
    else
        m_txtAlmacen->setEnabled(m_sesion.cEmpresa->Parametro(QStringLiteral("OficinaCentral")).toBool());
    // The registration number appears once the receipt has a code; before that, the label is
    // empty.
    m_lblRegistro->setText(documento.clave.codigo > 0 ? QStringLiteral("Nro. Registro: %1").arg(documento.clave.codigo) : QString());
    // Costing gives the invoice amount the sum of the lines when none was typed.
    if (enCurso)
        m_txtImporteSG->setText(numero(documento.importe, decimalesImporte));
    // Totals are computed for the cost view in force, so F6 changes them.
    const TotalesEntrada totales = TotalesEntrada::Calcular_Total(documento, m_modoCosto, m_sesion.cEmpresa->Decimales());
    const std::pair<const char *, Currency> cifras[] = {{"lblTotalUnd", totales.unidades},
                                                        {"lblTotalCompra", totales.total},
                                                        {"lblTotalCompraE", totales.totalDivisa},
                                                        {"lblTotalCompraPB", totales.totalBase},
                                                        {"lblTotalCompraPBE", totales.totalBaseDivisa},
                                                        {"lblImporteDif", totales.diferencias}};
    for (const auto &[nombre, cifra] : cifras)
        findChild<QLabel *>(QString::fromLatin1(nombre))->setText(numero(cifra, decimalesImporte));
}

void frmEntradas_Almacen::mostrarError(const QString &procedimiento, const QString &mensaje)
{
    // The dialog title is "frmEntradas_Almacen:" followed by the procedure, so each error can be
    // traced to its handler.
    m_sesion.dialogos->message(mensaje, QStringLiteral("frmEntradas_Almacen:") + procedimiento, DialogIcon::Critical);
}

// Returns the current row, counted from 0, or -1 when the grid has no current row.
int frmEntradas_Almacen::filaActual() const
{
    const QModelIndex actual = m_vsLineas->currentIndex();
    return actual.isValid() ? actual.row() : -1;
}
