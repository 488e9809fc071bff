#pragma once

#include "sales/consulta/ConsultaDocumentosVenta.h"

#include <QAbstractTableModel>

// The listed documents as a grid shows them: kind, series, number, date, customer and total. The
// display text is formatted as the sales window shows it; the edit role keeps each value's type,
// so that printing and exporting the grid keep dates and amounts as such.
class ModeloDocumentosVenta : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Columna { Tipo, Serie, Numero, Fecha, Cliente, Nombre, Total, Columnas };

    using QAbstractTableModel::QAbstractTableModel;

    void setDocumentos(QList<DocumentoListado> documentos);
    const QList<DocumentoListado> &documentos() const { return m_documentos; }

    // What a document is called in the list: its operation's text within its kind ("Factura",
    // "F.Rect. - Abono", "Presupuesto").
    static QString NombreTipo(const DocumentoListado &documento);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<DocumentoListado> m_documentos;
};
