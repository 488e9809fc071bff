#pragma once

#include "catalogue/Buscador.h"
#include "receipts/cabecera/FechasEntrada.h"

#include <QWidget>

#include <memory>

class CampoBusqueda;
class CamposCabeceraEntrada;
class EntradaEnCurso;
class ModeloLineasEntrada;
class SelectoresVentanaEntrada;
struct ClaveEntrada;
struct Sesion;
class QCheckBox;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// The goods receipt window: one receipt after another, typed line by line, held and taken up
// again. The receipt and its rules live in EntradaEnCurso; the window shows its answers, moves the
// focus and reads what the user typed.
class frmEntradas_Almacen : public QWidget
{
    Q_OBJECT

signals:
    // A line for the main window's status bar.
    void MsgSB(const QString &texto);

public:
    explicit frmEntradas_Almacen(Sesion &sesion, QWidget *parent = nullptr);
    ~frmEntradas_Almacen() override;

    // Takes up a held receipt, as the find button does with the one chosen.
    bool Reanudar_Entrada(const ClaveEntrada &clave);
    // Opens a stored receipt to change it; confirming it replaces the stored one.
    bool Recuperar_Entrada(int codigo, int ejercicio, int almacen);

protected:
    // Only the exit button closes the window; the close box is refused.
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *crearCabecera();
    QWidget *crearObservaciones();
    QWidget *crearLineaEntrada();
    QLayout *crearTotales();
    QWidget *crearBotones();
    void crearTeclas();
    void conectar();
    void cargar();
    void llenarDivisas();
    void aplicarColumnas();
    void elegirColumnas();
    void menuLineas(const QPoint &posicion);

    // The header's fields.
    void proveedorAceptado(const QString &codigo);
    void almacenAceptado(const QString &codigo);
    bool validarCampoCabecera(QLineEdit *campo);
    bool validarFecha(QLineEdit *campo);
    bool validarImporte(QLineEdit *campo, QComboBox *tipo, const QString &parametro);
    void configurarDescuentos();
    // Fills the receipt from supplier orders; false (the order field emptied) after saying why.
    bool cargarPedidos(const QList<int> &pedidos);
    // F3 in the order field: the orders still pending, to mark the ones the goods bring.
    void elegirPedidos();
    void divisaElegida(int indice);
    void mostrarRegimen();
    // The core takes the header as shown; false after a message when it could not be kept.
    bool tomarCabecera();

    // The entry row.
    bool teclaLineaEntrada(QLineEdit *campo, QKeyEvent *tecla);
    void entrarArticulo();
    void entrarCantidad();
    // Shows the line's amount; false when the price or the discount was refused.
    bool mostrarImporteLinea();
    void confirmarLinea();
    void modificarLinea();
    void eliminarLinea();
    void limpiarLinea();
    void mostrarArticulo();
    void enfocar(const QString &campo);

    // The receipt.
    void salir();
    void confirmar();
    // The cost view is the user's: it is kept for the next time.
    void guardarModoCosto();
    void cancelar();
    void buscar();
    // The receipt being typed in the report viewer.
    void previsualizar();
    void noDisponible(const QString &orden);
    void mostrarEntrada();
    void mostrarEstado();
    void mostrarError(const QString &procedimiento, const QString &mensaje);
    int filaActual() const;

    Sesion &m_sesion;
    Buscador m_buscador;
    FechasEntrada m_fechas;
    std::unique_ptr<SelectoresVentanaEntrada> m_selectores;
    std::unique_ptr<EntradaEnCurso> m_entrada;
    std::unique_ptr<CamposCabeceraEntrada> m_campos;
    ModeloLineasEntrada *m_modelo = nullptr;
    bool m_conDivisa = false;
    bool m_cerrar = false;
    bool m_precioGrande = false;
    int m_modoCosto = 0;   // ModoCostoEntrada: the cost figure the grid shows

    QTabWidget *m_tabs = nullptr;
    QLineEdit *m_txtFecha = nullptr;
    QLineEdit *m_txtFechaCont = nullptr;
    QLineEdit *m_txtPedido = nullptr;
    CampoBusqueda *m_txtAlmacen = nullptr;
    CampoBusqueda *m_txtProv = nullptr;
    QComboBox *m_cboOp = nullptr;
    QLabel *m_lblFraAlb = nullptr;
    QCheckBox *m_chkCorreccion = nullptr;
    QLineEdit *m_txtDocumento = nullptr;
    QLineEdit *m_txtImporteSG = nullptr;
    QComboBox *m_cboDivisa = nullptr;
    QLineEdit *m_txtDivisa = nullptr;
    QComboBox *m_cboProrrateo = nullptr;
    QLineEdit *m_txtDescuento = nullptr;
    QComboBox *m_cboDescuento = nullptr;
    QLineEdit *m_txtGDF = nullptr;
    QComboBox *m_cboGDF = nullptr;
    QLineEdit *m_txtGFF = nullptr;
    QComboBox *m_cboGFF = nullptr;
    QLabel *m_lblInfoTipoImpuesto = nullptr;
    QLabel *m_lblInfo_Impuesto = nullptr;
    QLabel *m_lblRegistro = nullptr;

    QLineEdit *m_txtCodigo = nullptr;
    QLabel *m_lblDescripcion = nullptr;
    QLineEdit *m_txtCajas = nullptr;
    QLineEdit *m_txtCant = nullptr;
    QLineEdit *m_txtPrecio = nullptr;
    QLabel *m_lblPrecio = nullptr;
    QLineEdit *m_txtDto = nullptr;
    QLineEdit *m_txtImporte = nullptr;
    QLabel *m_lblUxC = nullptr;
    QLabel *m_lblImpuesto = nullptr;
    QLabel *m_lblStock = nullptr;
    QLabel *m_lblPUC = nullptr;
    QLabel *m_lblPM = nullptr;
    QLabel *m_lblPVP = nullptr;
    QTableView *m_vsLineas = nullptr;

    QPushButton *m_cmdSalir = nullptr;
};
