/*
 * Presents a list of DocumentoListado as a read-only Qt table. The display role gives formatted
 * text, the edit role gives the typed value, and numeric columns align right. setDocumentos
 * replaces the whole list inside a model reset, so views reload every row. Header titles come from
 * a fixed list that follows the Columna order.
 */
#include "sales/consulta/ModeloDocumentosVenta.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// Amounts show as the sales window shows its totals.
constexpr int DecimalesImporte = 2;

// Gives the typed value of each column. Any other column, including Columnas, gives an empty
// variant.
QVariant valor(const DocumentoListado &d, int columna)
{
    switch (columna) {
    case ModeloDocumentosVenta::Tipo: return ModeloDocumentosVenta::NombreTipo(d);
    case ModeloDocumentosVenta::Serie: return d.clave.serie;
    case ModeloDocumentosVenta::Numero: return d.clave.codigo;
    case ModeloDocumentosVenta::Fecha: return d.fecha;
    case ModeloDocumentosVenta::Cliente: return d.cliente;
    case ModeloDocumentosVenta::Nombre: return d.nombreCliente;
    case ModeloDocumentosVenta::Total: return QVariant::fromValue(d.total);
    }
    return {};
}

// Only the date and the total are formatted. Other columns use their value's own string; for
// example, series 3 shows as "3".
QString texto(const DocumentoListado &d, int columna)
{
    switch (columna) {
    case ModeloDocumentosVenta::Fecha: return clsUtilidades::FormatoFecha(d.fecha);
    case ModeloDocumentosVenta::Total: return clsUtilidades::FormatoNumero(QVariant::fromValue(d.total), DecimalesImporte);
    default: return valor(d, columna).toString();
    }
}

// The columns holding numbers are right-aligned; the date and text columns stay left.
bool numerica(int columna)
{
    return columna == ModeloDocumentosVenta::Serie || columna == ModeloDocumentosVenta::Numero
        || columna == ModeloDocumentosVenta::Cliente || columna == ModeloDocumentosVenta::Total;
}

} // namespace

void ModeloDocumentosVenta::setDocumentos(QList<DocumentoListado> documentos)
{
    beginResetModel();
    m_documentos = std::move(documentos);
    endResetModel();
}

QString ModeloDocumentosVenta::NombreTipo(const DocumentoListado &documento)
{
    // An unknown kind gives an empty name. A kind with no operation matching the document's falls
    // back to the kind's caption.
    const TipoDocumento *tipo = TiposDocumento::Buscar(documento.clave.tipoDoc);
    if (!tipo)
        return {};
    for (const Operacion &operacion : tipo->operaciones)
        if (operacion.tipo == documento.operacion)
            return operacion.texto;
    return tipo->caption;
}

int ModeloDocumentosVenta::rowCount(const QModelIndex &parent) const
{
    // A flat table: no valid parent has any children.
    return parent.isValid() ? 0 : int(m_documentos.size());
}

int ModeloDocumentosVenta::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columnas;
}

QVariant ModeloDocumentosVenta::data(const QModelIndex &index, int role) const
{
    // Rows past the end of the list, and invalid indexes, give an empty variant.
    if (!index.isValid() || index.row() >= m_documentos.size())
        return {};
    const DocumentoListado &documento = m_documentos.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return texto(documento, index.column());
    case Qt::EditRole: return valor(documento, index.column());
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (numerica(index.column()) ? Qt::AlignRight : Qt::AlignLeft));
    default: return {};
    }
}

QVariant ModeloDocumentosVenta::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const QStringList titulos{QStringLiteral("Tipo"),    QStringLiteral("Serie"),  QStringLiteral("Número"),
                                     QStringLiteral("Fecha"),   QStringLiteral("Cliente"), QStringLiteral("Nombre"),
                                     QStringLiteral("Total")};
    // Vertical headers, other roles and sections outside the title list are left to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= titulos.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return titulos.at(section);
}
