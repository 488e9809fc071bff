#pragma once

#include <QWidget>

#include <optional>

class ModeloDocumentosVenta;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;
class QTimer;
struct DocumentoListado;
struct Sesion;

// The stored sales documents, to find one and see it again, print it, write it as PDF or bring it
// into a sales window: filters by kind, series, dates and customer, and a search that follows the
// typing through the customer's name or the document's number. The list and its filters are
// ConsultaDocumentosVenta's; the printed document is InformeVenta's.
class frmDocumentosVenta : public QWidget
{
    Q_OBJECT
public:
    // How long the typing must pause before the list is looked up again.
    static constexpr int EsperaBusqueda = 300;   // ms

    // tipoDoc: the kind the list starts filtered on; 0 for every kind.
    frmDocumentosVenta(Sesion &sesion, int tipoDoc, QWidget *parent = nullptr);
    ~frmDocumentosVenta() override;

signals:
    // A window this one opens, for the main window to show in its area.
    void MostrarVentana(QWidget *ventana);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buscar();
    // The document of the grid's current row; says so when there is none.
    std::optional<DocumentoListado> elegido();
    void ver();
    void imprimir();
    void exportarPdf();
    void abrir();
    // Shows a window beside this one: handed to the main window when one listens, else on its own.
    void mostrarJunto(QWidget *ventana);
    void estado(const QString &texto, bool error = false);

    Sesion &m_sesion;
    ModeloDocumentosVenta *m_modelo;
    QTimer *m_espera;
    QComboBox *m_cboTipo;
    QLineEdit *m_txtSerie, *m_txtDesde, *m_txtHasta, *m_txtCliente, *m_txtBuscar;
    QTableView *m_lstDocumentos;
    QLabel *m_lblEstado;
};
