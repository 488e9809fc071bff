#pragma once

#include "sales/consulta/ConsultaDocumentosVenta.h"
#include "sales/recuperacion/RecuperacionDocumento.h"

#include <QDialog>

#include <optional>

class DialogService;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

// What the clerk chose in the document picker: documents, or a document file, and how they come in.
struct EleccionRecuperacion
{
    QList<DocumentoElegido> elegidos;
    OpcionesRecuperacion opciones;
    QString ficheroXml;   // when not empty, the file is loaded instead of documents
};

// The document picker of the sales window: the user's held documents, or the stored documents of
// a family filtered by customer, series and dates, several of which may be chosen together; or a
// document file. Negating the quantities and taking today's prices are chosen here too.
class frmRecuperarDocumento : public QDialog
{
    Q_OBJECT
public:
    // The window's kind, user and working code (its own held document is not offered) and customer,
    // proposed as the filter.
    frmRecuperarDocumento(const ConsultaDocumentosVenta &lista, DialogService &dialogos, int tipoDoc, int usuario, qint64 codigoVentana,
                          int cliente, QWidget *parent = nullptr);

    // Shows the picker; nothing when the clerk chose nothing.
    std::optional<EleccionRecuperacion> Elegir();

    // Source of the list: held documents, or a family by its TipoDoc.
    static constexpr int EnEspera = 0;

private:
    void buscar();
    void aceptar();
    void elegirFichero();
    OpcionesRecuperacion opciones() const;

    const ConsultaDocumentosVenta &m_lista;
    DialogService &m_dialogos;
    int m_tipoDoc;
    int m_usuario;
    qint64 m_codigoVentana;
    QList<DocumentoListado> m_documentos;
    std::optional<EleccionRecuperacion> m_eleccion;

    QComboBox *m_cboOrigen;
    QLineEdit *m_txtCliente, *m_txtSerie, *m_txtDesde, *m_txtHasta;
    QTableWidget *m_lstDocumentos;
    QCheckBox *m_chkNegar, *m_chkPrecios;
};
