#pragma once

#include "catalogue/MantenimientoTabla.h"

#include <QHash>
#include <QWidget>
#include <optional>

class CampoBusqueda;
class DialogService;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

// The maintenance window of any catalogue table, built from its description: the code on top
// (known codes load, new ones start an empty record, F3 searches), the fields on tabs, one tab
// per grid, and Nuevo, Guardar, Borrar and Cerrar.
class frmMantenimiento : public QWidget
{
    Q_OBJECT
public:
    frmMantenimiento(Connection conexion, const DescripcionTabla &descripcion, const clsEmpresa &empresa, DialogService &dialogos,
                     QWidget *parent = nullptr);

    // Shows the record with that code, or a new one when there is none.
    void Cargar(const QString &codigo);
    bool Guardar();
    void Borrar();
    void Nuevo();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    struct Columna
    {
        int campo;          // index in the grid's columns; -1 for the name shown beside a code
        int deCampo;        // the code column a name column belongs to
    };

    // Asks whether to save the changes of the record shown; false when the user stays on it.
    bool dejarRegistro();
    void crearCampos(QTabWidget *fichas);
    void crearRejillas(QTabWidget *fichas);
    void mostrar(const MantenimientoTabla::Registro &registro);
    void mostrarRejilla(int r, const QList<QStringList> &filas);
    void celdaCambiada(int r, QTableWidgetItem *item);
    // A read-only cell with the name of a code; empty for no code or an unknown one.
    QTableWidgetItem *celdaNombre(const Busqueda &busqueda, const QString &codigo);
    void anadirFilaVacia(int r);
    MantenimientoTabla::Registro leer() const;
    void habilitar(bool conRegistro);
    void senalar(const MantenimientoTabla::Aviso &aviso);
    void error(const QString &mensaje, const char *procedimiento);
    void estado(const QString &texto);

    MantenimientoTabla m_tabla;
    DialogService &m_dialogos;
    CampoBusqueda *m_txtCodigo;
    QTabWidget *m_fichas;
    QHash<QString, QWidget *> m_campos;            // column -> control
    QList<QTableWidget *> m_rejillas;
    QList<QList<Columna>> m_columnas;              // for each grid, what each of its columns shows
    QPushButton *m_cmdGuardar;
    QPushButton *m_cmdBorrar;
    QLabel *m_lblEstado;
    std::optional<MantenimientoTabla::Registro> m_registro;
};
