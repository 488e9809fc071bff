#pragma once

#include "sales/cabecera/AlmacenesFacturacion.h"
#include "sales/documento/CicloDocumento.h"
#include "sales/lineas/CamposLinea.h"
#include "sales/lineas/ColumnasFacturacion.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/cabecera/ImportesCabecera.h"
#include "sales/documento/ParametrosFacturacion.h"
#include "sales/lineas/ParametrosLinea.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/cabecera/PortesCabecera.h"
#include "sales/impuestos/RegimenDocumento.h"
#include "sales/cabecera/ReglasFecha.h"
#include "sales/impresion/SeguimientoVenta.h"
#include "sales/documento/TiposDocumento.h"

#include <QWidget>

#include <memory>

class AutorizacionPin;
class ClienteVenta;
class ComandosLinea;
class ComandosRejilla;
class DatosVentaArticulo;
class EntradaArticulo;
class ExistenciasLinea;
class SelectoresLinea;
class clsArticulos;
class frmFacturacion_Precios;
class CamposCabecera;
class EspejoCabecera;
class EstimadorCodigo;
class SaldoContable;
class SelectorDireccionEntrega;
class SelectorSalida;
struct DatosClienteCabecera;
struct DocumentoCliente;
struct DocumentoElegido;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloLineas;
class RecuperarVentana;
struct ResultadoGrabacion;
struct Sesion;

// The sales window: one sales document of its kind after another. Its rules live in the sales
// classes; the window shows their answers, moves the focus and keeps what the clerk typed.
class frmFacturacion : public QWidget
{
    Q_OBJECT

signals:
    // A line for the main window's status bar, such as which document was just stored.
    void MsgSB(const QString &texto);
public:
    frmFacturacion(Sesion &sesion, int tipoDoc, QWidget *parent = nullptr);
    ~frmFacturacion() override;

    int TipoDoc() const { return m_tipo.tipoDoc; }
    // Labels to print, given by the creator before the window is shown.
    void setEtiquetas(int etiquetas);
    void setSalir_al_Terminar(bool salir) { m_salirAlTerminar = salir; }

    // Clears the header for a new document.
    void Nuevo_Documento();
    void Mostrar_Codigo_Estimado();
    void Seleccionar_Pestana(int pagina);
    // Empties the entry line: quantity, price, discount and amount; with todo also the article.
    void Inicializar_Linea_Entrada(bool todo);
    // Prices every article line again for the header shown, keeping the line discounts.
    void Refrescar_Precios();
    // Brings a stored document in as the retrieve button does with the picker's choice.
    void Recuperar_Documento(const DocumentoElegido &elegido);

protected:
    // Only the exit button closes the window; the close box is refused.
    void closeEvent(QCloseEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crearControles();
    QWidget *crearCabecera();
    QWidget *crearPestanas();
    QWidget *crearPie();
    void conectar();
    void cargar();
    void configurarTipo();
    void configurarDescuentos();
    void configurarGrid();
    void aplicarColumnas();
    void llenarListas();
    void menuLineas(int id);
    bool menuDisponible(int id) const;
    void elegirColumnas();

    // Field checks: false keeps the focus in the field.
    bool validarFecha();
    bool validarSerie();
    bool validarAlmacen();
    bool validarAlmacenStock();
    bool validarDescuento(QLineEdit *campo, QComboBox *tipo);
    bool validarGastos(QLineEdit *campo, QComboBox *tipo);
    bool validarIncremento();
    bool validarCliente();
    void aplicarCliente(const DatosClienteCabecera &datos);
    DocumentoCliente documentoCliente() const;
    void almacenAceptado();
    void leerAlmacenStock();
    void aplicarPortes(const PortesCabecera::Estado &estado);

    // The entry line below the grid: article, boxes, quantity, price, discount and the commit.
    QWidget *crearLineaEntrada();
    void conectarLineaEntrada();
    bool teclaLineaEntrada(QObject *campo, int tecla);
    void entrarArticulo();
    void entrarCajas();
    void entrarUnidades();
    void entrarPrecio();
    void entrarDescuento();
    void confirmarLinea();
    // The grid's current line, back into the entry line.
    void modificarLinea();
    void abrirArticulo(int articulo);
    // The next field of the entry line that takes typing after campo; the commit when none does.
    void siguienteCampo(QWidget *campo);
    void mostrarImporte();
    // The figure the field holds by the line's field rules; when they refuse it, after their
    // message, the field is emptied and keeps the focus.
    std::optional<Currency> leerCampo(QLineEdit *campo, CamposLinea::Campo tipo);
    void mostrarMargen(Currency precioNeto);
    void mostrarFila(int fila);
    void abrirTarifas();
    void panelTarifas(bool mostrar);
    ConsultaPrecio consultaPrecio(int articulo, int almacen) const;
    PreciosVenta::Consulta consultar() const;
    std::optional<Currency> maximoDecorador() const;
    bool preguntarTarifas();
    // What the commit's pickers need to know of the document, as the header stands.
    void prepararSelecciones();
    void lineasCambiadas();
    void mostrarTotales();
    void Calcular_Regimen_Impuesto();
    // The regime chosen by hand in the regime list, or the computed one.
    void aplicarRegimen(int regimen);
    int impuestoAlmacen() const;
    Currency porcentajeImpuesto(int tipo) const;
    QString importe(Currency valor, int decimales = 2) const;

    // What follows a stored document: printing with its copies, labels, payment.
    SeguimientoVenta::Documento documentoSeguimiento() const;
    void seguirTrasGrabar(const ResultadoGrabacion &guardado);

    void salir();
    void cancelar();
    void prepararSiguiente();
    void cabeceraCambiada();
    void teclaF5();
    // Ctrl+PageDown and Ctrl+PageUp: the next or previous page, at its first field.
    void pasarPestana(int paso);
    void actualizarBotones();
    void mostrarError(const QString &procedimiento, const QString &texto);
    QDate fechaDocumento() const;
    int codigo(const QLineEdit *campo) const;
    void seleccionarTipo(QComboBox *lista, TipoImporte tipo);
    TipoImporte tipoElegido(const QComboBox *lista) const;

    Sesion &m_sesion;
    const TipoDocumento &m_tipo;
    ParametrosFacturacion m_parametros;
    ReglasFecha m_reglasFecha;
    ImportesCabecera m_importes;
    AlmacenesFacturacion m_almacenes;
    RegimenDocumento m_regimenDocumento;
    CicloDocumento m_ciclo;
    ColumnasFacturacion m_columnas;
    std::unique_ptr<EstimadorCodigo> m_estimador;
    std::unique_ptr<SaldoContable> m_saldos;
    std::unique_ptr<SelectorDireccionEntrega> m_direcciones;
    std::unique_ptr<ClienteVenta> m_cliente;
    std::unique_ptr<CamposCabecera> m_campos;
    std::unique_ptr<EspejoCabecera> m_espejo;
    ModeloLineas *m_modelo;
    bool m_salirAlTerminar = false;
    SeguimientoVenta::Documento m_trasGrabar;   // taken when F9 is pressed
    bool m_cerrar = false;
    ControlUbicacion m_ubicacion;    // of the stock warehouse
    QString m_fechaAlEntrar;
    QString m_incrementoAlEntrar;
    Currency m_incremento;           // of the document, on every price
    int m_clienteValidado = 0;       // the customer whose data the header holds

    // The entry line.
    ParametrosLinea m_parametrosLinea;
    std::unique_ptr<clsArticulos> m_articulos;
    std::unique_ptr<DatosVentaArticulo> m_precios;
    std::unique_ptr<ExistenciasLinea> m_existencias;
    std::unique_ptr<SelectoresLinea> m_selectores;
    std::unique_ptr<AutorizacionPin> m_autorizacion;
    std::unique_ptr<EntradaArticulo> m_entradaArticulo;
    std::unique_ptr<ComandosLinea> m_comandos;
    EntradaLinea m_entradaLinea;
    LineaVenta m_entrada;            // the article's data while its line is typed
    std::optional<bool> m_almacenConLotes;   // of the stock warehouse, asked once
    bool m_clienteLotes = false, m_clienteCaducidad = false;   // the customer requires them
    Currency m_disponible;           // stock of the entry line's article in the stock warehouse
    int m_lineaCambiada = 0;         // the line loaded by cmdModificar; 0 while adding
    int m_decimales;                 // of the prices
    CamposLinea m_camposLinea;       // the rules of the figures typed, here and in the grid
    frmFacturacion_Precios *m_panelTarifas = nullptr;
    ComandosRejilla *m_rejilla = nullptr;
    RecuperarVentana *m_recuperar = nullptr;

    QLabel *m_lblTitulo;
    QComboBox *m_cboOp;
    QLineEdit *m_txtFecha;
    QLineEdit *m_txtSerie;
    QLineEdit *m_txtAlmacen;
    QLabel *m_lblAlmacen;
    QLineEdit *m_txtAlmacenStock;
    QLabel *m_lblAlmacenStock;
    QLabel *m_lblCodigoEstimado;
    QLineEdit *m_txtCliente;
    QLabel *m_lblNombreCliente;
    QLabel *m_lblAlerta;
    QLabel *m_lblCosto;
    QLabel *m_lblTarifa;
    QTabWidget *m_tabs;
    QList<QList<QWidget *>> m_ordenPestanas;   // the fields of each page, in Tab order
    QLineEdit *m_txtDto1, *m_txtDto2, *m_txtGDF, *m_txtVPortes, *m_txtIncremento;
    QComboBox *m_cboTDto1, *m_cboTDto2, *m_cboTGDF, *m_cboTPortes, *m_cboPortes, *m_cboTransportista, *m_cboTarifa,
        *m_cboImpuesto, *m_cboCausa, *m_cboNSerie, *m_cboImpuestoAplicar, *m_cboImpuestoAplicarOtros;
    QCheckBox *m_chkConTransporte;
    SelectorSalida *m_cboImpresion;
    QWidget *m_fraIncremento;
    QLineEdit *m_txtAgente, *m_txtFormaPago, *m_txtEtiquetas, *m_txtTranspBultos, *m_txtPedido, *m_txtPrefactura,
        *m_txtRefCliente;
    QLabel *m_lblRef, *m_lblRefTexto, *m_lblImpuesto, *m_lblTotal, *m_lblTotalBase, *m_lblCantidad, *m_lblRiesgo, *m_lblSaldo;
    QTableView *m_vsLineas;
    QWidget *m_fraLineaEntrada;
    QLineEdit *m_txtCodigo, *m_txtNombre, *m_txtBultos, *m_txtUnidades, *m_txtPvp, *m_txtDtoL, *m_txtImporte;
    QLabel *m_lblUxC, *m_lblStock, *m_lblInfoImpuesto, *m_lblBajoPedido, *m_lblConvenio, *m_lblMargen,
        *m_lblInfoTipoImpuesto, *m_lblImpuestos, *m_lblTotalDocumento;
    QPushButton *m_cmdSalir, *m_cmdCancelar, *m_cmdImprimir;
};
