/*
 * Runs the window where a sales document is typed: a header over six tabbed pages, the grid of
 * lines, an entry row for the next article line, and a footer of totals and commands. The
 * constructor builds the helpers, then the widgets, then CamposCabecera and EspejoCabecera over
 * them, then the wiring, and last cargar, which fills the lists and starts an empty document. The
 * document lives in m_ciclo: an accepted header field reaches cabeceraCambiada, which mirrors the
 * screen into it through m_espejo. An article line goes on Enter from entrarArticulo through
 * quantity, price and discount to confirmarLinea, after which lineasCambiadas redraws grid, totals
 * and buttons.
 */
#include "sales/ui/frmFacturacion.h"

#include "catalogue/Buscador.h"
#include "catalogue/Busquedas.h"
#include "catalogue/Descripciones.h"
#include "catalogue/ui/frmBuscar.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "components/accounting/clsSaldoContable.h"
#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/clsArticulos.h"
#include "components/catalogue/clsSeries.h"
#include "components/context/Sesion.h"
#include "components/context/clsEmpresa.h"
#include "components/context/clsUsuario.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/Clock.h"
#include "platform/services/DialogService.h"
#include "platform/types/CurrencyError.h"
#include "platform/ui/EnviarTab.h"
#include "platform/ui/Nombrado.h"
#include "printing/ui/ImpresoraInformes.h"
#include "printing/ui/MenuRejilla.h"
#include "printing/ui/SelectorSalida.h"
#include "printing/ui/VisorInformes.h"
#include "sales/cabecera/AutorizacionPin.h"
#include "sales/cabecera/ClienteVenta.h"
#include "sales/cabecera/EstimadorCodigoFamilia.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/impuestos/ImpuestosDocumento.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/impuestos/TotalesDocumento.h"
#include "sales/lineas/CantidadLinea.h"
#include "sales/lineas/ComandosLinea.h"
#include "sales/lineas/ComprobacionStock.h"
#include "sales/lineas/ConfirmacionTarifas.h"
#include "sales/lineas/EntradaArticulo.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/lineas/ItemMenuLineas.h"
#include "sales/lineas/ModeloLineas.h"
#include "sales/ui/CamposCabecera.h"
#include "sales/ui/CaracteresEnteros.h"
#include "sales/ui/ComandosRejilla.h"
#include "sales/ui/ConfirmarVenta.h"
#include "sales/ui/EspejoCabecera.h"
#include "sales/ui/RecuperarVentana.h"
#include "sales/ui/SelectoresVentana.h"
#include "sales/ui/ValidarAlSalir.h"
#include "sales/ui/frmColumnas.h"
#include "sales/ui/frmDireccionesEntrega.h"
#include "sales/ui/frmFacturacion_Precios.h"
#include "security/clsSeguridad.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Title shared by the warnings and questions this window words itself; messages that come from the
// rule helpers carry their own titles.
const QString atencion = QStringLiteral("¡ Atención !");
// Key passed, with the user's code, to frmColumnas both when the grid's columns are applied and
// when the user picks them, so the two calls work on the same choice.
const QString claveColumnas = QStringLiteral("FacturacionCfgColumns");

// Every line edit of the window is made here, so each carries an object name, by which other
// methods later reach it with findChild, and the same validator; an ancho of 0 or less leaves the
// width to the layout.
QLineEdit *campo(const char *nombre, int ancho = 0)
{
    auto *edit = nombrado(new QLineEdit, nombre);
    if (ancho > 0)
        edit->setMaximumWidth(ancho);
    // Whatever limit the field is given later, it never keeps half a character.
    edit->setValidator(new CaracteresEnteros(edit));
    return edit;
}

QComboBox *lista(const char *nombre)
{
    return nombrado(new QComboBox, nombre);
}

} // namespace

// Each helper is handed references to members built before it in this list: m_cliente takes
// m_saldos and m_direcciones, m_entradaArticulo takes m_articulos, m_existencias and m_selectores.
// Members are built in the order the class declares them, so that order must keep every helper
// after what it receives. m_tipo dereferences what TiposDocumento::Buscar returns, so tipoDoc has
// to be a kind it knows.
frmFacturacion::frmFacturacion(Sesion &sesion, int tipoDoc, QWidget *parent)
    : QWidget(parent),
      m_sesion(sesion),
      m_tipo(*TiposDocumento::Buscar(tipoDoc)),
      m_parametros(ParametrosFacturacion::leer(*sesion.cEmpresa, tipoDoc)),
      m_reglasFecha(sesion.Conexion, sesion.cEmpresa->Codigo(), *sesion.reloj, ReglasFecha::leer(*sesion.cEmpresa, tipoDoc)),
      m_importes(m_parametros.dtoCabPermitido, m_parametros.maxDtoPCab),
      m_almacenes(sesion.Conexion, *sesion.cEmpresa),
      m_regimenDocumento(sesion.Conexion, *sesion.cEmpresa),
      m_ciclo(tipoDoc, sesion.Conexion, *sesion.cEmpresa, *sesion.dialogos),
      m_columnas(sesion.cEmpresa->NombreCualidad(0), sesion.cEmpresa->NombreCualidad(1)),
      m_estimador(std::make_unique<EstimadorCodigoFamilia>(sesion.Conexion, sesion.cEmpresa->Codigo(), m_tipo.familia.cabecera)),
      m_saldos(std::make_unique<clsSaldoContable>(sesion.ConexionCont, *sesion.cEmpCont)),
      m_direcciones(std::make_unique<frmDireccionesEntrega>(this)),
      m_cliente(std::make_unique<ClienteVenta>(sesion, *m_saldos, *m_direcciones)),
      m_parametrosLinea(ParametrosLinea::leer(*sesion.cEmpresa)),
      m_articulos(std::make_unique<clsArticulos>(sesion.Conexion, *sesion.cEmpresa)),
      m_precios(std::make_unique<DatosVentaArticulo>(sesion.Conexion, *sesion.cEmpresa)),
      m_existencias(std::make_unique<ExistenciasLinea>(sesion.Conexion, *sesion.cEmpresa)),
      m_selectores(std::make_unique<SelectoresVentana>(this, *sesion.dialogos)),
      m_autorizacion(std::make_unique<AutorizacionPin>(sesion.Conexion, *sesion.cEmpresa, *sesion.dialogos)),
      m_entradaArticulo(std::make_unique<EntradaArticulo>(*m_articulos, consultar(), *m_existencias, *sesion.dialogos,
                                                          *m_selectores, EntradaArticulo::Reglas::leer(*sesion.cEmpresa))),
      m_comandos(std::make_unique<ComandosLinea>(m_ciclo.documento(), m_ciclo.tablas(), *sesion.dialogos, *m_selectores)),
      m_entradaLinea(m_ciclo.documento(), m_ciclo.tablas(), *sesion.dialogos, EntradaLinea::Reglas::leer(*sesion.cEmpresa, tipoDoc)),
      m_decimales(sesion.cEmpresa->DecimalesPvp()),
      m_camposLinea(m_parametrosLinea.maxDtoPLin)
{
    setObjectName(QStringLiteral("frmFacturacion"));
    resize(1040, 640);
    // The model exists before crearControles, which sets it on the grid; it formats prices with
    // the company's price decimals until a customer brings its own.
    m_modelo = new ModeloLineas(m_columnas, sesion.cEmpresa->DecimalesPvp(), this);
    // CamposCabecera is built over the finished widgets and EspejoCabecera over it and m_ciclo, so
    // both must follow crearControles and come before conectar, whose handlers call m_espejo.
    crearControles();
    m_campos = std::make_unique<CamposCabecera>(*this);
    m_espejo = std::make_unique<EspejoCabecera>(*m_campos, m_ciclo);
    conectar();
    // A database error while loading is shown under the name Form_Load; the window is still built,
    // keeping whatever cargar had filled before the error.
    try {
        cargar();
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("Form_Load"), error.message());
    }
}

// Defined here, where every type held through std::unique_ptr is complete, which destroying it
// requires.
frmFacturacion::~frmFacturacion() = default;

// Only the grid is added with a stretch factor. crearLineaEntrada has to run here, before
// conectar, which tells the entry line's widgets apart through m_fraLineaEntrada.
void frmFacturacion::crearControles()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(crearCabecera());
    layout->addWidget(crearPestanas());
    m_vsLineas = nombrado(new QTableView, "vsLineas");
    m_vsLineas->setModel(m_modelo);
    // Without CustomContextMenu the grid would not emit customContextMenuRequested, and the menu
    // conectar builds would never open.
    m_vsLineas->setContextMenuPolicy(Qt::CustomContextMenu);
    // The actions installed here are the ones conectar's context menu appends after the line
    // commands.
    MenuRejilla::instalar(m_vsLineas, *m_sesion.dialogos, *m_sesion.cEmpresa, m_tipo.caption);
    m_vsLineas->verticalHeader()->hide();
    m_vsLineas->setWordWrap(false);
    m_vsLineas->setMinimumHeight(180);
    layout->addWidget(m_vsLineas, 1);
    layout->addWidget(crearLineaEntrada());
    layout->addWidget(crearPie());
}

// The header is a ten-column grid: title and estimated number on row 0; operation, date, series
// and both warehouses on row 1; customer with its name and alert on row 2; the F5 hint, rate, cost
// and tax-regime notes on row 3.
QWidget *frmFacturacion::crearCabecera()
{
    auto *caja = new QWidget;
    auto *grid = new QGridLayout(caja);
    grid->setContentsMargins(0, 0, 0, 0);
    m_lblTitulo = etiqueta("lblTitulo");
    QFont grande = m_lblTitulo->font();
    grande.setBold(true);
    // The title is drawn bold at 1.4 times its default size, so 9 points become 12.6.
    grande.setPointSizeF(grande.pointSizeF() * 1.4);
    m_lblTitulo->setFont(grande);
    m_cboOp = lista("cboOp");
    m_txtFecha = campo("txtFecha", 110);
    // The mask takes digits only and keeps the slashes, so an empty date reads back with its
    // slashes alone; Nuevo_Documento strips them to tell an empty date apart.
    m_txtFecha->setInputMask(QStringLiteral("00/00/0000"));
    m_txtSerie = campo("txtSerie", 60);
    m_txtAlmacen = campo("txtAlmacen", 60);
    // Default captions; cargar replaces them with the company's own names when its parameters give
    // one.
    m_lblAlmacen = etiqueta("lblAlmacen", QStringLiteral("Almacén:"));
    m_lblAlmacen->setBuddy(m_txtAlmacen);
    m_txtAlmacenStock = campo("txtAlmacenStock", 60);
    m_lblAlmacenStock = etiqueta("lblAlmacenStock", QStringLiteral("Alm. Stock:"));
    m_lblAlmacenStock->setBuddy(m_txtAlmacenStock);
    // Filled by Mostrar_Codigo_Estimado with the number the next document is expected to take, and
    // left empty whenever series, warehouse or date are not accepted.
    m_lblCodigoEstimado = etiqueta("lblCodigoEstimado");
    m_lblCodigoEstimado->setStyleSheet(QStringLiteral("color: #004000; font-weight: bold"));
    m_txtCliente = campo("txtCliente", 90);
    m_lblNombreCliente = etiqueta("lblNombreCliente");
    // Shows the alert text that comes with the customer in aplicarCliente; cleared at load and for
    // each new document.
    m_lblAlerta = etiqueta("lblAlerta");
    m_lblAlerta->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    // Filled from the customer's etiquetaCosto in aplicarCliente and cleared for each new
    // document.
    m_lblCosto = etiqueta("lblCosto");
    m_lblCosto->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    m_lblTarifa = etiqueta("lblTarifa");

    auto *lblOp = new QLabel(QStringLiteral("O&peración:"));
    lblOp->setBuddy(m_cboOp);
    auto *lblFecha = new QLabel(QStringLiteral("Fec&ha:"));
    lblFecha->setBuddy(m_txtFecha);
    auto *lblSerie = new QLabel(QStringLiteral("Serie:"));
    lblSerie->setBuddy(m_txtSerie);
    auto *lblCliente = new QLabel(QStringLiteral("C&liente:"));
    lblCliente->setBuddy(m_txtCliente);

    grid->addWidget(m_lblTitulo, 0, 0, 1, 6);
    grid->addWidget(m_lblCodigoEstimado, 0, 6, 1, 4, Qt::AlignRight);
    grid->addWidget(lblOp, 1, 0);
    grid->addWidget(m_cboOp, 1, 1);
    grid->addWidget(lblFecha, 1, 2);
    grid->addWidget(m_txtFecha, 1, 3);
    grid->addWidget(lblSerie, 1, 4);
    grid->addWidget(m_txtSerie, 1, 5);
    grid->addWidget(m_lblAlmacen, 1, 6);
    grid->addWidget(m_txtAlmacen, 1, 7);
    grid->addWidget(m_lblAlmacenStock, 1, 8);
    grid->addWidget(m_txtAlmacenStock, 1, 9);
    grid->addWidget(lblCliente, 2, 0);
    grid->addWidget(m_txtCliente, 2, 1);
    grid->addWidget(m_lblNombreCliente, 2, 2, 1, 4);
    grid->addWidget(m_lblAlerta, 2, 6, 1, 4);
    // The way from the header to the lines, where the clerk goes once the customer is in.
    grid->addWidget(etiqueta("lblIrALineas", QStringLiteral("F5 Líneas")), 3, 0, 1, 2);
    grid->addWidget(m_lblTarifa, 3, 2, 1, 2);
    grid->addWidget(m_lblCosto, 3, 4, 1, 2);
    m_lblInfoTipoImpuesto = etiqueta("lblInfoTipoImpuesto");
    m_lblInfoTipoImpuesto->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold"));
    grid->addWidget(m_lblInfoTipoImpuesto, 3, 6, 1, 4, Qt::AlignRight);
    // Column 5 holds the series field, where the customer's name also ends, so the spare width
    // opens there rather than among the warehouse columns.
    grid->setColumnStretch(5, 1);
    return caja;
}

// Builds six pages, the last hidden, and records for each page the fields Tab can reach in
// m_ordenPestanas at the page's index. focusNextPrevChild and pasarPestana walk those lists, and
// aplicarCliente reaches the delivery fields as page 2, so the pages must keep their order.
QWidget *frmFacturacion::crearPestanas()
{
    m_tabs = nombrado(new QTabWidget, "tabPestanas");
    // The lines take the window's spare height.
    m_tabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Tab goes from the customer straight into the page's fields; Ctrl+Tab turns the pages.
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);

    // Page 0: conditions of the sale.
    m_txtDto1 = campo("txtDto1", 80);
    m_cboTDto1 = lista("cboTDto1");
    m_txtDto2 = campo("txtDto2", 80);
    m_cboTDto2 = lista("cboTDto2");
    m_txtGDF = campo("txtGDF", 80);
    m_cboTGDF = lista("cboTGDF");
    m_fraIncremento = nombrado(new QWidget, "fraIncremento");
    m_txtIncremento = campo("txtIncremento", 80);
    auto *incremento = new QHBoxLayout(m_fraIncremento);
    incremento->setContentsMargins(0, 0, 0, 0);
    incremento->addWidget(new QLabel(QStringLiteral("Incremento %:")));
    incremento->addWidget(m_txtIncremento);
    m_cboTarifa = lista("cboTarifa");
    m_cboImpuesto = lista("cboImpuesto");
    m_lblImpuesto = etiqueta("lblImpuesto", QStringLiteral("IGIC:"));
    m_lblRiesgo = etiqueta("lblRiesgo");
    m_lblSaldo = etiqueta("lblSaldo");
    auto *condiciones = nombrado(new QWidget, "pagCondiciones");
    auto *c = new QGridLayout(condiciones);
    // fila puts a caption in column col with its buddy set, so the caption's & key jumps to a; a
    // goes in col + 1 and an optional b, such as an amount's type list, in col + 2.
    const auto fila = [](QGridLayout *g, int f, int col, const QString &texto, QWidget *a, QWidget *b = nullptr) {
        auto *lbl = new QLabel(texto);
        lbl->setBuddy(a);
        g->addWidget(lbl, f, col);
        g->addWidget(a, f, col + 1);
        if (b)
            g->addWidget(b, f, col + 2);
    };
    fila(c, 0, 0, QStringLiteral("Dto. &1:"), m_txtDto1, m_cboTDto1);
    fila(c, 1, 0, QStringLiteral("Dto. &2:"), m_txtDto2, m_cboTDto2);
    fila(c, 2, 0, QStringLiteral("&G. Financieros:"), m_txtGDF, m_cboTGDF);
    c->addWidget(m_fraIncremento, 3, 0, 1, 3);
    fila(c, 0, 3, QStringLiteral("Tarifa:"), m_cboTarifa);
    c->addWidget(m_lblImpuesto, 1, 3);
    c->addWidget(m_cboImpuesto, 1, 4);
    // The regime lists are left empty here; Calcular_Regimen_Impuesto and aplicarRegimen fill
    // them.
    m_cboImpuestoAplicar = lista("cboImpuestoAplicar");
    m_cboImpuestoAplicarOtros = lista("cboImpuestoAplicarOtros");
    fila(c, 0, 5, QStringLiteral("Régimen:"), m_cboImpuestoAplicar);
    c->addWidget(m_cboImpuestoAplicarOtros, 1, 6);
    fila(c, 2, 3, QStringLiteral("Riesgo:"), m_lblRiesgo);
    fila(c, 3, 3, QStringLiteral("Saldo:"), m_lblSaldo);
    c->setColumnStretch(7, 1);
    c->setRowStretch(4, 1);
    m_tabs->addTab(condiciones, QStringLiteral("Condiciones"));

    // Page 1: agent, payment and carriage.
    m_txtAgente = campo("txtAgente", 70);
    // The commission fields are kept only as children; aplicarCliente proposes the customer's
    // commissions for them through CamposCabecera.
    auto *comV = campo("txtAgente_ComV", 70);
    auto *comC = campo("txtAgente_ComC", 70);
    m_txtFormaPago = campo("txtFormaPago", 70);
    m_txtEtiquetas = campo("txtEtiquetas", 70);
    ControlCampo::soloEnteros(m_txtEtiquetas);
    m_cboPortes = lista("cboPortes");
    m_txtVPortes = campo("txtVPortes", 80);
    m_cboTPortes = lista("cboTPortes");
    m_chkConTransporte = nombrado(new QCheckBox(QStringLiteral("Con transporte")), "chkConTransporte");
    m_cboTransportista = lista("cboTransportista");
    auto *agente = nombrado(new QWidget, "pagAgente");
    auto *a = new QGridLayout(agente);
    fila(a, 0, 0, QStringLiteral("A&gente:"), m_txtAgente);
    fila(a, 1, 0, QStringLiteral("Com. venta %:"), comV);
    fila(a, 2, 0, QStringLiteral("Com. cobro %:"), comC);
    fila(a, 3, 0, QStringLiteral("Forma de &pago:"), m_txtFormaPago);
    // The output selector is keyed by the user and the document kind; seguirTrasGrabar reads its
    // preference to send the stored document to the screen or to a printer.
    m_cboImpresion = new SelectorSalida(m_sesion.usuario->Codigo(), m_tipo.tipoDoc, *m_sesion.dialogos);
    fila(a, 4, 0, QStringLiteral("Imprimir en:"), m_cboImpresion);
    fila(a, 0, 2, QStringLiteral("Eti&quetas:"), m_txtEtiquetas);
    fila(a, 1, 2, QStringLiteral("Portes:"), m_cboPortes);
    fila(a, 2, 2, QStringLiteral("Valor portes:"), m_txtVPortes, m_cboTPortes);
    a->addWidget(m_chkConTransporte, 3, 2);
    fila(a, 4, 2, QStringLiteral("Transportista:"), m_cboTransportista);
    a->setColumnStretch(5, 1);
    a->setRowStretch(5, 1);
    m_tabs->addTab(agente, QStringLiteral("Agente y portes"));

    // Page 2: delivery.
    auto *entrega = nombrado(new QWidget, "pagEntrega");
    auto *e = new QGridLayout(entrega);
    const QList<std::pair<const char *, QString>> camposEntrega = {
        {"txtEnt_Nombre", QStringLiteral("Nombre:")},       {"txtEnt_NombreComercial", QStringLiteral("N. Comercial:")},
        {"txtEnt_Direccion", QStringLiteral("Dirección:")}, {"txtEnt_Cp", QStringLiteral("C.P.:")},
        {"txtEnt_Localidad", QStringLiteral("Localidad:")}, {"txtEnt_Provincia", QStringLiteral("Provincia:")},
        {"txtEnt_Telefono", QStringLiteral("Teléfono:")},   {"txtEnt_Fax", QStringLiteral("Fax:")},
        {"txtEnt_Contacto", QStringLiteral("Contacto:")},   {"txtEnt_Nif", QStringLiteral("N.I.F.:")},
        {"txtEnt_Observ", QStringLiteral("Observaciones:")}};
    // Six fields to a column pair: i % 6 picks the row and (i / 6) * 2 the caption's column, so
    // the first six fill columns 0 and 1 and the rest columns 2 and 3; txtEnt_Fax, at i = 7, lands
    // on row 1 with its caption in column 2 and its field in column 3.
    for (int i = 0; i < camposEntrega.size(); ++i)
        fila(e, i % 6, (i / 6) * 2, camposEntrega[i].second, campo(camposEntrega[i].first));
    e->setRowStretch(6, 1);
    m_tabs->addTab(entrega, QStringLiteral("Entrega"));

    // Page 3: observations.
    auto *observaciones = nombrado(new QWidget, "pagObservaciones");
    auto *o = new QGridLayout(observaciones);
    for (const auto &[nombre, texto, f] : {std::tuple{"txtObserv", QStringLiteral("Observaciones:"), 0},
                                          std::tuple{"txtObserv2", QStringLiteral("Obs. factura:"), 1},
                                          std::tuple{"txtObservOS", QStringLiteral("Obs. órdenes de suministro:"), 2}}) {
        // Tab leaves each observation box instead of typing a tab, so these boxes are gone through
        // like the other fields; each stays 60 pixels tall at most.
        auto *texto_ = nombrado(new QPlainTextEdit, nombre);
        texto_->setTabChangesFocus(true);
        texto_->setMaximumHeight(60);
        fila(o, f, 0, texto, texto_);
    }
    m_tabs->addTab(observaciones, QStringLiteral("Observaciones"));

    // Page 4: source documents, references and transport.
    m_txtPedido = campo("txtPedido", 90);
    m_txtPrefactura = campo("txtPrefactura", 90);
    m_txtRefCliente = campo("txtRefCliente", 120);
    // The reference caption, its explanation and the field are shown together only for the kinds
    // configurarTipo gives an explanation to.
    m_lblRef = etiqueta("lblRef", QStringLiteral("Ref.:"));
    m_lblRef->setBuddy(m_txtRefCliente);
    m_lblRefTexto = etiqueta("lblRefTexto");
    m_cboNSerie = lista("cboNSerie");
    m_cboCausa = lista("cboCausa");
    m_txtTranspBultos = campo("txtTranspBultos", 80);
    auto *otros = nombrado(new QWidget, "pagOtros");
    auto *d = new QGridLayout(otros);
    fila(d, 0, 0, QStringLiteral("Pedido:"), m_txtPedido);
    fila(d, 1, 0, QStringLiteral("Prefactura:"), m_txtPrefactura);
    d->addWidget(m_lblRef, 2, 0);
    d->addWidget(m_txtRefCliente, 2, 1);
    d->addWidget(m_lblRefTexto, 2, 2);
    fila(d, 3, 0, QStringLiteral("Comentario N. Serie:"), m_cboNSerie);
    fila(d, 4, 0, QStringLiteral("Causa:"), m_cboCausa);
    fila(d, 0, 3, QStringLiteral("Bultos:"), m_txtTranspBultos);
    fila(d, 1, 3, QStringLiteral("Volumen:"), campo("txtTranspVolumen", 80));
    fila(d, 2, 3, QStringLiteral("Palets:"), campo("txtTranspPalets", 80));
    fila(d, 3, 3, QStringLiteral("Peso:"), campo("txtTranspPeso", 80));
    fila(d, 4, 3, QStringLiteral("Ubicación:"), campo("txtInfoUbicacion"));
    // These three marks are enabled only on the two kinds of delivery note configurarTipo names,
    // and Nuevo_Documento unchecks every mark on the pages for each new document.
    d->addWidget(nombrado(new QCheckBox(QStringLiteral("Cargo de puntos")), "chkPuntos"), 0, 5);
    d->addWidget(nombrado(new QCheckBox(QStringLiteral("Recoger en almacén")), "chkRecogerenAlmacen"), 1, 5);
    d->addWidget(nombrado(new QCheckBox(QStringLiteral("Devolver albarán firmado")), "chkDevAlbaranFirmado"), 2, 5);
    fila(d, 3, 5, QStringLiteral("Decorador:"), campo("txtDecorador", 70));
    d->setColumnStretch(7, 1);
    d->setRowStretch(5, 1);
    m_tabs->addTab(otros, QStringLiteral("Otros datos"));
    // Page 5 is for a company's own layout of the header, which no company has yet.
    m_tabs->addTab(nombrado(new QWidget, "pagPersonalizada"), QStringLiteral("Personalizada"));
    // Hidden pages are skipped by focusNextPrevChild and pasarPestana, so neither Tab nor
    // Ctrl+PageDown ever lands on it.
    m_tabs->setTabVisible(5, false);

    // Each page is gone through in the order its fields were laid out; focusNextPrevChild
    // carries the focus on from a page's last field to the next page.
    for (int i = 0; i < m_tabs->count(); ++i) {
        // findChildren looks through every descendant of the page; only widgets whose focus policy
        // includes Tab focus are kept, so captions drop out.
        QList<QWidget *> orden;
        for (QWidget *w : m_tabs->widget(i)->findChildren<QWidget *>())
            if (w->focusPolicy() & Qt::TabFocus)
                orden << w;
        // Consecutive fields are chained, so a page with fewer than two fields sets no order; the
        // list is still stored, empty for the hidden page, so each index matches its tab.
        for (int j = 1; j < orden.size(); ++j)
            setTabOrder(orden[j - 1], orden[j]);
        m_ordenPestanas << orden;
    }
    return m_tabs;
}

QWidget *frmFacturacion::crearPie()
{
    // Two rows, so that the buttons and the totals keep their whole texts on a 1024-wide screen:
    // the totals, then the commands.
    auto *pie = new QWidget;
    auto *filas = new QVBoxLayout(pie);
    filas->setContentsMargins(0, 0, 0, 0);
    auto *totales = new QHBoxLayout;
    auto *h = new QHBoxLayout;
    filas->addLayout(totales);
    filas->addLayout(h);
    // The line commands are found again by these object names in actualizarBotones and conectar,
    // so the names must stay as they are here.
    for (const auto &[nombre, texto] : {std::pair{"cmdRecuperar", QStringLiteral("&Recuperar")},
                                        std::pair{"cmdComent", QStringLiteral("Co&mentario")},
                                        std::pair{"cmdModificar", QStringLiteral("Mo&dificar")},
                                        std::pair{"cmdEliminar", QStringLiteral("Elim&inar")},
                                        std::pair{"cmdMoverArriba", QStringLiteral("Su&bir")},
                                        std::pair{"cmdMoverAbajo", QStringLiteral("Ba&jar")}})
        h->addWidget(nombrado(new QPushButton(texto), nombre));
    totales->addStretch();
    // The starting texts are the same zeros Nuevo_Documento writes back for each new document.
    m_lblCantidad = etiqueta("lblCantidad", QStringLiteral("0,000"));
    m_lblTotalBase = etiqueta("lblTotalBase", QStringLiteral("0,00"));
    m_lblTotal = etiqueta("lblTotal", QStringLiteral("0,00"));
    QFont negrita = m_lblTotal->font();
    negrita.setBold(true);
    m_lblTotal->setFont(negrita);
    totales->addWidget(new QLabel(QStringLiteral("Unidades:")));
    totales->addWidget(m_lblCantidad);
    // Named so configurarTipo can hide this caption together with the base total when
    // m_parametros.cadenasClientes is off.
    totales->addWidget(nombrado(new QLabel(QStringLiteral("(a P.Base):")), "lblTextoTotalBase"));
    totales->addWidget(m_lblTotalBase);
    totales->addWidget(new QLabel(QStringLiteral("Total:")));
    totales->addWidget(m_lblTotal);
    m_lblImpuestos = etiqueta("lblImpuestos", QStringLiteral("0,00"));
    m_lblTotalDocumento = etiqueta("lblTotalDocumento", QStringLiteral("0,00"));
    m_lblTotalDocumento->setFont(negrita);
    totales->addWidget(new QLabel(QStringLiteral("Impuestos:")));
    totales->addWidget(m_lblImpuestos);
    totales->addWidget(new QLabel(QStringLiteral("Total documento:")));
    totales->addWidget(m_lblTotalDocumento);
    h->addStretch();
    // The confirm button stays disabled until the document has lines, and the F9 key only clicks
    // it while enabled.
    m_cmdImprimir = nombrado(new QPushButton(QStringLiteral("Confirmar (F9)")), "cmdImprimir");
    m_cmdCancelar = nombrado(new QPushButton(QStringLiteral("Cancelar (F12)")), "cmdCancelar");
    m_cmdSalir = nombrado(new QPushButton(QStringLiteral("&Salir")), "cmdSalir");
    h->addWidget(m_cmdImprimir);
    h->addWidget(m_cmdCancelar);
    h->addWidget(m_cmdSalir);
    return pie;
}

// Wires the header's checks and change notices, the regime and carriage lists, retrieval,
// confirming, the grid's menu, the window's keys and the F3 pickers, ending with the entry line.
// It must run after crearControles and after m_espejo exists, since its handlers use both.
void frmFacturacion::conectar()
{
    // Enter moves on like Tab in every header field but the multi-line observations; the fields
    // with checks run them as the focus leaves.
    auto *enterComoTab = new EnterComoTab(this);
    // Only widgets that exist at this point get the filter; anything created later, such as the
    // tariffs panel, is left out.
    for (QWidget *w : findChildren<QWidget *>()) {
        // Enter in the entry line is handled by eventFilter and teclaLineaEntrada, which step
        // through and commit a line rather than move on.
        if (m_fraLineaEntrada->isAncestorOf(w))
            continue;
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w))
            w->installEventFilter(enterComoTab);
    }
    // Each rule runs when its field is left: accepted, the working header follows at once through
    // cabeceraCambiada; a DatabaseError is shown under the rule's procedure name and is returned
    // to ValidarAlSalir as a refusal.
    const auto validar = [this](QWidget *campo, const char *procedimiento, std::function<bool()> regla) {
        new ValidarAlSalir(campo, [this, procedimiento, regla] {
            try {
                const bool aceptado = regla();
                if (aceptado)
                    cabeceraCambiada();
                return aceptado;
            } catch (const DatabaseError &error) {
                mostrarError(QString::fromLatin1(procedimiento), error.message());
                return false;
            }
        });
    };
    validar(m_txtFecha, "txtFecha_Validate", [this] { return validarFecha(); });
    validar(m_txtSerie, "txtSerie_Validate", [this] { return validarSerie(); });
    validar(m_txtAlmacen, "txtAlmacen_Validate", [this] { return validarAlmacen(); });
    validar(m_txtAlmacenStock, "txtAlmacenStock_Validate", [this] { return validarAlmacenStock(); });
    validar(m_txtCliente, "txtCliente_Validate", [this] { return validarCliente(); });
    validar(m_txtDto1, "txtDto1_Validate", [this] { return validarDescuento(m_txtDto1, m_cboTDto1); });
    validar(m_txtDto2, "txtDto2_Validate", [this] { return validarDescuento(m_txtDto2, m_cboTDto2); });
    validar(m_txtGDF, "txtGDF_Validate", [this] { return validarGastos(m_txtGDF, m_cboTGDF); });
    validar(m_txtVPortes, "txtVPortes_Validate", [this] { return validarGastos(m_txtVPortes, m_cboTPortes); });
    validar(m_txtIncremento, "txtIncremento_Validate", [this] { return validarIncremento(); });
    // Both fields report their FocusIn here, so eventFilter keeps what they held on entry;
    // validarFecha and validarIncremento compare against it and do nothing more when the text is
    // unchanged.
    m_txtFecha->installEventFilter(this);
    m_txtIncremento->installEventFilter(this);
    // Every other field of the header: the working header follows it once it is left or chosen.
    const QList<QWidget *> conRegla = {m_txtFecha, m_txtSerie, m_txtAlmacen, m_txtAlmacenStock, m_txtCliente, m_txtDto1, m_txtDto2,
                                       m_txtGDF, m_txtVPortes, m_txtIncremento};
    // The fields with a rule are left out because their rule already calls cabeceraCambiada when
    // it accepts, and only then.
    for (QLineEdit *campo : findChildren<QLineEdit *>())
        if (!conRegla.contains(campo) && !m_fraLineaEntrada->isAncestorOf(campo))
            connect(campo, &QLineEdit::editingFinished, this, &frmFacturacion::cabeceraCambiada);
    // activated is emitted only when the user picks an item, not when code sets the index, so
    // filling and resetting the lists in cargar and Nuevo_Documento does not mirror the header.
    // The regime lists are connected again below; slots run in the order they were connected, so
    // cabeceraCambiada runs before the regime is chosen.
    for (QComboBox *lista : findChildren<QComboBox *>())
        connect(lista, &QComboBox::activated, this, &frmFacturacion::cabeceraCambiada);
    // clicked, like activated, comes only from the user, so setChecked in Nuevo_Documento does not
    // reach cabeceraCambiada.
    for (QCheckBox *marca : findChildren<QCheckBox *>())
        connect(marca, &QCheckBox::clicked, this, &frmFacturacion::cabeceraCambiada);
    // A plain text box has no editingFinished, so leaving it goes through a rule that always
    // accepts and only mirrors the header.
    for (QPlainTextEdit *texto : findChildren<QPlainTextEdit *>())
        new ValidarAlSalir(texto, [this] {
            cabeceraCambiada();
            return true;
        });

    // aplicarRegimen then redraws the regime's label, its detail list and the totals for the value
    // chosen.
    connect(m_cboImpuestoAplicar, &QComboBox::activated, this,
            [this] { aplicarRegimen(m_cboImpuestoAplicar->currentData().toInt()); });
    // Only the detail changes here; the applied regime stays as it is.
    connect(m_cboImpuestoAplicarOtros, &QComboBox::activated, this, [this] {
        RegimenVenta &regimen = m_ciclo.documento().regimen;
        m_regimenDocumento.Elegir(regimen, regimen.aplicado, m_cboImpuestoAplicarOtros->currentData().toInt());
    });
    // alElegir gets the chosen index with the current value and type, and aplicarPortes puts
    // whatever state it returns on screen, including whether the value may be typed.
    connect(m_cboPortes, &QComboBox::activated, this, [this](int indice) {
        aplicarPortes(PortesCabecera::alElegir(indice, m_txtVPortes->text(), tipoElegido(m_cboTPortes)));
    });
    // aplicarPortes leaves the carrier as it is unless the state names one found in the list.
    connect(m_chkConTransporte, &QCheckBox::clicked, this,
            [this](bool marcado) { aplicarPortes(PortesCabecera::conTransporte(marcado, *m_sesion.cEmpresa)); });
    // Retrieval: a customer comes in as if typed, and the document is shown again once it is done.
    m_recuperar = new RecuperarVentana(
        *this, m_sesion, m_ciclo,
        [this](int cliente) {
            // A retrieved customer is written into the field and checked as if typed; it counts
            // only when validarCliente took it, so that m_clienteValidado equals it, and the
            // header could then be mirrored.
            m_txtCliente->setText(QString::number(cliente));
            validarCliente();
            return m_clienteValidado == cliente && m_espejo->actualizar();
        },
        [this] {
            // After loading, the header is shown as stored and its customer marked as checked, so
            // leaving the customer field does not check it again; the regime, grid, totals and
            // mirror then follow the loaded document.
            m_campos->mostrar(m_ciclo.documento().cabecera);
            m_clienteValidado = m_ciclo.documento().cabecera.cliente;
            Calcular_Regimen_Impuesto();
            lineasCambiadas();
            m_espejo->actualizar();
        });
    // The header on screen is mirrored before a retrieval starts; when mirroring fails nothing is
    // retrieved.
    connect(findChild<QPushButton *>(QStringLiteral("cmdRecuperar")), &QPushButton::clicked, m_recuperar, [this] {
        if (m_espejo->actualizar())
            m_recuperar->Recuperar();
    });
    m_recuperar->VigilarReferencia(m_txtRefCliente);
    connect(m_cmdSalir, &QPushButton::clicked, this, &frmFacturacion::salir);
    connect(m_cmdCancelar, &QPushButton::clicked, this, &frmFacturacion::cancelar);
    // Confirming (F9): after a store the window starts the next document before anything is printed,
    // so what the follow-up needs of the document is taken before confirming.
    auto *confirmar = new ConfirmarVenta(this, m_sesion, m_ciclo, *m_cliente, [this] { prepararSiguiente(); },
                                         [this](const ResultadoGrabacion &guardado) { seguirTrasGrabar(guardado); });
    // m_trasGrabar carries the follow-up between the two steps: filled here from the lines and
    // fields, it later gets the stored document's key and printer in seguirTrasGrabar.
    connect(m_cmdImprimir, &QPushButton::clicked, confirmar, [this, confirmar] {
        m_trasGrabar = documentoSeguimiento();
        confirmar->confirmar();
    });
    // A fresh menu is built on each request from ItemMenuLineas::para for this document kind; exec
    // blocks until it closes, and the menu on the stack goes with it.
    connect(m_vsLineas, &QWidget::customContextMenuRequested, this, [this](const QPoint &punto) {
        QMenu menu(this);
        // A std::function is needed because the lambda calls itself for submenus; an item marked
        // iniciaGrupo gets a separator before it, and an item with a submenu gets no action of its
        // own.
        const std::function<void(QMenu *, const QList<ItemMenuLineas> &)> poner = [&](QMenu *destino, const QList<ItemMenuLineas> &items) {
            for (const ItemMenuLineas &item : items) {
                if (item.iniciaGrupo)
                    destino->addSeparator();
                if (!item.submenu.isEmpty()) {
                    poner(destino->addMenu(item.texto), item.submenu);
                    continue;
                }
                // Each action keeps its own copy of the item's id for menuLineas and is enabled
                // only if menuDisponible allows that id.
                QAction *accion = destino->addAction(item.texto, this, [this, id = item.id] { menuLineas(id); });
                accion->setEnabled(menuDisponible(item.id));
            }
        };
        poner(&menu, ItemMenuLineas::para(m_tipo.tipoDoc));
        menu.addSeparator();
        menu.addActions(m_vsLineas->actions());   // print and export the lines
        menu.exec(m_vsLineas->viewport()->mapToGlobal(punto));
    });

    // The window sees these keys before any field does.
    const auto tecla = [this](QKeySequence secuencia, auto accion) {
        auto *atajo = new QShortcut(secuencia, this);
        atajo->setContext(Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, accion);
    };
    tecla(Qt::Key_F5, [this] { teclaF5(); });
    // Without lines the button is disabled by actualizarBotones, so F9 then does nothing.
    tecla(Qt::Key_F9, [this] {
        if (m_cmdImprimir->isEnabled())
            m_cmdImprimir->click();
    });
    // Cancel stays enabled, so F12 always reaches cancelar, which first goes through
    // m_ciclo.confirmarCancelar.
    tecla(Qt::Key_F12, [this] { m_cmdCancelar->click(); });
    // pasarPestana skips hidden pages and stops at either end.
    tecla(QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { pasarPestana(1); });
    tecla(QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { pasarPestana(-1); });

    // F3 on a code of the header opens the catalogue's picker; the code taken moves on as if typed,
    // so the field's own check runs.
    const auto buscarConF3 = [this](QLineEdit *campo, const Busqueda &busqueda) {
        // WidgetShortcut ties F3 to this one field, so each code field opens its own picker and
        // the entry line's code field can have another.
        auto *atajo = new QShortcut(QKeySequence(Qt::Key_F3), campo);
        atajo->setContext(Qt::WidgetShortcut);
        connect(atajo, &QShortcut::activated, this, [this, campo, &busqueda] {
            // A Buscador is made for each search over the session's connection and company.
            const Buscador buscador(m_sesion.Conexion, *m_sesion.cEmpresa);
            const auto codigo = frmBuscar::buscar(busqueda, buscador, *m_sesion.dialogos, QString(), this);
            // Closing the picker without a choice leaves the field as it was.
            if (!codigo)
                return;
            campo->setText(*codigo);
            campo->setFocus();
            // Checked here: the window may not have its focus back yet when the picker closes.
            auto *regla = campo->findChild<ValidarAlSalir *>(QString(), Qt::FindDirectChildrenOnly);
            // Fields without a rule, such as agent and payment form, move on at once; a field
            // whose rule refuses keeps the focus given to it above.
            if (!regla || regla->comprobar())
                EnviarTab(campo);
        });
    };
    buscarConF3(m_txtCliente, Busquedas::cliente());
    buscarConF3(m_txtSerie, Busquedas::serie());
    buscarConF3(m_txtAlmacen, Busquedas::almacen());
    buscarConF3(m_txtAlmacenStock, Busquedas::almacen());
    buscarConF3(m_txtAgente, Busquedas::agente());
    buscarConF3(m_txtFormaPago, Busquedas::formaPago());
    // Wired last: it needs the grid, its model and selection model, and the helpers built in the
    // constructor.
    conectarLineaEntrada();
}

// Sees key and focus events of the entry line's fields, the date and the increment. Enter in an
// entry field is handled by teclaLineaEntrada and consumed; every other event goes on to
// QWidget::eventFilter and so to the field.
bool frmFacturacion::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && m_fraLineaEntrada->isAncestorOf(qobject_cast<QWidget *>(watched))
        && teclaLineaEntrada(watched, static_cast<QKeyEvent *>(event)->key()))
        return true;
    // The tariffs panel follows the price field: shown on entering when the line parameters ask
    // for it, hidden on leaving.
    if (watched == m_txtPvp && event->type() == QEvent::FocusIn)
        panelTarifas(m_parametrosLinea.mostrarTarifasPvp);
    if (watched == m_txtPvp && event->type() == QEvent::FocusOut)
        panelTarifas(false);
    // What a field held when the clerk came in, to see on leaving whether it changed.
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_txtFecha)
            m_fechaAlEntrar = m_txtFecha->text();
        else if (watched == m_txtIncremento)
            m_incrementoAlEntrar = m_txtIncremento->text();
    }
    return QWidget::eventFilter(watched, event);
}

// Captions and lists are filled before prepararSiguiente, whose reset picks items by their data,
// so the lists must be full by then.
void frmFacturacion::cargar()
{
    m_lblAlerta->clear();
    // An empty label keeps the default caption.
    if (!m_parametros.labelAlmacen.isEmpty())
        m_lblAlmacen->setText(m_parametros.labelAlmacen + QLatin1Char(':'));
    if (!m_parametros.labelAlmacenStock.isEmpty())
        m_lblAlmacenStock->setText(m_parametros.labelAlmacenStock + QLatin1Char(':'));
    Seleccionar_Pestana(0);
    // configurarTipo fills the operation list that Nuevo_Documento later sets to its first item.
    configurarTipo();
    configurarDescuentos();
    configurarGrid();
    llenarListas();

    // The user's warehouse, when above 0, fills both warehouse fields and is checked at once,
    // which also sets the tax caption and the regime; 0 or less leaves both empty for the user.
    const int almacen = m_parametros.almacenUsuario;
    m_txtAlmacen->setText(almacen > 0 ? QString::number(almacen) : QString());
    m_txtAlmacenStock->setText(m_txtAlmacen->text());
    if (almacen > 0)
        validarAlmacen();
    prepararSiguiente();
}

// Shapes the header for the document kind: its title, the operations this user may choose, and
// which source-document, reference, mark and observation fields are on, shown or hidden.
void frmFacturacion::configurarTipo()
{
    setWindowTitle(m_tipo.caption);
    m_lblTitulo->setText(m_tipo.Titulo(*m_sesion.cEmpresa));
    // Each operation carries its type as item data, which entrarArticulo and entrarUnidades read
    // with currentData.
    for (const Operacion &operacion : m_tipo.Operaciones(*m_sesion.seguridad, *m_sesion.usuario))
        m_cboOp->addItem(operacion.texto, operacion.tipo);

    const int tipo = m_tipo.tipoDoc;
    // Quotations, technical-service and logistics notes are not served from orders.
    const bool conPedido = tipo != TipoDoc::Presupuesto && tipo != TipoDoc::AlbaranServicioTecnico && tipo != TipoDoc::AlbaranLogistica;
    m_txtPedido->setEnabled(conPedido);
    m_txtPrefactura->setEnabled(conPedido && m_parametros.prefactura);
    // The explanation doubles as the switch: for any kind without one, the caption, the
    // explanation and the field are all hidden. A proforma, for instance, shows "(Num. Proforma a
    // Abonar)".
    QString referencia;
    if (tipo == TipoDoc::AlbaranFacturable || tipo == TipoDoc::AlbaranLogistica)
        referencia = QStringLiteral("(Num. Albarán Cliente)");
    else if (tipo == TipoDoc::Proforma)
        referencia = QStringLiteral("(Num. Proforma a Abonar)");
    else if (tipo == TipoDoc::FacturaExtraordinaria)
        referencia = QStringLiteral("(Num. Factura a Imprimir)");
    m_lblRefTexto->setText(referencia);
    for (QWidget *w : QList<QWidget *>{m_lblRef, m_lblRefTexto, m_txtRefCliente})
        w->setVisible(!referencia.isEmpty());
    const bool marcas = tipo == TipoDoc::AlbaranFacturable || tipo == TipoDoc::AlbaranLogistica;
    // Enabled only on facturable and logistics delivery notes; confirmarLinea later turns
    // chkPuntos off once a line is in.
    for (const char *nombre : {"chkPuntos", "chkRecogerenAlmacen", "chkDevAlbaranFirmado"})
        findChild<QCheckBox *>(QString::fromLatin1(nombre))->setEnabled(marcas);
    // The cause list shows only on invoices, and only when m_parametros.sii is on.
    m_cboCausa->setVisible(tipo == TipoDoc::Factura && m_parametros.sii);
    findChild<QWidget *>(QStringLiteral("txtObservOS"))->setEnabled(tipo == TipoDoc::Factura || tipo == TipoDoc::AlbaranFacturable);
    findChild<QWidget *>(QStringLiteral("txtDecorador"))->setEnabled(tipo == TipoDoc::Factura);
    m_fraIncremento->setVisible(m_parametros.aplicarIncremento);
    m_txtAlmacenStock->setEnabled(m_parametros.usarAlmStock);
    // The base total and its caption are shown or hidden together.
    m_lblTotalBase->setVisible(m_parametros.cadenasClientes);
    findChild<QWidget *>(QStringLiteral("lblTextoTotalBase"))->setVisible(m_parametros.cadenasClientes);
    m_txtTranspBultos->setEnabled(!m_parametros.bloquearBultos);
}

// The discount types, and whether they may be changed, come from the mode of ImportesCabecera,
// built with whether header discounts are allowed and their maximum; expenses and carriage always
// offer percentage and euros. Each item's data is the TipoImporte as int, which tipoElegido reads
// back and seleccionarTipo looks up.
void frmFacturacion::configurarDescuentos()
{
    const ImportesCabecera::Modo &modo = m_importes.modo();
    for (QComboBox *tipos : {m_cboTDto1, m_cboTDto2}) {
        for (TipoImporte tipo : modo.tipos)
            tipos->addItem(textoTipoImporte(tipo), int(tipo));
        tipos->setEnabled(modo.listasHabilitadas);
    }
    // Both discount fields are turned on or off together by the mode.
    m_txtDto1->setEnabled(modo.importesHabilitados);
    m_txtDto2->setEnabled(modo.importesHabilitados);
    for (QComboBox *tipos : {m_cboTGDF, m_cboTPortes})
        for (TipoImporte tipo : {TipoImporte::Porcentaje, TipoImporte::Euros})
            tipos->addItem(textoTipoImporte(tipo), int(tipo));
}

// Widths are kept in twips and turned into pixels by integer division by
// ColumnasFacturacion::TwipsPorPixel, so any remainder is dropped; a width of 0 or less keeps Qt's
// default.
void frmFacturacion::configurarGrid()
{
    for (int col = 0; col < ColumnasFacturacion::Total; ++col) {
        const int twips = m_columnas.columnas().at(col).anchoTwips;
        if (twips > 0)
            m_vsLineas->setColumnWidth(col, twips / ColumnasFacturacion::TwipsPorPixel);
    }
    m_vsLineas->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Every column can be resized by hand except the description, which takes the spare width.
    m_vsLineas->horizontalHeader()->setSectionResizeMode(ColumnasFacturacion::Descripcion, QHeaderView::Stretch);
    // When lines may not be changed in the grid itself, a click selects the whole row.
    if (!m_parametros.modificarEnGrid)
        m_vsLineas->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The user's choice of columns is applied after the widths.
    aplicarColumnas();
}

void frmFacturacion::aplicarColumnas()
{
    frmColumnas::Aplicar(*m_vsLineas, m_columnas.eleccion(), m_sesion.usuario->Codigo(), claveColumnas);
}

void frmFacturacion::elegirColumnas()
{
    // Opens the chooser with the same key and user as aplicarColumnas.
    frmColumnas::Elegir(*m_vsLineas, m_columnas.eleccion(), m_sesion.usuario->Codigo(), claveColumnas, *m_sesion.dialogos);
}

void frmFacturacion::llenarListas()
{
    // "---" with data 0 stands for no carrier; aplicarPortes finds carriers by their code in this
    // data.
    m_cboTransportista->addItem(QStringLiteral("---"), 0);
    // The carriers are read once, when the window is built.
    ResultSet transportistas = m_sesion.Conexion.query(QStringLiteral("SELECT Codigo, Nombre FROM Agencias_Transporte ORDER BY Codigo"));
    while (transportistas.next())
        m_cboTransportista->addItem(transportistas.text(QStringLiteral("Nombre")), transportistas.integer(QStringLiteral("Codigo")));
    m_cboPortes->addItems({QStringLiteral("Pagados"), QStringLiteral("Debidos")});
    // Each cause carries its code as item data; the codes do not follow the item indexes.
    m_cboCausa->addItem(QStringLiteral("Rectificativa - Error"), 7);
    m_cboCausa->addItem(QStringLiteral("Rectificativa - Concurso"), 8);
    m_cboCausa->addItem(QStringLiteral("Rectificativa - Deuda Incobrable"), 9);
    m_cboCausa->addItem(QStringLiteral("Rectificativa - Resto"), 10);
    // prepararSelecciones reads item 1 ("Si") as comentarioSeries for the line's selections.
    m_cboNSerie->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    const int tipo = m_tipo.tipoDoc;
    const bool conNSerie = tipo == TipoDoc::Factura || tipo == TipoDoc::AlbaranFacturable || tipo == TipoDoc::AlbaranServicioTecnico;
    // Preset to "Si" only for the three kinds listed and only when m_parametros.mostrarNSerie is
    // on; the other kinds cannot change it.
    m_cboNSerie->setCurrentIndex(conNSerie && m_parametros.mostrarNSerie ? 1 : 0);
    m_cboNSerie->setEnabled(conNSerie);

    // The two fixed choices come first, then the tariffs by code; each item's data is the tariff
    // code that consultaPrecio, documentoCliente and entrarArticulo send on. The tariffs are read
    // for cEmpresa->EmpresaArticulos(), not for the code used by the other queries.
    m_cboTarifa->addItem(QStringLiteral("Estipulada"), 0);
    m_cboTarifa->addItem(QStringLiteral("PUC"), -1);
    ResultSet tarifas = m_sesion.Conexion.query(QStringLiteral("SELECT Cod_Tarifa, Nombre FROM Tarifas WHERE Cod_Empresa = ? ORDER BY Cod_Tarifa"),
                                                {m_sesion.cEmpresa->EmpresaArticulos()});
    while (tarifas.next())
        m_cboTarifa->addItem(tarifas.text(QStringLiteral("Nombre")), tarifas.integer(QStringLiteral("Cod_Tarifa")));
    // The rates by date come with the document's taxes; until then the stipulated type.
    m_cboImpuesto->addItem(QStringLiteral("Estipulado"), -1);
}

// Only the six ids listed are enabled; every other entry of the menu is shown but cannot be
// chosen.
bool frmFacturacion::menuDisponible(int id) const
{
    switch (id) {
    case ItemMenuLineas::FichaArticulo:
    case ItemMenuLineas::Columnas:
    case ItemMenuLineas::Lotes:
    case ItemMenuLineas::MarcarPendienteEntrega:
    case ItemMenuLineas::MarcarOrdenSuministro:
    case ItemMenuLineas::DesmarcarTodos:
        return true;
    default:
        // The viewers of purchases, serials, locations, kits and orders are still to come.
        return false;
    }
}

void frmFacturacion::menuLineas(int id)
{
    // The first four entries act on the whole grid, not on the current line. The values 1 and 2
    // given to marcarSuministro are those documentoSeguimiento looks for in tipoSuministro; 0 is
    // the one DesmarcarTodos sends.
    switch (id) {
    case ItemMenuLineas::Columnas:
        return elegirColumnas();
    case ItemMenuLineas::MarcarPendienteEntrega:
        return m_rejilla->marcarSuministro(1);
    case ItemMenuLineas::MarcarOrdenSuministro:
        return m_rejilla->marcarSuministro(2);
    case ItemMenuLineas::DesmarcarTodos:
        return m_rejilla->marcarSuministro(0);
    default:
        break;
    }
    // The other actions work on an article line.
    const int numLinea = m_rejilla->lineaActual();
    if (numLinea == 0 || m_ciclo.documento().lineas.at(numLinea - 1).esComentario())
        return;
    if (id == ItemMenuLineas::FichaArticulo)
        abrirArticulo(m_ciclo.documento().lineas.at(numLinea - 1).codArticulo);
    else if (id == ItemMenuLineas::Lotes)
        m_rejilla->elegirLote();
}

// What the follow-up after storing needs of the document, read before confirming clears the
// window. Lines with tipoSuministro 1 set pendienteEntrega and lines with 2 set pedidosSuministro:
// for lines marked 0, 1, 0 only pendienteEntrega is true. The labels count is the field's whole
// number, 0 when empty or not a number.
SeguimientoVenta::Documento frmFacturacion::documentoSeguimiento() const
{
    SeguimientoVenta::Documento documento;
    const QList<LineaVenta> &lineas = m_ciclo.documento().lineas;
    const auto conSuministro = [&](int tipo) {
        return std::any_of(lineas.cbegin(), lineas.cend(), [tipo](const LineaVenta &linea) { return linea.tipoSuministro == tipo; });
    };
    documento.pendienteEntrega = conSuministro(1);
    documento.pedidosSuministro = conSuministro(2);
    documento.etiquetas = m_txtEtiquetas->text().toInt();
    documento.pedido = m_ciclo.documento().cabecera.pedidoCodigo;
    return documento;
}

// Called once the document is stored, when the window may already show the next one, so it works
// only from the result and m_trasGrabar. The stored key is added to m_trasGrabar, MsgSB gets the
// stored document's text, and the follow-up goes to the viewer or the printer the output selector
// prefers.
void frmFacturacion::seguirTrasGrabar(const ResultadoGrabacion &guardado)
{
    m_trasGrabar.clave = {guardado.ejercicio, guardado.serie, guardado.numero, guardado.tipoDoc};
    emit MsgSB(TiposDocumento::Grabado(guardado.tipoDoc, guardado.serie, guardado.numero));
    const PreferenciasImpresion::Preferencia salida = m_cboImpresion->preferencia();
    m_trasGrabar.impresora = salida.impresora;
    ImpresoraInformes impresora;
    VisorInformes pantalla(*m_sesion.dialogos, this);
    // The cast gives both branches of the conditional one type; both outputs are locals, alive
    // only while tras_grabar runs.
    SalidaImpresora &destino = salida.dispositivo == PreferenciasImpresion::Dispositivo::Pantalla
        ? static_cast<SalidaImpresora &>(pantalla) : impresora;
    SeguimientoVenta(m_sesion.Conexion, *m_sesion.cEmpresa, *m_sesion.reloj, *m_sesion.dialogos, {destino}).tras_grabar(m_trasGrabar);
}

// Way in for a document chosen elsewhere: as with the Recuperar button, the header on screen is
// mirrored first and nothing is loaded when that fails.
void frmFacturacion::Recuperar_Documento(const DocumentoElegido &elegido)
{
    if (m_espejo->actualizar())
        m_recuperar->Recuperar(elegido);
}

// Zero or less changes nothing; otherwise the same number goes to the labels field and the
// packages field.
void frmFacturacion::setEtiquetas(int etiquetas)
{
    if (etiquetas <= 0)
        return;
    m_txtEtiquetas->setText(QString::number(etiquetas));
    m_txtTranspBultos->setText(QString::number(etiquetas));
}

void frmFacturacion::Seleccionar_Pestana(int pagina)
{
    m_tabs->setCurrentIndex(pagina);
}

// Resets the screen for a new document without clearing the series or the warehouse, and the date
// only when empty or fixed, so they carry over from the last document; the regime and estimated
// number are then worked out from them. It runs through prepararSiguiente after loading, storing,
// cancelling and putting a document on hold.
void frmFacturacion::Nuevo_Documento()
{
    // The warehouse may be typed only at the central office; lineasCambiadas applies the same rule
    // while there are no lines.
    m_txtAlmacen->setEnabled(m_parametros.oficinaCentral);
    m_txtAlmacenStock->setEnabled(m_parametros.usarAlmStock);
    m_txtCliente->setEnabled(true);
    m_txtSerie->setEnabled(true);
    m_txtFecha->setEnabled(!m_parametros.bloquearFecha && !m_parametros.fechaFijada());
    // A fixed date is written on every new document; otherwise today goes in only when the field
    // is empty, so a typed date carries over. Removing the slashes is what makes an empty masked
    // date read as empty.
    if (m_txtFecha->text().remove(u'/').trimmed().isEmpty() || m_parametros.fechaFijada())
        m_txtFecha->setText(clsUtilidades::FormatoFecha(m_parametros.fechaFijada() ? m_parametros.fechaVentas : m_sesion.reloj->today()));
    m_lblTotal->setText(QStringLiteral("0,00"));
    m_lblTotalBase->setText(QStringLiteral("0,00"));
    m_lblCantidad->setText(QStringLiteral("0,000"));
    for (QPlainTextEdit *texto : findChildren<QPlainTextEdit *>())
        texto->clear();
    // Clears every line edit on the pages, delivery, agent, commissions, references and transport
    // included; the fields that need a starting value get it below.
    for (QLineEdit *edit : m_tabs->findChildren<QLineEdit *>())
        edit->clear();
    m_txtCliente->clear();
    m_lblNombreCliente->clear();
    m_cboOp->setEnabled(true);
    m_cboOp->setCurrentIndex(0);
    m_lblAlerta->clear();
    m_lblSaldo->clear();
    m_lblRiesgo->clear();
    // Written with a decimal comma, like the footer's zeros.
    for (QLineEdit *importe : {m_txtDto1, m_txtDto2, m_txtGDF})
        importe->setText(QStringLiteral("0,00"));
    seleccionarTipo(m_cboTDto1, TipoImporte::Porcentaje);
    seleccionarTipo(m_cboTDto2, TipoImporte::Porcentaje);
    seleccionarTipo(m_cboTGDF, TipoImporte::Euros);
    m_txtAgente->setEnabled(true);
    m_txtFormaPago->setText(QStringLiteral("0"));
    findChild<QLineEdit *>(QStringLiteral("txtDecorador"))->setText(QStringLiteral("0"));
    // nuevo() gives the starting carriage state, which aplicarPortes puts on screen.
    aplicarPortes(PortesCabecera::nuevo());
    m_cboImpuesto->setCurrentIndex(0);
    // The tax type can be chosen only when the company's tax is deductible; aplicarRegimen narrows
    // this further to regimes with tax.
    m_cboImpuesto->setEnabled(m_sesion.cEmpresa->ImpuestoDeducible());
    m_cboTarifa->setCurrentIndex(0);
    m_cboTarifa->setEnabled(true);
    m_cboCausa->setCurrentIndex(0);
    m_chkConTransporte->setChecked(false);
    for (QCheckBox *marca : m_tabs->findChildren<QCheckBox *>())
        marca->setChecked(false);
    // The increment goes with its field, so new lines are priced without it.
    m_incremento = Currency();
    m_txtIncremento->setEnabled(true);
    // With 0, the next customer typed is always checked, even one equal to the last document's.
    m_clienteValidado = 0;
    m_lblCosto->clear();
    m_lblTarifa->clear();
    // The grid empties, no line is being changed, and the entry line loses its article.
    m_modelo->setLineas({});
    m_lineaCambiada = 0;
    Inicializar_Linea_Entrada(true);
    // Recomputed from the series and warehouse that stayed on screen.
    Calcular_Regimen_Impuesto();
    Seleccionar_Pestana(0);
    actualizarBotones();
    Mostrar_Codigo_Estimado();
}

// A series or warehouse that is not a positive number, or a date that does not read, leaves the
// label empty. Only with the series and date accepted by their rules is the estimator asked for
// the next number of that series and warehouse in the date's year. A database error is shown here
// and not passed on.
void frmFacturacion::Mostrar_Codigo_Estimado()
{
    m_lblCodigoEstimado->clear();
    const int serie = codigo(m_txtSerie);
    const int almacen = codigo(m_txtAlmacen);
    const QDate fecha = fechaDocumento();
    if (serie <= 0 || almacen <= 0 || !fecha.isValid())
        return;
    try {
        if (m_almacenes.validarSerie(serie).aceptada && m_reglasFecha.validar(m_txtFecha->text()).validacion.aceptada)
            m_lblCodigoEstimado->setText(EstimadorCodigo::Texto(m_estimador->Siguiente(serie, almacen, fecha.year())));
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("Mostrar_Codigo_Estimado"), error.message());
    }
}

void frmFacturacion::actualizarBotones()
{
    // The line commands and confirming need at least one line; the exit button's text is whatever
    // m_ciclo.textoSalir gives.
    const bool lineas = m_ciclo.hayLineas();
    for (const char *nombre : {"cmdComent", "cmdModificar", "cmdEliminar", "cmdMoverArriba", "cmdMoverAbajo"})
        findChild<QPushButton *>(QString::fromLatin1(nombre))->setEnabled(lineas);
    m_cmdImprimir->setEnabled(lineas);
    // Cancelling also clears a header typed without lines; the hand-over of F9 alone turns it off.
    m_cmdCancelar->setEnabled(true);
    m_cmdSalir->setText(m_ciclo.textoSalir());
}

// m_reglasFecha checks the text and gives it back in its normal form, which the field then shows.
// Unchanged since entering, nothing else happens. A changed date with lines offers to reprice
// them; whatever the answer, the date is taken, becomes the company's working date, and the
// estimated number follows it.
bool frmFacturacion::validarFecha()
{
    const ReglasFecha::Resultado resultado = m_reglasFecha.validar(m_txtFecha->text());
    if (!resultado.validacion.aceptada) {
        m_sesion.dialogos->message(resultado.validacion.mensaje, resultado.validacion.titulo, DialogIcon::Information);
        return false;
    }
    m_txtFecha->setText(resultado.texto);
    if (m_txtFecha->text() == m_fechaAlEntrar)
        return true;
    if (m_ciclo.hayLineas()
        && m_sesion.dialogos->question(QStringLiteral("La fecha ha cambiado. ¿Desea refrescar los precios asociados a este cliente?. "
                                                      "Tenga en cuenta que sólo se refrescarán los precios. Se conservarán los "
                                                      "descuentos por línea del documento original."),
                                       atencion, false)) {
        // The working header takes the new date before the lines are repriced; the rule's wrapper
        // mirrors it once more when this returns true.
        cabeceraCambiada();
        Refrescar_Precios();
    }
    m_fechaAlEntrar = m_txtFecha->text();
    m_sesion.cEmpresa->setFechaTrabajo(fechaDocumento());
    Mostrar_Codigo_Estimado();
    return true;
}

// An empty series is accepted here; confirmarLinea refuses to commit a line without one.
bool frmFacturacion::validarSerie()
{
    if (m_txtSerie->text().trimmed().isEmpty())
        return true;
    const Validacion serie = m_almacenes.validarSerie(codigo(m_txtSerie));
    if (!serie.aceptada) {
        m_sesion.dialogos->message(serie.mensaje, serie.titulo, DialogIcon::Information);
        return false;
    }
    Mostrar_Codigo_Estimado();
    Calcular_Regimen_Impuesto();
    return true;
}

// A refused warehouse is cleared from the field; an empty one is accepted here and asked for by
// confirmarLinea.
bool frmFacturacion::validarAlmacen()
{
    if (m_txtAlmacen->text().trimmed().isEmpty())
        return true;
    const Validacion almacen = m_almacenes.validarAlmacen(codigo(m_txtAlmacen));
    if (!almacen.aceptada) {
        m_sesion.dialogos->message(almacen.mensaje, almacen.titulo, DialogIcon::Information);
        m_txtAlmacen->clear();
        return false;
    }
    almacenAceptado();
    return true;
}

void frmFacturacion::almacenAceptado()
{
    // The tax caption takes the name of the warehouse's tax. The stock warehouse then falls back
    // to this one when stock warehouses are off, when its code is 0 or less, or when the rules
    // refuse it: warehouse 3 with an empty stock field leaves both at 3.
    m_lblImpuesto->setText(RegimenImpuesto::NombreImpuesto(m_almacenes.almacen().tipoImpuesto) + QLatin1Char(':'));
    // Without its own stock warehouse the document takes its goods from the warehouse it sells from.
    if (!m_parametros.usarAlmStock || codigo(m_txtAlmacenStock) <= 0 || !m_almacenes.validarAlmacenStock(codigo(m_txtAlmacenStock)).aceptada)
        m_txtAlmacenStock->setText(m_txtAlmacen->text());
    // The location control and the lots flag follow the stock warehouse, so they are read again
    // whenever it may have changed.
    leerAlmacenStock();
    Mostrar_Codigo_Estimado();
    Calcular_Regimen_Impuesto();
}

// 0, empty included, is accepted and left for almacenAceptado and confirmarLinea to replace with
// the selling warehouse; a refused code is turned into "0", which they treat the same way.
bool frmFacturacion::validarAlmacenStock()
{
    const int almacen = codigo(m_txtAlmacenStock);
    if (almacen == 0)
        return true;
    const Validacion stock = m_almacenes.validarAlmacenStock(almacen);
    if (!stock.aceptada) {
        m_sesion.dialogos->message(stock.mensaje, stock.titulo, DialogIcon::Information);
        m_txtAlmacenStock->setText(QStringLiteral("0"));
        return false;
    }
    leerAlmacenStock();
    return true;
}

// The lots flag is only cleared here; prepararSelecciones reads it again for the new warehouse the
// next time a line is committed.
void frmFacturacion::leerAlmacenStock()
{
    m_ubicacion = m_almacenes.controlUbicacion(codigo(m_txtAlmacenStock));
    m_almacenConLotes.reset();
}

// The text is normalised and written back even when refused, so the user sees what was read; an
// accepted value may also bring its own type, which the list then shows. The limits are the
// header-discount permission and maximum given to m_importes.
bool frmFacturacion::validarDescuento(QLineEdit *campo, QComboBox *tipo)
{
    const ImportesCabecera::Resultado resultado = m_importes.descuento(campo->text(), tipoElegido(tipo));
    campo->setText(resultado.texto);
    if (!resultado.aceptado) {
        m_sesion.dialogos->message(resultado.mensaje, atencion, DialogIcon::Information);
        return false;
    }
    seleccionarTipo(tipo, resultado.tipo);
    return true;
}

// Expenses and carriage are never refused; only their text and type are normalised.
bool frmFacturacion::validarGastos(QLineEdit *campo, QComboBox *tipo)
{
    const ImportesCabecera::Resultado resultado = ImportesCabecera::gastos(campo->text(), tipoElegido(tipo));
    campo->setText(resultado.texto);
    seleccionarTipo(tipo, resultado.tipo);
    return true;
}

// Only a change since the field was entered counts. The increment is part of every price, so the
// half-typed entry line is cleared and, when there are lines, the header is mirrored and the
// document repriced with it.
bool frmFacturacion::validarIncremento()
{
    if (m_txtIncremento->text() == m_incrementoAlEntrar)
        return true;
    m_incremento = clsUtilidades::LeerNumero(m_txtIncremento->text());
    m_incrementoAlEntrar = m_txtIncremento->text();
    Inicializar_Linea_Entrada(true);
    if (m_ciclo.hayLineas()) {
        cabeceraCambiada();
        Refrescar_Precios();
    }
    return true;
}

// A negative transportista leaves the carrier list alone, as does a code not in it.
void frmFacturacion::aplicarPortes(const PortesCabecera::Estado &estado)
{
    m_cboPortes->setCurrentIndex(estado.portes);
    m_txtVPortes->setText(estado.valor);
    seleccionarTipo(m_cboTPortes, estado.tipo);
    m_txtVPortes->setEnabled(estado.valorHabilitado);
    m_cboTPortes->setEnabled(estado.valorHabilitado);
    if (estado.transportista >= 0) {
        const int indice = m_cboTransportista->findData(estado.transportista);
        if (indice >= 0)
            m_cboTransportista->setCurrentIndex(indice);
    }
}

// With no lines the window closes: m_cerrar lets closeEvent accept, and the close goes to the
// QMdiSubWindow when there is one, so its frame closes too.
void frmFacturacion::salir()
{
    if (!m_ciclo.hayLineas()) {
        m_cerrar = true;
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->close();
        else
            close();
        return;
    }
    // On hold: the document stays in the working tables, with the header shown, for another time.
    if (m_espejo->espera())
        prepararSiguiente();
}

// Nothing happens unless the cycle confirms and then cancels; with m_salirAlTerminar set, salir
// follows once the fresh document is on screen.
void frmFacturacion::cancelar()
{
    if (!m_ciclo.confirmarCancelar() || !m_ciclo.cancelar())
        return;
    prepararSiguiente();
    if (m_salirAlTerminar)
        salir();
}

// The focus starts at the date when it may be typed, else at the operation.
void frmFacturacion::prepararSiguiente()
{
    Nuevo_Documento();
    if (m_txtFecha->isEnabled())
        m_txtFecha->setFocus();
    else
        m_cboOp->setFocus();
}

// Reached from every accepted header field, list and mark; mirroring keeps m_ciclo's header equal
// to the screen.
void frmFacturacion::cabeceraCambiada()
{
    m_espejo->actualizar();
    // Header discounts, expenses and carriage change the document's taxes and total.
    mostrarTotales();
}

// F5 leads to the entry line only once the date passes its rules; otherwise it sends the user to
// the date.
void frmFacturacion::teclaF5()
{
    if (m_reglasFecha.validar(m_txtFecha->text()).validacion.aceptada)
        m_txtCodigo->setFocus();
    else
        m_txtFecha->setFocus();
}

// In this file only salir sets m_cerrar, so any other way of closing is ignored.
void frmFacturacion::closeEvent(QCloseEvent *event)
{
    if (m_cerrar)
        event->accept();
    else
        event->ignore();
}

bool frmFacturacion::focusNextPrevChild(bool next)
{
    // From a page's last field Tab goes on to the next page, and back from its first one.
    const int pagina = m_tabs->currentIndex();
    // m_ordenPestanas holds each page's Tab order as built in crearPestanas; value() gives an
    // empty list for an index it lacks.
    const QList<QWidget *> &orden = m_ordenPestanas.value(pagina);
    QWidget *foco = QApplication::focusWidget();
    // isHidden is used, not isVisible, because fields on a page that is not current are not
    // visible yet must still count; only widgets hidden on their own drop out.
    const auto usable = [](QWidget *w) { return w->isEnabled() && !w->isHidden(); };
    QList<QWidget *> activos;
    std::copy_if(orden.begin(), orden.end(), std::back_inserter(activos), usable);
    // Example: on page 0 with the focus on its last usable field, Tab goes to page 1's first
    // usable field. From page 4, page 5 is hidden, so Qt's own order applies, as it does before
    // page 0 and whenever the focus is outside the pages.
    const int destino = pagina + (next ? 1 : -1);
    const bool enBorde = !activos.isEmpty() && foco == (next ? activos.last() : activos.first());
    if (enBorde && destino >= 0 && destino < m_tabs->count() && m_tabs->isTabVisible(destino)) {
        QList<QWidget *> siguientes;
        for (QWidget *w : m_ordenPestanas.value(destino))
            if (usable(w))
                siguientes << w;
        // A neighbouring page with no usable field also falls back to Qt's own order.
        if (!siguientes.isEmpty()) {
            m_tabs->setCurrentIndex(destino);
            (next ? siguientes.first() : siguientes.last())->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

// Moves one visible page at a time in the direction of paso and puts the focus on that page's
// first usable field. From page 4 forward the hidden page 5 is skipped and the loop ends, so
// nothing changes; a page with no usable field is still shown.
void frmFacturacion::pasarPestana(int paso)
{
    for (int pagina = m_tabs->currentIndex() + paso; pagina >= 0 && pagina < m_tabs->count(); pagina += paso) {
        if (!m_tabs->isTabVisible(pagina))
            continue;
        m_tabs->setCurrentIndex(pagina);
        for (QWidget *campo : m_ordenPestanas.value(pagina))
            if (campo->isEnabled() && !campo->isHidden()) {
                campo->setFocus(Qt::TabFocusReason);
                break;
            }
        return;
    }
}

// The dialog title is "frmFacturacion:" plus the procedure, e.g. frmFacturacion:txtFecha_Validate.
void frmFacturacion::mostrarError(const QString &procedimiento, const QString &texto)
{
    m_sesion.dialogos->critical(texto, QStringLiteral("frmFacturacion:") + procedimiento);
}

// An empty or unreadable date gives an invalid QDate; callers that need a date fall back to today.
QDate frmFacturacion::fechaDocumento() const
{
    return clsUtilidades::LeerFecha(m_txtFecha->text());
}

// Spaces are trimmed and anything that is not a whole number reads as 0: " 12 " gives 12, "12a"
// and "" give 0. Callers treat 0 or less as no code.
int frmFacturacion::codigo(const QLineEdit *campo) const
{
    return campo->text().trimmed().toInt();
}

// A type missing from the list selects the first item.
void frmFacturacion::seleccionarTipo(QComboBox *lista, TipoImporte tipo)
{
    const int indice = lista->findData(int(tipo));
    lista->setCurrentIndex(indice >= 0 ? indice : 0);
}

// With no current item the data is invalid and reads as 0.
TipoImporte frmFacturacion::tipoElegido(const QComboBox *lista) const
{
    return TipoImporte(lista->currentData().toInt());
}

// 0, and the customer already checked, are accepted without work, so leaving the field twice
// checks once. A refused customer is cleared. A change from one checked customer to another, with
// lines on the stipulated tariff, offers to reprice: a first customer 120 asks nothing, a later
// change to 130 asks.
bool frmFacturacion::validarCliente()
{
    const int cliente = codigo(m_txtCliente);
    if (cliente == 0 || cliente == m_clienteValidado)
        return true;
    if (!m_cliente->Validar_Cliente(cliente, documentoCliente())) {
        m_txtCliente->clear();
        return false;
    }
    // Any customer but the first of this document counts as a change.
    const bool cambiado = m_clienteValidado != 0;
    m_clienteValidado = cliente;
    aplicarCliente(m_cliente->Cabecera());
    Calcular_Regimen_Impuesto();
    // The lines were priced for the customer before; the agreed prices may differ.
    if (cambiado && m_ciclo.hayLineas() && m_cboTarifa->currentData().toInt() == ConsultaPrecio::TarifaEstipulada
        && m_sesion.dialogos->question(QStringLiteral("El cliente ha cambiado. ¿Desea refrescar los precios asociados a este cliente?"),
                                       atencion, false)) {
        // The header is mirrored first, so the working header carries the new customer before the
        // lines are repriced.
        cabeceraCambiada();
        Refrescar_Precios();
    }
    // After a picker left without an address the clerk is back in the customer field.
    return !m_cliente->FocoEnCliente();
}

// An unreadable date falls back to today; the tariff is the one chosen in the list.
DocumentoCliente frmFacturacion::documentoCliente() const
{
    DocumentoCliente documento;
    documento.tipoDoc = m_tipo.tipoDoc;
    documento.fecha = fechaDocumento().isValid() ? fechaDocumento() : m_sesion.reloj->today();
    documento.tarifaLista = m_cboTarifa->currentData().toInt();
    // Goods that leave the warehouse may go to the customer's other addresses.
    documento.usaDireccionesEntrega = m_tipo.tipoDoc == TipoDoc::Factura || m_tipo.tipoDoc == TipoDoc::AlbaranFacturable
                                      || m_tipo.tipoDoc == TipoDoc::AlbaranLogistica;
    return documento;
}

// Fills the header from the customer: the delivery address, commissions and, when present,
// observations go as a proposal to CamposCabecera; tax type, discounts, payment form, agent,
// series, carriage and alert go straight into the fields. A discount or series the customer does
// not carry leaves its field as it was.
void frmFacturacion::aplicarCliente(const DatosClienteCabecera &datos)
{
    const auto dosDecimales = [](Currency valor) { return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), 2); };
    m_lblNombreCliente->setText(m_cliente->Datos().nombre);
    // The customer's delivery address, commissions and observations: the fields of the header they fill.
    const DatosEntrega &entrega = datos.entrega;
    CabeceraVenta propuesta;
    // The values follow the delivery address's member order; the empty tenth member is not in the
    // list of proposed members below.
    propuesta.entrega = {entrega.nombre, entrega.nombreComercial, entrega.direccion, entrega.cp, entrega.localidad,
                         entrega.provincia, entrega.telefono, entrega.fax, entrega.contacto, QString(), entrega.nif};
    propuesta.agenteComV = datos.comisionVenta;
    propuesta.agenteComC = datos.comisionCobro;
    QList<CamposCabecera::Miembro> propuestos = {
        &DireccionEntrega::nombre,    &DireccionEntrega::nombreComercial, &DireccionEntrega::direccion, &DireccionEntrega::cp,
        &DireccionEntrega::localidad, &DireccionEntrega::provincia,       &DireccionEntrega::telefono,  &DireccionEntrega::fax,
        &DireccionEntrega::contacto,  &DireccionEntrega::nif,             &CabeceraVenta::agenteComV,   &CabeceraVenta::agenteComC};
    // Observations are proposed only when the customer has some; otherwise observ is left out of
    // the list.
    if (datos.observaciones) {
        propuesta.observ = *datos.observaciones;
        propuestos << &CabeceraVenta::observ;
    }
    m_campos->mostrar(propuesta, propuestos);
    // Page 2 is the delivery page; its fields may be typed only when the customer allows it.
    for (QLineEdit *campo : m_tabs->widget(2)->findChildren<QLineEdit *>())
        campo->setEnabled(datos.entregaEditable);
    findChild<QLineEdit *>(QStringLiteral("txtEnt_Nif"))->setMaxLength(datos.longitudNif);

    // A fixed tax type of 0, or one not in the list, selects the first item.
    const int impuesto = m_cboImpuesto->findData(datos.tipoImpuestoFijo);
    m_cboImpuesto->setCurrentIndex(datos.tipoImpuestoFijo != 0 && impuesto >= 0 ? impuesto : 0);
    m_lblCosto->setText(datos.etiquetaCosto);
    if (datos.etiquetaTarifa)
        m_lblTarifa->setText(*datos.etiquetaTarifa);
    // The customer's own decimals replace the company's for prices, both in the entry line and in
    // the grid's model.
    if (datos.decimales) {
        m_decimales = *datos.decimales;
        m_modelo->setDecimalesPrecio(m_decimales);
    }
    // The customer's tax zone goes into the regime before validarCliente recomputes it.
    m_ciclo.documento().regimen.clienteZonaIva = datos.territorioIva;
    m_clienteLotes = datos.requiereLotes;
    m_clienteCaducidad = datos.requiereCaducidad;
    if (datos.dto1) {
        m_txtDto1->setText(dosDecimales(*datos.dto1));
        seleccionarTipo(m_cboTDto1, TipoImporte::Porcentaje);
    }
    if (datos.dto2) {
        m_txtDto2->setText(dosDecimales(*datos.dto2));
        seleccionarTipo(m_cboTDto2, TipoImporte::Porcentaje);
    }
    m_txtFormaPago->setText(QString::number(datos.formaPago));
    m_lblRiesgo->setText(dosDecimales(datos.riesgoMaximo));
    m_lblSaldo->setText(datos.saldo ? dosDecimales(*datos.saldo) : QString());
    m_txtAgente->setText(datos.agente > 0 ? QString::number(datos.agente) : QString());
    m_txtAgente->setEnabled(datos.agenteEditable);
    if (datos.serie) {
        m_txtSerie->setText(datos.serie->codigo > 0 ? QString::number(datos.serie->codigo) : QString());
        m_txtSerie->setEnabled(datos.serie->editable);
    }
    // The customer's carriage choice takes the same path as picking it in the list.
    aplicarPortes(PortesCabecera::alElegir(datos.portes, m_txtVPortes->text(), tipoElegido(m_cboTPortes)));
    m_lblAlerta->setText(datos.textoAlerta);
    Mostrar_Codigo_Estimado();
}

// Seven captions over seven fields, with an info row spanning them all below; the description
// takes the spare width.
QWidget *frmFacturacion::crearLineaEntrada()
{
    m_fraLineaEntrada = nombrado(new QWidget, "fraLineaEntrada");
    auto *grid = new QGridLayout(m_fraLineaEntrada);
    grid->setContentsMargins(0, 0, 0, 0);
    m_txtCodigo = campo("txtCodigo", 90);
    m_txtNombre = campo("txtNombre");
    m_txtBultos = campo("txtBultos", 60);
    m_txtUnidades = campo("txtUnidades", 90);
    m_txtPvp = campo("txtPvp", 90);
    m_txtDtoL = campo("txtDtoL", 60);
    m_txtImporte = campo("txtImporte", 110);
    // The amount is only ever computed; Enter in it commits the line.
    m_txtImporte->setReadOnly(true);
    for (QLineEdit *numero : {m_txtBultos, m_txtUnidades, m_txtPvp, m_txtDtoL, m_txtImporte})
        numero->setAlignment(Qt::AlignRight);
    const std::pair<const char *, QLineEdit *> campos[] = {{"Código", m_txtCodigo},  {"Descripción", m_txtNombre},
                                                           {"Cajas", m_txtBultos},   {"Cantidad", m_txtUnidades},
                                                           {"Pvp", m_txtPvp},        {"% D.", m_txtDtoL},
                                                           {"Importe", m_txtImporte}};
    int col = 0;
    for (const auto &[titulo, edit] : campos) {
        auto *lbl = new QLabel(QString::fromUtf8(titulo));
        lbl->setBuddy(edit);
        grid->addWidget(lbl, 0, col);
        grid->addWidget(edit, 1, col++);
    }
    grid->setColumnStretch(1, 1);

    m_lblUxC = etiqueta("lblUxC", QStringLiteral("UxC:"));
    m_lblStock = etiqueta("lblStock");
    m_lblInfoImpuesto = etiqueta("lblInfoImpuesto");
    m_lblBajoPedido = etiqueta("lblBajoPedido", QStringLiteral("BAJO PEDIDO"));
    m_lblBajoPedido->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold"));
    m_lblConvenio = etiqueta("lblConvenio");
    m_lblMargen = etiqueta("lblMargen");
    m_lblMargen->setStyleSheet(QStringLiteral("color: #000080"));
    // The cost and the margins are for users allowed to see them.
    m_lblMargen->setVisible(m_sesion.seguridad->Habilitar_Funcion(*m_sesion.usuario, 6));
    auto *info = new QHBoxLayout;
    for (QLabel *lbl : {m_lblUxC, m_lblStock, m_lblInfoImpuesto, m_lblBajoPedido, m_lblConvenio, m_lblMargen})
        info->addWidget(lbl);
    info->addStretch();
    // After the loop col is 7, the number of fields, so the info row spans every column.
    grid->addLayout(info, 2, 0, 1, col);
    return m_fraLineaEntrada;
}

void frmFacturacion::conectarLineaEntrada()
{
    // Every entry field reports to eventFilter, so Enter in any of them goes through
    // teclaLineaEntrada.
    for (QLineEdit *edit : m_fraLineaEntrada->findChildren<QLineEdit *>())
        edit->installEventFilter(this);
    // A discount left with the mouse still updates the margin, shown on the price less the
    // discount amount rounded to two decimals; with no article loaded nothing changes.
    connect(m_txtDtoL, &QLineEdit::editingFinished, this, [this] {
        if (m_entrada.codArticulo != 0)
            mostrarMargen(m_entrada.precio - clsUtilidades::Redondear(m_entrada.precio.percent(clsUtilidades::LeerNumero(m_txtDtoL->text())), 2));
    });

    // F3 on the code opens the article picker; the article taken is entered as if typed.
    auto *articulo = new QShortcut(QKeySequence(Qt::Key_F3), m_txtCodigo);
    articulo->setContext(Qt::WidgetShortcut);
    // The picked article goes through entrarArticulo as if typed and entered.
    connect(articulo, &QShortcut::activated, this, [this] {
        const Buscador buscador(m_sesion.Conexion, *m_sesion.cEmpresa);
        const auto codigo = frmBuscar::buscar(Busquedas::articulo(), buscador, *m_sesion.dialogos, QString(), this);
        if (!codigo)
            return;
        m_txtCodigo->setText(*codigo);
        m_txtCodigo->setFocus();
        entrarArticulo();
    });
    // F3 on the price opens the tariffs dialog of the article being entered.
    auto *tarifas = new QShortcut(QKeySequence(Qt::Key_F3), m_txtPvp);
    tarifas->setContext(Qt::WidgetShortcut);
    connect(tarifas, &QShortcut::activated, this, &frmFacturacion::abrirTarifas);

    connect(findChild<QPushButton *>(QStringLiteral("cmdModificar")), &QPushButton::clicked, this, &frmFacturacion::modificarLinea);
    // ComandosRejilla runs the grid's commands over the model, the cycle and the line helpers; the
    // price is locked there when prices may not be changed, and the discount when line discounts
    // are locked.
    m_rejilla = new ComandosRejilla(*this, *m_vsLineas, *m_modelo, m_ciclo, *m_comandos, m_camposLinea, m_entradaLinea,
                                    {.modificarEnGrid = m_parametros.modificarEnGrid,
                                     .precioBloqueado = !m_parametros.cambiarPvp,
                                     .bloqueoDescuento = m_parametrosLinea.bloquearDtoLinea});
    // Changes made from the grid redraw through lineasCambiadas, a request to modify comes back to
    // modificarLinea, and a commit from the grid gets its selections prepared as for the entry
    // line.
    connect(m_rejilla, &ComandosRejilla::lineasCambiadas, this, &frmFacturacion::lineasCambiadas);
    connect(m_rejilla, &ComandosRejilla::aLaEntrada, this, [this] { m_txtCodigo->setFocus(); });
    connect(m_rejilla, &ComandosRejilla::modificar, this, &frmFacturacion::modificarLinea);
    connect(m_rejilla, &ComandosRejilla::antesDeConfirmar, this, &frmFacturacion::prepararSelecciones);
    // mostrarFila ignores row changes while an article is being typed in the entry line.
    connect(m_vsLineas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &actual) { mostrarFila(actual.row()); });
}

// Only Return and Enter are taken; other keys reach the field. Enter is consumed whichever field
// it came from, and a DatabaseError or CurrencyError is shown under the field's name plus
// _KeyPress, e.g. txtPvp_KeyPress, leaving the line as far as it got.
bool frmFacturacion::teclaLineaEntrada(QObject *campo, int tecla)
{
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
        return false;
    try {
        if (campo == m_txtCodigo)
            entrarArticulo();
        else if (campo == m_txtNombre)
            siguienteCampo(m_txtNombre);
        else if (campo == m_txtBultos)
            entrarCajas();
        else if (campo == m_txtUnidades)
            entrarUnidades();
        else if (campo == m_txtPvp)
            entrarPrecio();
        else if (campo == m_txtDtoL)
            entrarDescuento();
        else if (campo == m_txtImporte)
            confirmarLinea();
    } catch (const DatabaseError &error) {
        mostrarError(QStringLiteral("%1_KeyPress").arg(campo->objectName()), error.message());
    } catch (const CurrencyError &error) {
        mostrarError(QStringLiteral("%1_KeyPress").arg(campo->objectName()), error.message());
    }
    return true;
}

void frmFacturacion::Inicializar_Linea_Entrada(bool todo)
{
    for (QLineEdit *edit : {m_txtBultos, m_txtUnidades, m_txtPvp, m_txtDtoL, m_txtImporte})
        edit->clear();
    if (todo) {
        m_txtCodigo->clear();
        m_txtNombre->clear();
        m_entrada = LineaVenta();
        m_disponible = Currency();
    }
    m_lblBajoPedido->hide();
    m_lblInfoImpuesto->setText(RegimenImpuesto::NombreImpuesto(impuestoAlmacen()) + QLatin1Char(':'));
    m_lblUxC->setText(QStringLiteral("UxC:"));
    for (QLabel *lbl : {m_lblStock, m_lblConvenio, m_lblMargen})
        lbl->clear();
    m_txtNombre->setEnabled(false);
    m_txtBultos->setEnabled(!m_parametros.bloquearBultos);
    m_txtPvp->setEnabled(m_parametros.cambiarPvp);
    m_txtDtoL->setEnabled(true);
    panelTarifas(false);
}

// Prices are asked for the customer, date and tariff on screen, with the entry's qualities; an
// unreadable date becomes today.
ConsultaPrecio frmFacturacion::consultaPrecio(int articulo, int almacen) const
{
    ConsultaPrecio consulta;
    consulta.articulo = articulo;
    consulta.cliente = codigo(m_txtCliente);
    consulta.fecha = fechaDocumento().isValid() ? fechaDocumento() : m_sesion.reloj->today();
    consulta.tarifa = m_cboTarifa->currentData().toInt();
    consulta.almacen = almacen;
    consulta.cualidadX = m_entrada.cualidadX;
    consulta.cualidadY = m_entrada.cualidadY;
    return consulta;
}

// The closure keeps this, so it may only be called while the window exists; each call also hands
// back the last error of m_precios.
PreciosVenta::Consulta frmFacturacion::consultar() const
{
    return [this](const ConsultaPrecio &consulta, QString &error) {
        std::optional<PrecioVenta> precio = m_precios->Consultar(consulta);
        error = m_precios->ultimoError();
        return precio;
    };
}

// A decorator code of 0 means no maximum; otherwise the rules are read again on each call.
std::optional<Currency> frmFacturacion::maximoDecorador() const
{
    if (findChild<QLineEdit *>(QStringLiteral("txtDecorador"))->text().toInt() == 0)
        return std::nullopt;
    return EntradaLinea::Reglas::leer(*m_sesion.cEmpresa, m_tipo.tipoDoc).maximoDecorador;
}

// Sends the typed code and the header's state to EntradaArticulo, which loads m_entrada; only a
// loaded article goes on to fill the labels, price and discount and move the focus. An empty code
// does nothing.
void frmFacturacion::entrarArticulo()
{
    const QString texto = m_txtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    // Operation, warehouses, customer, tariff, increment and price decimals are read from the
    // fields as they stand now.
    EntradaArticulo::Documento documento{.tipoDoc = m_tipo.tipoDoc, .operacion = m_cboOp->currentData().toInt(),
                                         .almacen = codigo(m_txtAlmacen), .almacenStock = codigo(m_txtAlmacenStock),
                                         .cliente = codigo(m_txtCliente),
                                         .fecha = fechaDocumento().isValid() ? fechaDocumento() : m_sesion.reloj->today(),
                                         .tarifa = m_cboTarifa->currentData().toInt(), .incrementoDocumento = m_incremento,
                                         .decimales = m_decimales, .maximoDecorador = maximoDecorador()};
    switch (m_entradaArticulo->Entrar(texto, documento, m_entrada)) {
    case EntradaArticulo::Resultado::Cargado:
        break;
    case EntradaArticulo::Resultado::Cancelado:
        // A matrix left without a choice starts the line again; a warning answered No keeps the code.
        if (m_entrada.codArticulo == 0)
            Inicializar_Linea_Entrada(true);
        m_txtCodigo->setFocus();
        return;
    case EntradaArticulo::Resultado::Bloqueado:
        m_txtCodigo->clear();
        m_txtNombre->clear();
        return;
    // The code stays on screen and the article's maintenance form opens, with the code read as a
    // number or 0 when it is not one.
    case EntradaArticulo::Resultado::Crear:
        Inicializar_Linea_Entrada(false);
        abrirArticulo(EntradaArticulo::CodigoArticulo(texto).value_or(0));
        return;
    // An unknown code clears the whole line.
    case EntradaArticulo::Resultado::NoExiste:
        Inicializar_Linea_Entrada(true);
        return;
    // An empty code or an error leaves the screen as it is.
    case EntradaArticulo::Resultado::Vacio:
    case EntradaArticulo::Resultado::Error:
        return;
    }
    const PrecioVenta &precio = m_entradaArticulo->precio();
    const Articulo &ficha = m_entradaArticulo->articulo();
    // The stock read with the price is what entrarUnidades later checks the quantity against.
    m_disponible = precio.stock;
    const PreciosVenta::DescuentoInicial &descuento = m_entradaArticulo->descuento();
    // A zero discount leaves the field empty rather than showing 0.
    m_txtDtoL->setText(descuento.porcentaje.isZero() ? QString() : importe(descuento.porcentaje));
    m_txtDtoL->setEnabled(!descuento.bloqueado);
    m_txtPvp->setText(importe(m_entrada.precio, m_decimales));
    // A price at cost shows COSTO in place of the tariff's name.
    m_lblTarifa->setText(precio.precioACosto ? QStringLiteral("Tarifa: COSTO") : QStringLiteral("Tarifa: ") + precio.nombreTarifa);
    m_lblBajoPedido->setVisible(ficha.bajoPedido);
    m_lblUxC->setText(QStringLiteral("UxC: ") + importe(ficha.uxCaja, 0));
    m_lblStock->setText(QStringLiteral("Stock: %1   Pend.: %2").arg(importe(precio.stock, 3), importe(precio.pendienteServir, 3)));
    m_lblInfoImpuesto->setText(RegimenImpuesto::NombreImpuesto(impuestoAlmacen()) + QStringLiteral(": ")
                               + RegimenImpuesto::TextoPorcentaje(porcentajeImpuesto(m_entrada.tipoImpuestoAplicado)));
    m_lblConvenio->setText(precio.convenio.isEmpty() ? QString() : QStringLiteral("CA: ") + precio.convenio);
    mostrarMargen(m_entrada.precio);

    // An article without a description opens the description for typing; otherwise it is shown
    // locked and the focus goes on.
    if (ficha.descripcion.isEmpty()) {
        m_txtNombre->clear();
        m_txtNombre->setEnabled(true);
        m_txtNombre->setFocus();
        return;
    }
    m_txtNombre->setText(ficha.descripcion);
    m_txtNombre->setEnabled(false);
    siguienteCampo(m_txtNombre);
}

// From the description, the focus goes to packages only when they are asked, the field is open and
// the article has units per box or boxes of its own; otherwise to units. From units, price or
// discount it goes to the next open field, and past the last one the line is committed.
void frmFacturacion::siguienteCampo(QWidget *campo)
{
    if (campo == m_txtNombre) {
        const bool cajas = !m_parametrosLinea.noPedirCajas && m_txtBultos->isEnabled()
                           && (m_entrada.uxCaja > Currency() || m_articulos->Datos().cajasIndependientes);
        (cajas ? m_txtBultos : m_txtUnidades)->setFocus();
        m_txtUnidades->selectAll();
        return;
    }
    // After the quantity come the price and the discount when they may be typed; the amount
    // is only computed, so after the last field the line is committed.
    const QList<QLineEdit *> orden = {m_txtUnidades, m_txtPvp, m_txtDtoL};
    // indexOf gives −1 for a field not in the list, so i starts at 0 and the loop is skipped; from
    // the discount i is 3, also skipped, and both commit. With the price locked, Enter in units
    // goes straight to the discount.
    for (qsizetype i = orden.indexOf(static_cast<QLineEdit *>(campo)) + 1; i > 0 && i < orden.size(); ++i) {
        if (orden[i]->isEnabled()) {
            orden[i]->setFocus();
            orden[i]->selectAll();
            return;
        }
    }
    confirmarLinea();
}

// A value is returned as read. Otherwise the reason, if any, is shown, and the field is cleared
// and focused, so the caller only has to stop.
std::optional<Currency> frmFacturacion::leerCampo(QLineEdit *campo, CamposLinea::Campo tipo)
{
    const CamposLinea::Lectura lectura = m_camposLinea.Leer(tipo, campo->text());
    if (lectura.valor)
        return lectura.valor;
    if (!lectura.aviso.isEmpty())
        m_sesion.dialogos->message(lectura.aviso, atencion, DialogIcon::Warning);
    campo->clear();
    campo->setFocus();
    return std::nullopt;
}

void frmFacturacion::entrarCajas()
{
    const std::optional<Currency> leidas = leerCampo(m_txtBultos, CamposLinea::Campo::Cajas);
    if (!leidas)
        return;
    // Whole boxes are the raw amount divided by Currency::Scale, so a fraction is dropped: 2,5
    // gives 2. With 12 units a box and 3 boxes the label reads "UxC: 12x3 = 36".
    const int cajas = int(leidas->raw() / Currency::Scale);
    m_entrada.bultos = cajas;
    if (m_entrada.uxCaja > Currency())
        m_lblUxC->setText(QStringLiteral("UxC: %1x%2 = %3").arg(importe(m_entrada.uxCaja, 0)).arg(cajas).arg(importe(m_entrada.uxCaja * cajas, 0)));
    m_txtUnidades->setFocus();
}

// Without an article the focus goes back to the code. CantidadLinea works the quantity out from
// boxes and typed units; an unusable result clears the field and a zero keeps the focus where it
// is. With rounding to boxes on, the quantity may be rounded to whole boxes before the stock
// check, which may refuse it.
void frmFacturacion::entrarUnidades()
{
    if (m_entrada.codArticulo == 0)
        return m_txtCodigo->setFocus();
    const std::optional<Currency> tecleadas = leerCampo(m_txtUnidades, CamposLinea::Campo::Unidades);
    if (!tecleadas)
        return;
    const bool independientes = m_articulos->Datos().cajasIndependientes;
    const std::optional<Currency> unidades = CantidadLinea::Unidades(m_entrada.uxCaja, m_entrada.bultos, *tecleadas, independientes);
    if (!unidades) {
        m_txtUnidades->clear();
        return;
    }
    if (unidades->isZero())
        return;
    CantidadLinea::Cajas cantidad{*unidades, m_entrada.bultos};
    if (m_parametrosLinea.redondearUndCajas && !independientes)
        cantidad = CantidadLinea::RedondearACajas(*unidades, m_entrada.uxCaja, m_entrada.bultos);
    const ComprobacionStock::Linea linea{cantidad.unidades, Currency(), m_articulos->Datos().esKit, true};
    // Whether this kind and operation track stock, with the parameter for invoicing without stock,
    // decides how ComprobacionStock::Comprobar treats the quantity.
    const bool controla = ComprobacionStock::DocumentoControlaStock(m_tipo.tipoDoc, m_cboOp->currentData().toInt());
    if (ComprobacionStock::Comprobar(linea, m_disponible, controla, m_parametrosLinea.facturarSStock, *m_sesion.dialogos)
        == ComprobacionStock::Resultado::Rechazado) {
        m_txtUnidades->clear();
        m_txtUnidades->setFocus();
        return;
    }
    // The accepted quantity and boxes go into m_entrada and back to the fields in their normal
    // form.
    m_entrada.unidades = cantidad.unidades;
    m_entrada.bultos = cantidad.cajas;
    m_txtBultos->setText(cantidad.cajas != 0 ? QString::number(cantidad.cajas) : QString());
    m_txtUnidades->setText(importe(cantidad.unidades, 3));
    QString error;
    // The quantity may bring its own discount; a failed query is shown and the line stops there.
    const std::optional<PreciosVenta::DescuentoInicial> descuento = CantidadLinea::DescuentoPorCantidad(
        consultar(), consultaPrecio(m_entrada.codArticulo, codigo(m_txtAlmacen)), cantidad.unidades,
        m_parametrosLinea.bloquearDtoLinea, maximoDecorador(), error);
    if (!descuento)
        return mostrarError(QStringLiteral("txtUnidades_KeyPress"), error);
    m_txtDtoL->setText(descuento->porcentaje.isZero() ? QString() : importe(descuento->porcentaje));
    m_txtDtoL->setEnabled(!descuento->bloqueado);
    mostrarImporte();
    siguienteCampo(m_txtUnidades);
}

void frmFacturacion::entrarPrecio()
{
    const std::optional<Currency> precio = leerCampo(m_txtPvp, CamposLinea::Campo::Precio);
    if (!precio)
        return;
    // The price is rounded to the price decimals, the customer's when it has them, and shown
    // rounded.
    m_entrada.precio = clsUtilidades::Redondear(*precio, m_decimales);
    m_txtPvp->setText(importe(m_entrada.precio, m_decimales));
    mostrarMargen(m_entrada.precio);
    mostrarImporte();
    siguienteCampo(m_txtPvp);
}

void frmFacturacion::entrarDescuento()
{
    // Only checked here: the discount is read from the field itself when the amount is worked out
    // and when the line is committed.
    if (!leerCampo(m_txtDtoL, CamposLinea::Campo::Descuento))
        return;
    mostrarImporte();
    siguienteCampo(m_txtDtoL);
}

void frmFacturacion::mostrarImporte()
{
    // Price and discount come from the fields, not from m_entrada, so a value typed but not yet
    // entered is counted.
    m_txtImporte->setText(importe(PreciosVenta::Calcular_Importe(m_entrada.unidades, clsUtilidades::LeerNumero(m_txtPvp->text()),
                                                                  clsUtilidades::LeerNumero(m_txtDtoL->text()))));
}

void frmFacturacion::mostrarMargen(Currency precioNeto)
{
    // The margin compares the net price with the entry's cost, following
    // m_parametrosLinea.costePUC and the company's decimals.
    m_lblMargen->setText(PreciosVenta::Texto_Margen(m_entrada.costo, precioNeto, m_parametrosLinea.costePUC, m_sesion.cEmpresa->Decimales()));
}

bool frmFacturacion::preguntarTarifas()
{
    ConfirmacionTarifas::Tarifas tarifas;
    tarifas.lista = m_cboTarifa->currentData().toInt();
    tarifas.cliente1 = m_entradaArticulo->precio().tarifaCliente1;
    tarifas.cliente2 = m_entradaArticulo->precio().tarifaCliente2;
    tarifas.empresa = m_sesion.cEmpresa->Tarifa();
    // Every tariff in the list goes in by code and name, so the question can name the list's
    // tariff, both customer tariffs and the company's.
    for (int i = 0; i < m_cboTarifa->count(); ++i)
        tarifas.nombres.insert(m_cboTarifa->itemData(i).toInt(), m_cboTarifa->itemText(i));
    return m_sesion.dialogos->question(ConfirmacionTarifas::Pregunta(tarifas, false), atencion, false);
}

// Commits the entry line. It needs an article, a warehouse and a series; each field is then read
// again, stopping at the first refused one, whose focus leads the user back. The first line of a
// document may ask about the tariffs and writes the header. After the commit the row kept or added
// is selected and the entry line cleared for the next code.
void frmFacturacion::confirmarLinea()
{
    if (m_entrada.codArticulo == 0)
        return m_txtCodigo->setFocus();
    // The header's fields refuse a code they do not accept, so a code there is a valid one.
    if (codigo(m_txtAlmacen) <= 0) {
        m_sesion.dialogos->message(QStringLiteral("Debe especificar el Almacén"), atencion, DialogIcon::Warning);
        m_txtAlmacen->setEnabled(true);
        return m_txtAlmacen->setFocus();
    }
    if (codigo(m_txtSerie) <= 0) {
        m_sesion.dialogos->message(QStringLiteral("Debe especificar la Serie"), atencion, DialogIcon::Warning);
        m_txtSerie->setEnabled(true);
        return m_txtSerie->setFocus();
    }
    // An unset stock warehouse takes the selling one, as almacenAceptado does.
    if (codigo(m_txtAlmacenStock) <= 0)
        m_txtAlmacenStock->setText(m_txtAlmacen->text());

    // A field left with the mouse was not checked by its Enter: what the clerk could type is read
    // by its rules again; a locked field holds what the line was given.
    const auto leer = [this](QLineEdit *campo, CamposLinea::Campo tipo) -> std::optional<Currency> {
        return campo->isEnabled() ? leerCampo(campo, tipo) : clsUtilidades::LeerNumero(campo->text());
    };
    // Each read runs only if the one before succeeded, so the first refused field is the one that
    // gets the focus.
    const std::optional<Currency> cajas = leer(m_txtBultos, CamposLinea::Campo::Cajas);
    const std::optional<Currency> unidades = cajas ? leer(m_txtUnidades, CamposLinea::Campo::Unidades) : std::nullopt;
    const std::optional<Currency> precio = unidades ? leer(m_txtPvp, CamposLinea::Campo::Precio) : std::nullopt;
    const std::optional<Currency> descuento = precio ? leer(m_txtDtoL, CamposLinea::Campo::Descuento) : std::nullopt;
    if (!descuento)
        return;
    // The line starts from m_entrada, loaded with the article, and takes only the four typed
    // values from the fields; a description typed by hand fills an empty one.
    LineaVenta linea = m_entrada;
    linea.bultos = int(cajas->raw() / Currency::Scale);
    linea.precio = *precio;
    linea.pDescuento = *descuento;
    if (linea.descripcion.isEmpty())
        linea.descripcion = m_txtNombre->text();
    const bool primera = !m_ciclo.hayLineas();
    // Answering No to the tariff question on the first line commits nothing.
    if (primera && m_parametros.verificarTarifa && !preguntarTarifas())
        return;
    // The first line writes the working header: it takes the header as the screen shows it.
    if (primera)
        m_espejo->actualizar();
    // The selections depend on the stock warehouse, the customer and the serial-number choice, so
    // they are set again before every commit.
    prepararSelecciones();
    // m_lineaCambiada 0 adds a line; otherwise it is the number, from 1, of the line being
    // replaced. A refusal with zero units sends the focus back to the units.
    if (!m_entradaLinea.Confirmar(linea, m_lineaCambiada)) {
        if (linea.unidades.isZero())
            m_txtUnidades->setFocus();
        return;
    }
    const int fila = m_lineaCambiada != 0 ? std::min(m_lineaCambiada, int(m_ciclo.documento().lineas.size()) - 1)
                                          : int(m_ciclo.documento().lineas.size()) - 1;
    m_lineaCambiada = 0;
    lineasCambiadas();
    m_vsLineas->setCurrentIndex(m_modelo->index(fila, ColumnasFacturacion::Codigo));
    // Once a line is in, the points mark can no longer be changed.
    findChild<QWidget *>(QStringLiteral("chkPuntos"))->setEnabled(false);
    Inicializar_Linea_Entrada(true);
    m_txtCodigo->setFocus();
}

void frmFacturacion::modificarLinea()
{
    const int numLinea = m_rejilla->lineaActual();
    if (numLinea == 0)
        return;
    // A comment is changed in its editor and saved there; an article line comes back into the
    // entry line and goes through article entry again, which reloads the article's current data
    // and price; its commit then replaces the line.
    const std::optional<LineaVenta> linea = m_comandos->Modificar(numLinea);
    if (!linea)
        return lineasCambiadas();
    Inicializar_Linea_Entrada(true);
    // m_entrada takes the stored line before entrarArticulo, so the line's qualities reach the
    // price query.
    m_entrada = *linea;
    m_txtCodigo->setText(QString::number(linea->codArticulo));
    m_txtCodigo->setFocus();
    entrarArticulo();
    // If the same article did not load again, m_lineaCambiada stays 0, so a commit from here would
    // add a line rather than replace one.
    if (m_entrada.codArticulo != linea->codArticulo)
        return;
    m_lineaCambiada = numLinea;
    // When the line counts boxes, the units shown are those beyond the full boxes: 2 boxes of 12
    // and 30 units show 6.
    const bool conCajas = linea->bultos != 0 && linea->uxCaja > Currency() && !m_entradaArticulo->articulo().cajasIndependientes;
    m_txtBultos->setText(linea->bultos != 0 ? QString::number(linea->bultos) : QString());
    m_txtUnidades->setText(importe(conCajas ? linea->unidades - linea->uxCaja * linea->bultos : linea->unidades, 3));
    // A locked discount keeps what article entry gave it.
    if (m_txtDtoL->isEnabled())
        m_txtDtoL->setText(linea->pDescuento.isZero() ? QString() : importe(linea->pDescuento));
    // Only when article entry left no description does the line's own come back.
    if (m_txtNombre->text().isEmpty())
        m_txtNombre->setText(linea->descripcion);
    mostrarImporte();
}

void frmFacturacion::abrirArticulo(int articulo)
{
    // The form opens as a window of its own and is deleted when closed; as a child of this window
    // it also goes when this one is destroyed.
    auto *ficha = new frmMantenimiento(m_sesion.Conexion, Descripciones::articulos(), *m_sesion.cEmpresa, *m_sesion.dialogos, this);
    ficha->setWindowFlags(Qt::Window);
    ficha->setAttribute(Qt::WA_DeleteOnClose);
    ficha->Cargar(QString::number(articulo));
    ficha->show();
}

// The lots flag is read for the stock warehouse once and kept until leerAlmacenStock clears it. A
// failed read is shown, stays unset so the next commit asks again, and counts as no lots
// meanwhile.
void frmFacturacion::prepararSelecciones()
{
    const int almacen = codigo(m_txtAlmacenStock);
    if (!m_almacenConLotes) {
        m_almacenConLotes = m_existencias->AlmacenConLotes(almacen);
        if (!m_almacenConLotes)
            mostrarError(QStringLiteral("txtImporte_KeyPress"), m_existencias->ultimoError());
    }
    m_entradaLinea.usarSelecciones({.selectores = m_selectores.get(),
                                    .existencias = m_existencias.get(),
                                    .autorizacion = m_autorizacion.get(),
                                    .almacenConLotes = m_almacenConLotes.value_or(false),
                                    .almacenConUbicaciones = m_ubicacion.activo,
                                    .clienteLotes = m_clienteLotes,
                                    .clienteCaducidad = m_clienteCaducidad,
                                    .comentarioSeries = m_cboNSerie->currentIndex() == 1});
}

// A modal dialog of the article's tariffs; nothing changes unless it loads, is accepted and gives
// a result. The chosen price replaces the entry's, rounded to the price decimals, and the
// agreement note is cleared since the price no longer comes from it.
void frmFacturacion::abrirTarifas()
{
    if (m_entrada.codArticulo == 0)
        return;
    panelTarifas(false);
    frmFacturacion_Precios tarifas(m_sesion.Conexion, *m_sesion.cEmpresa, *m_sesion.dialogos, m_sesion.usuario->Codigo(), this);
    tarifas.setMostrarCosto(m_lblMargen->isVisible());
    if (!tarifas.Cargar(m_entrada.codArticulo) || tarifas.exec() != QDialog::Accepted || !tarifas.Result())
        return;
    m_entrada.precio = clsUtilidades::Redondear(tarifas.Pvp(), m_decimales);
    m_lblConvenio->clear();
    m_txtPvp->setText(importe(m_entrada.precio, m_decimales));
    m_camposLinea.usarTarifas();
    mostrarMargen(m_entrada.precio);
    mostrarImporte();
    m_txtPvp->setFocus();
}

void frmFacturacion::panelTarifas(bool mostrar)
{
    // The panel is made once and reused; hiding it keeps it for the next time.
    if (!mostrar || m_entrada.codArticulo == 0) {
        if (m_panelTarifas)
            m_panelTarifas->hide();
        return;
    }
    if (!m_panelTarifas) {
        // A panel of the window laid over the grid, above the entry line: it never takes the focus.
        m_panelTarifas = new frmFacturacion_Precios(m_sesion.Conexion, *m_sesion.cEmpresa, *m_sesion.dialogos,
                                                    m_sesion.usuario->Codigo(), this);
        m_panelTarifas->setWindowFlags(Qt::Widget);
        m_panelTarifas->setModoInfo(true);
        m_panelTarifas->setAutoFillBackground(true);
    }
    // The cost shows in it only when the margin label is shown to this user.
    m_panelTarifas->setMostrarCosto(m_lblMargen->isVisible());
    // If the tariffs do not load, the panel is left as it was.
    if (!m_panelTarifas->Cargar(m_entrada.codArticulo))
        return;
    // Over the grid, its right edge at the price field's, just above the entry line's captions.
    const QPoint precio = m_fraLineaEntrada->mapTo(this, m_txtPvp->geometry().topRight());
    const int linea = m_fraLineaEntrada->mapTo(this, QPoint(0, 0)).y();
    m_panelTarifas->resize(m_panelTarifas->tamanoPanel());
    m_panelTarifas->move(std::max(0, precio.x() - m_panelTarifas->width()), std::max(0, linea - m_panelTarifas->height()));
    m_panelTarifas->show();
    m_panelTarifas->raise();
}

// Shows a grid row's tax and units per box in the entry line's labels, only when no article is
// being typed and the row is an article line.
void frmFacturacion::mostrarFila(int fila)
{
    if (fila < 0 || fila >= m_ciclo.documento().lineas.size() || m_entrada.codArticulo != 0)
        return;
    const LineaVenta &linea = m_ciclo.documento().lineas.at(fila);
    if (linea.esComentario())
        return;
    m_lblInfoImpuesto->setText(RegimenImpuesto::NombreImpuesto(impuestoAlmacen()) + QStringLiteral(": ")
                               + RegimenImpuesto::TextoPorcentaje(porcentajeImpuesto(linea.tipoImpuestoAplicado)));
    m_lblUxC->setText(QStringLiteral("UxC: ") + importe(linea.uxCaja, 0));
}

// Reprices the lines with the header's increment and price decimals, from a query with article 0
// and the stock warehouse; only lines that changed are saved again.
void frmFacturacion::Refrescar_Precios()
{
    DocumentoVenta &documento = m_ciclo.documento();
    const DocumentoVenta antes = documento;
    const std::optional<QString> error = PreciosVenta::Refrescar_Precios(
        documento, consultar(), consultaPrecio(0, codigo(m_txtAlmacenStock)), m_incremento, m_decimales);
    // A repricing error is shown and nothing is saved.
    if (error)
        return m_sesion.dialogos->message(*error, atencion, DialogIcon::Warning), void();
    // Every line is saved again; a failed save puts the document back as it was.
    for (int numLinea = 1; numLinea <= documento.lineas.size(); ++numLinea) {
        // Lines equal to their copy are skipped.
        if (documento.lineas.at(numLinea - 1) == antes.lineas.at(numLinea - 1))
            continue;
        if (!m_ciclo.tablas().Guardar_Temporal(documento, numLinea, false)) {
            documento = antes;
            for (int n = 1; n < numLinea; ++n)
                m_ciclo.tablas().Guardar_Temporal(documento, n, false);
            break;
        }
    }
    // The grid and totals are redrawn either way.
    lineasCambiadas();
}

// Redraws what follows the lines: the header fields they lock, the grid, volume and weight, the
// totals and the buttons.
void frmFacturacion::lineasCambiadas()
{
    const DocumentoVenta &documento = m_ciclo.documento();
    // Lines fix the warehouses and the operation; the last line gone frees them again.
    const bool libre = documento.lineas.isEmpty();
    m_txtAlmacen->setEnabled(libre && m_parametros.oficinaCentral);
    m_txtAlmacenStock->setEnabled(libre && m_parametros.usarAlmStock);
    m_cboOp->setEnabled(libre);
    m_modelo->setLineas(documento.lineas);
    const TotalesDocumento::Transporte transporte = TotalesDocumento::Recalcular_Transporte(documento.lineas);
    // Volume with four decimals and weight with three, summed from the lines.
    findChild<QLineEdit *>(QStringLiteral("txtTranspVolumen"))->setText(importe(transporte.volumen, 4));
    findChild<QLineEdit *>(QStringLiteral("txtTranspPeso"))->setText(importe(transporte.peso, 3));
    mostrarTotales();
    actualizarBotones();
}

// The footer's amounts come from the document's totals; taxes and the document total are worked
// out again from lines, header and regime on each call. A CurrencyError empties those two amounts
// and is shown.
void frmFacturacion::mostrarTotales()
{
    const DocumentoVenta &documento = m_ciclo.documento();
    m_lblTotal->setText(importe(documento.totales.importe));
    m_lblTotalBase->setText(importe(documento.totales.importeBase));
    m_lblCantidad->setText(importe(documento.totales.unidades, 3));
    try {
        const ImpuestosDocumento::Resultado impuestos = ImpuestosDocumento::Calcular(
            documento.lineas, documento.cabecera, documento.regimen.aplicado, m_regimenDocumento.Porcentaje(documento.regimen));
        m_lblImpuestos->setText(importe(impuestos.impuestos));
        m_lblTotalDocumento->setText(importe(impuestos.total));
    } catch (const CurrencyError &error) {
        m_lblImpuestos->clear();
        m_lblTotalDocumento->clear();
        mostrarError(QStringLiteral("Calcular_Impuestos"), error.message());
    }
}

void frmFacturacion::Calcular_Regimen_Impuesto()
{
    // The regime follows the series and the warehouse on screen, whether or not a line has been saved.
    DocumentoVenta &documento = m_ciclo.documento();
    documento.cabecera.serie = codigo(m_txtSerie);
    documento.cabecera.almacen = codigo(m_txtAlmacen);
    // The regime is computed into the document, then the tax types it allows are listed; the type
    // chosen before stays when still offered.
    m_regimenDocumento.Calcular(documento);
    const int elegido = m_cboImpuesto->currentData().toInt();
    m_cboImpuesto->clear();
    for (const RegimenImpuesto::Opcion &opcion : RegimenImpuesto::Tipos(m_regimenDocumento.Porcentaje(documento.regimen)))
        m_cboImpuesto->addItem(opcion.texto, opcion.valor);
    // findData gives −1 for a type no longer offered, which std::max turns into the first item.
    m_cboImpuesto->setCurrentIndex(std::max(0, m_cboImpuesto->findData(elegido)));
    m_cboImpuestoAplicar->clear();
    for (const RegimenImpuesto::Opcion &opcion : RegimenImpuesto::Regimenes(documento.regimen.impuestoAlmacen))
        m_cboImpuestoAplicar->addItem(opcion.texto, opcion.valor);
    // The computed regime is applied each time, replacing any regime picked from the list before.
    m_cboImpuestoAplicar->setCurrentIndex(m_cboImpuestoAplicar->findData(documento.regimen.calculado));
    aplicarRegimen(documento.regimen.calculado);
}

// Sets the applied regime, keeping the document's detail, then rebuilds the detail list, the label
// and the totals; the detail list is locked for exports.
void frmFacturacion::aplicarRegimen(int regimen)
{
    RegimenVenta &documento = m_ciclo.documento().regimen;
    m_regimenDocumento.Elegir(documento, regimen, documento.detalle);
    m_lblInfoTipoImpuesto->setText(RegimenImpuesto::Etiqueta(regimen, documento.impuestoAlmacen, documento.manual()));
    m_cboImpuestoAplicarOtros->clear();
    for (const RegimenImpuesto::Opcion &opcion : m_regimenDocumento.Detalles(documento))
        m_cboImpuestoAplicarOtros->addItem(opcion.texto, opcion.valor);
    m_cboImpuestoAplicarOtros->setCurrentIndex(m_cboImpuestoAplicarOtros->findData(documento.detalle));
    m_cboImpuestoAplicarOtros->setEnabled(regimen != RegimenImpuesto::Exportacion);
    // Without tax the lines keep no tax type of the document.
    const bool conImpuesto = regimen == RegimenImpuesto::ConImpuesto;
    // A regime without tax resets the tax type to the first item and locks the list.
    if (!conImpuesto)
        m_cboImpuesto->setCurrentIndex(0);
    m_cboImpuesto->setEnabled(conImpuesto && m_sesion.cEmpresa->ImpuestoDeducible());
    mostrarTotales();
}

int frmFacturacion::impuestoAlmacen() const
{
    return m_ciclo.documento().regimen.impuestoAlmacen;
}

Currency frmFacturacion::porcentajeImpuesto(int tipo) const
{
    // The regime's percentages come back as a function of the tax type, called here with tipo.
    return m_regimenDocumento.Porcentaje(m_ciclo.documento().regimen)(tipo);
}

QString frmFacturacion::importe(Currency valor, int decimales) const
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}
