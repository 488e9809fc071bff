/*
 * Shows a list of sales lines as a read-only Qt table. setLineas replaces the whole list and
 * renumbers the article lines. texto turns a line and column into its display string. data adds
 * each column's alignment, and headerData gives the column titles. The column set is held by
 * reference, so it must outlive the model. A later change of price decimals through
 * setDecimalesPrecio makes the views repaint every cell.
 */
#include "sales/lineas/ModeloLineas.h"

#include "components/utilities/clsUtilidades.h"

#include <QStringList>

namespace {

QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

// The supply mark of a line: pending delivery or supply order.
QString suministro(int tipo)
{
    // Any type other than 1 or 2, such as 0, shows an empty cell.
    return tipo == 1 ? QStringLiteral("PE") : tipo == 2 ? QStringLiteral("OS") : QString();
}

QString medida(const LineaVenta &l)
{
    // A line with no dimensions shows nothing rather than three zeros.
    if (l.medida1.isZero() && l.medida2.isZero() && l.medida3.isZero())
        return {};
    // The three dimensions are joined with " x ", and every point becomes a comma so decimals read
    // in the local style.
    return QStringList{l.medida1.toString(), l.medida2.toString(), l.medida3.toString()}.join(QStringLiteral(" x ")).replace(u'.', u',');
}

QString ubicacion(const LineaVenta &l)
{
    QStringList partes;
    // Each location drops its empty parts before joining them with "-", and locations are
    // separated by "; ". For example, {"A", "", "3"} and {"B", "1"} show as "A-3; B-1".
    for (const UbicacionLinea &u : l.ubicaciones) {
        QStringList ubic;
        for (const QString &parte : u.ubic)
            if (!parte.isEmpty())
                ubic << parte;
        partes << ubic.join(u'-');
    }
    return partes.join(QStringLiteral("; "));
}

} // namespace

ModeloLineas::ModeloLineas(const ColumnasFacturacion &columnas, int decimalesPrecio, QObject *parent)
    : QAbstractTableModel(parent), m_columnas(columnas), m_decimalesPrecio(decimalesPrecio)
{
}

int ModeloLineas::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_lineas.size());
}

int ModeloLineas::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnasFacturacion::Total;
}

QString ModeloLineas::texto(int row, int columna) const
{
    using C = ColumnasFacturacion;
    const LineaVenta &l = m_lineas.at(row);
    // A comment line fills only the number and description columns; every other column stays
    // blank.
    if (l.esComentario())
        return columna == C::Numero ? QStringLiteral("C") : columna == C::Descripcion ? l.descripcion : QString();
    switch (columna) {
    // m_numeros is rebuilt alongside m_lineas in setLineas, so both are indexed by the same row.
    case C::Numero: return QString::number(m_numeros.at(row));
    case C::Codigo: return QString::number(l.codArticulo);
    case C::Descripcion: return l.descripcion;
    case C::Medida: return medida(l);
    case C::Suministro: return suministro(l.tipoSuministro);
    case C::CualidadX: return l.nombCualidadX;
    case C::CualidadY: return l.nombCualidadY;
    case C::Lote: return l.lote;
    // The sinCaducidad sentinel date means no expiry and shows blank.
    case C::Caducidad: return l.caducidad == LineaVenta::sinCaducidad() ? QString() : clsUtilidades::FormatoFecha(l.caducidad);
    case C::Tono: return l.tono;
    case C::Calibre: return l.calibre;
    case C::Raee: return numero(l.raee, 2);
    case C::EcoRaee: return numero(l.ecoraee, 2);
    // Zero boxes and a zero discount show blank, while zero units and amounts still show
    // formatted.
    case C::Cajas: return l.bultos == 0 ? QString() : QString::number(l.bultos);
    case C::Unidades: return numero(l.unidades, 3);
    case C::Pvp: return numero(l.precio, m_decimalesPrecio);
    case C::Descuento: return l.pDescuento == Currency() ? QString() : numero(l.pDescuento, 2);
    case C::Importe: return numero(l.importeLinea, 2);
    // The raw unit figure, unformatted, unlike the Unidades column.
    case C::UnidadesGuardadas: return l.unidades.toString();
    case C::Ubicacion: return ubicacion(l);
    default: return {};   // prices and amounts with tax come with the document's taxes
    }
}

QVariant ModeloLineas::data(const QModelIndex &index, int role) const
{
    // The row bound keeps texto's at() from reading past the list.
    if (!index.isValid() || index.row() >= m_lineas.size())
        return {};
    if (role == Qt::DisplayRole)
        return texto(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        // Alignment comes from the configured column; any other role answers an empty QVariant.
        switch (m_columnas.columnas().at(index.column()).alineacion) {
        case ColumnasFacturacion::Alineacion::Izquierda: return int(Qt::AlignLeft | Qt::AlignVCenter);
        case ColumnasFacturacion::Alineacion::Centro: return int(Qt::AlignCenter);
        case ColumnasFacturacion::Alineacion::Derecha: return int(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant ModeloLineas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display titles come from the column set; everything else goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnasFacturacion::Total)
        return m_columnas.columnas().at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModeloLineas::setLineas(const QList<LineaVenta> &lineas)
{
    // Resetting around both lists means views never see numbers out of step with the lines.
    beginResetModel();
    m_lineas = lineas;
    m_numeros.clear();
    // Comments are skipped in the count, so lines of article, comment and article show 1, C and 2.
    int numero = 0;
    for (const LineaVenta &linea : m_lineas)
        m_numeros << (linea.esComentario() ? 0 : ++numero);
    endResetModel();
}

void ModeloLineas::setDecimalesPrecio(int decimales)
{
    m_decimalesPrecio = decimales;
    // Only the price cells change format, but the whole table is signalled. With no lines,
    // index(-1, …) would be invalid, hence the check.
    if (!m_lineas.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnasFacturacion::Total - 1));
}
