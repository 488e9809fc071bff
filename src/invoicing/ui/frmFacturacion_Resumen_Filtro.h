#pragma once

#include "invoicing/CriteriosFacturacion.h"

#include <QDialog>

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class SalidaImpresora;
struct Sesion;

// "Facturación Resumen": the criteria of a batch invoicing run and its three modes. The checks
// live in ComprobacionFiltro and the run in GeneracionFacturas; this window gathers the fields,
// shows the messages and the progress.
class frmFacturacion_Resumen_Filtro : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Detalle = 0;
    static constexpr int Recuento = 1;
    static constexpr int Definitivo = 2;

    // The reports and invoices print through `impresora`; none, on the system's printers.
    explicit frmFacturacion_Resumen_Filtro(Sesion &sesion, QWidget *parent = nullptr, SalidaImpresora *impresora = nullptr);
    ~frmFacturacion_Resumen_Filtro() override;

    // The criteria as the fields hold them.
    CriteriosFacturacion Criterios() const;
    // Shows where the run is: the customer, the notes handled of all, the invoices made and the
    // time left.
    void MostrarAvance(int cliente, int hechos, int total, int facturas, qint64 milisegundos);

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;

private:
    void cargar();
    void aceptar();
    // Accept's work: the checks, then the chosen mode.
    void ejecutar();
    bool avisar(const QString &mensaje, const QString &campo, const QString &titulo);
    void generar();
    void contar();
    // The printer preference: read when the window opens, stored back on Accept.
    void leerPreferencia();
    void guardarPreferencia();
    QString impresora() const;
    bool enPantalla() const;

    Sesion &m_sesion;
    QLineEdit *m_fecha;
    QLineEdit *m_serie;
    QLineEdit *m_almacen;
    QLineEdit *m_clienteI;
    QLineEdit *m_clienteF;
    QCheckBox *m_hijos;
    QLineEdit *m_diaCierre;
    QLineEdit *m_desde;
    QLineEdit *m_hasta;
    QLineEdit *m_zonaI;
    QLineEdit *m_zonaF;
    QLineEdit *m_rutaI;
    QLineEdit *m_rutaF;
    QCheckBox *m_porFormaPago;
    QLineEdit *m_cadenaI;
    QLineEdit *m_cadenaF;
    QListWidget *m_zonas;
    QListWidget *m_rutas;
    std::array<QCheckBox *, 7> m_copias{};
    QComboBox *m_tipo;
    QComboBox *m_dispositivo;
    QComboBox *m_impresora;
    int m_ajusteImpresora = 0;   // the chosen printer's second setting, kept as stored
    std::unique_ptr<SalidaImpresora> m_impresoraSistema;
    SalidaImpresora *m_salida;
    QProgressBar *m_progreso;
    QLabel *m_estado;
    bool m_enCurso = false;
    bool m_cancelar = false;
};
