/*
 * Displays the receipt's lines in the line grid, one row per line and the columns of
 * ColumnasEntrada. The model keeps a reference to the document and reads its lines on every call,
 * so the owner changes the lines and then calls Refrescar. setModo picks which cost figure the
 * price and amount cells show, computed by ModoCostoEntrada from the line, the document's exchange
 * value and the decimals given; setDivisa only changes the header titles. Other cells come
 * straight from the line's fields.
 */
#include "receipts/lineas/ModeloLineasEntrada.h"

#include "components/utilities/clsUtilidades.h"
#include "receipts/costes/ModoCostoEntrada.h"
#include "receipts/lineas/ColumnasEntrada.h"

#include <QColor>

namespace {

// Amounts and the discount always show two decimals and units three; prices use the decimals given
// at construction.
constexpr int decimalesImporte = 2;
constexpr int decimalesUnidades = 3;

QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

// A single non-zero dimension is enough to show all three, each with two decimals; all zero shows
// an empty cell.
QString medida(const LineaEntrada &linea)
{
    if (linea.largo.isZero() && linea.ancho.isZero() && linea.altura.isZero())
        return {};
    return QStringLiteral("%1 x %2 x %3").arg(numero(linea.largo, 2), numero(linea.ancho, 2), numero(linea.altura, 2));
}

} // namespace

// Only a reference to documento is kept, so it must outlive the model.
ModeloLineasEntrada::ModeloLineasEntrada(const DocumentoEntrada &documento, int decimales, QObject *parent)
    : QAbstractTableModel(parent), m_documento(documento), m_decimales(decimales)
{
}

void ModeloLineasEntrada::Refrescar()
{
    // A reset with nothing in between makes the views reread every row and column, including a
    // changed line count.
    beginResetModel();
    endResetModel();
}

void ModeloLineasEntrada::setDivisa(bool habilitada, const QString &simbolo)
{
    m_conDivisa = habilitada;
    m_simbolo = simbolo;
    // Cells do not depend on the currency flag or symbol, so only the headers from Precio to
    // ImporteDivisa (enum positions 13 to 17) are announced.
    emit headerDataChanged(Qt::Horizontal, ColumnasEntrada::Precio, ColumnasEntrada::ImporteDivisa);
}

void ModeloLineasEntrada::setModo(int modo)
{
    // The mode changes every cost cell and header, hence a full reset; the mode given is passed
    // through ModoCostoEntrada::Valido first.
    beginResetModel();
    m_modo = ModoCostoEntrada::Valido(modo);
    endResetModel();
}

int ModeloLineasEntrada::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_documento.lineas.size());
}

int ModeloLineasEntrada::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnasEntrada::Total;
}

QVariant ModeloLineasEntrada::data(const QModelIndex &index, int role) const
{
    // The row check covers an index a view still holds after lines were removed and before
    // Refrescar.
    if (!index.isValid() || index.row() >= m_documento.lineas.size())
        return {};
    const LineaEntrada &linea = m_documento.lineas.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return texto(linea, index.row() + 1, index.column());
    case Qt::BackgroundRole:
        // A cost that moved, with its sales prices still to be looked at.
        return linea.costeCambiado ? QVariant(QColor(0xff, 0xc0, 0xc0)) : QVariant();
    case Qt::CheckStateRole:
        // Only the ChequeoManual column carries a check box.
        return index.column() == ColumnasEntrada::ChequeoManual ? QVariant(linea.chequeoManual ? Qt::Checked : Qt::Unchecked) : QVariant();
    case Qt::TextAlignmentRole:
        // Numeric columns align right, short codes and marks centre, text columns left.
        switch (index.column()) {
        case ColumnasEntrada::Numero:
        case ColumnasEntrada::Ean:
        case ColumnasEntrada::Caducidad:
        case ColumnasEntrada::SinCargo:
        case ColumnasEntrada::ChequeoManual:
            return int(Qt::AlignCenter);
        case ColumnasEntrada::Codigo:
        case ColumnasEntrada::Cajas:
        case ColumnasEntrada::Unidades:
        case ColumnasEntrada::Precio:
        case ColumnasEntrada::PrecioDivisa:
        case ColumnasEntrada::Descuento:
        case ColumnasEntrada::Importe:
        case ColumnasEntrada::ImporteDivisa:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    default:
        return {};
    }
}

QString ModeloLineasEntrada::texto(const LineaEntrada &linea, int numLinea, int columna) const
{
    switch (columna) {
    case ColumnasEntrada::Numero:
        return QString::number(numLinea);
    case ColumnasEntrada::Codigo:
        return QString::number(linea.codArticulo);
    case ColumnasEntrada::Ean:
        return linea.ean;
    case ColumnasEntrada::Referencia:
        return linea.ref;
    case ColumnasEntrada::Descripcion:
        return linea.descripcion;
    case ColumnasEntrada::Medida:
        return medida(linea);
    case ColumnasEntrada::Lote:
        return linea.lote;
    case ColumnasEntrada::Caducidad:
        // sinFecha marks a line without expiry and shows an empty cell.
        return linea.caducidad == LineaEntrada::sinFecha() ? QString() : clsUtilidades::FormatoFecha(linea.caducidad);
    case ColumnasEntrada::Tono:
        return linea.tono;
    case ColumnasEntrada::Calibre:
        return linea.calibre;
    case ColumnasEntrada::Cajas:
        return linea.bultos == 0 ? QString() : QString::number(linea.bultos);
    case ColumnasEntrada::Unidades:
        return numero(linea.unidades, decimalesUnidades);
    case ColumnasEntrada::SinCargo:
        // SC only for a zero price with units; a line with no units shows nothing even at price 0.
        return linea.precio.isZero() && !linea.unidades.isZero() ? QStringLiteral("SC") : QString();
    case ColumnasEntrada::Precio:
        // Each cost cell computes the whole Celdas set of the line again and takes one figure.
        return numero(celdas(linea).costo, m_decimales);
    case ColumnasEntrada::PrecioDivisa:
        return numero(celdas(linea).costoDivisa, m_decimales);
    case ColumnasEntrada::Descuento:
        return numero(linea.pDescuento, decimalesImporte);
    case ColumnasEntrada::Importe:
        return numero(celdas(linea).importe, decimalesImporte);
    case ColumnasEntrada::ImporteDivisa:
        return numero(celdas(linea).importeDivisa, decimalesImporte);
    default:
        return {};
    }
}

ModoCostoEntrada::Celdas ModeloLineasEntrada::celdas(const LineaEntrada &linea) const
{
    return ModoCostoEntrada::Celdas_Linea(m_modo, linea, m_documento.contravalor, m_decimales);
}

QVariant ModeloLineasEntrada::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The four cost titles depend on the mode, the currency flag and the symbol, so they are
    // computed on each request.
    const ModoCostoEntrada::Titulos costes = ModoCostoEntrada::Titulos_Costos(m_modo, m_conDivisa, m_simbolo);
    switch (section) {
    case ColumnasEntrada::Precio:
        return costes.costo;
    case ColumnasEntrada::Importe:
        return costes.importe;
    case ColumnasEntrada::PrecioDivisa:
        return costes.costoDivisa;
    case ColumnasEntrada::ImporteDivisa:
        return costes.importeDivisa;
    default:
        break;
    }
    // Indexed by the Columna enum: the cost columns are answered above and Oculta and
    // ChequeoManual have no title, so their places are empty.
    static const QStringList titulos = {
        QStringLiteral("No."),      QStringLiteral("Código"),    QStringLiteral("EAN"),       QStringLiteral("Ref"),
        QStringLiteral("Descripción"), QStringLiteral("Medida"), QStringLiteral("Lote"),      QStringLiteral("Caducidad"),
        QStringLiteral("Tono"),     QStringLiteral("Calibre"),   QStringLiteral("Cajas"),     QStringLiteral("Unidades"),
        QStringLiteral("SC"),       QString(),                   QString(),                   QStringLiteral("% D."),
        QString(),                  QString(),                   QString(),                   QString()};
    // value() gives an empty string for a section past the list.
    return titulos.value(section);
}
