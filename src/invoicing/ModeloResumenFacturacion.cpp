/*
 * Turns a batch run's result into a read-only table model. The constructor picks one of three
 * lists, sets its column headers and copies the list into rows of QVariants. data() then serves
 * those rows to views, and the model offers no way to change them. Totals are kept as Currency
 * values, so the display role gives two-decimal text while the edit role hands on the exact
 * amount.
 */
#include "invoicing/ModeloResumenFacturacion.h"

#include "components/utilities/clsUtilidades.h"

namespace {

// Decimals used for Currency cells in the display role only.
constexpr int DecimalesImporte = 2;

// Builds the invoice number as year/series/number, so year 3, series 1, number 45 gives "3/1/45".
QString numero(const GeneracionFacturas::Hecha &f) { return QStringLiteral("%1/%2/%3").arg(f.ejercicio).arg(f.serie).arg(f.numero); }

} // namespace

ModeloResumenFacturacion::ModeloResumenFacturacion(Lista lista, const GeneracionFacturas::Resultado &resultado, QObject *parent)
    : QAbstractTableModel(parent)
{
    switch (lista) {
    case Lista::Facturas:
        m_columnas = {QStringLiteral("Factura"), QStringLiteral("Cliente"), QStringLiteral("Nombre"), QStringLiteral("Albaranes"),
                      QStringLiteral("Total"), QStringLiteral("Impresa")};
        // Invoices made get the extra Impresa cell, matching their sixth header.
        for (const GeneracionFacturas::Hecha &f : resultado.facturas)
            factura(f, true);
        break;
    case Lista::Omitidas:
        m_columnas = {QStringLiteral("Cliente"), QStringLiteral("Albaranes"), QStringLiteral("Motivo")};
        for (const GeneracionFacturas::Omitida &o : resultado.omitidas)
            m_filas.append({o.cliente, o.albaranes.join(QStringLiteral(", ")), o.motivo});
        break;
    case Lista::SinImprimir:
        m_columnas = {QStringLiteral("Factura"), QStringLiteral("Cliente"), QStringLiteral("Nombre"), QStringLiteral("Albaranes"),
                      QStringLiteral("Total")};
        // This list has five headers, so its rows must stop before the printed flag.
        for (const GeneracionFacturas::Hecha &f : resultado.SinImprimir())
            factura(f, false);
        break;
    }
}

void ModeloResumenFacturacion::factura(const GeneracionFacturas::Hecha &f, bool conImpresa)
{
    // Cells must follow the header order. The total is wrapped as Currency so data() can recognise
    // it by type and format and right-align it.
    QVariantList fila{numero(f), f.cliente, f.nombre, f.albaranes, QVariant::fromValue(f.total)};
    if (conImpresa)
        fila << (f.impresa ? QStringLiteral("Sí") : QStringLiteral("No"));
    m_filas.append(fila);
}

QString ModeloResumenFacturacion::Titulo(Lista lista)
{
    switch (lista) {
    case Lista::Facturas:
        return QStringLiteral("Facturas generadas");
    case Lista::Omitidas:
        return QStringLiteral("Albaranes pendientes");
    case Lista::SinImprimir:
        return QStringLiteral("Facturas sin imprimir");
    }
    return {};
}

int ModeloResumenFacturacion::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent would be a child item, and those have no rows.
    return parent.isValid() ? 0 : int(m_filas.size());
}

int ModeloResumenFacturacion::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columnas.size());
}

QVariant ModeloResumenFacturacion::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return {};
    const QVariant &valor = m_filas.at(index.row()).at(index.column());
    // Only Currency cells count as amounts. Int cells are right-aligned too but shown as stored.
    const bool importe = valor.metaType() == QMetaType::fromType<Currency>();
    switch (role) {
    case Qt::DisplayRole:
        // Display gives the amount rounded to two decimals. EditRole returns the Currency itself,
        // so a report or spreadsheet reading that role gets the exact value.
        return importe ? QVariant(clsUtilidades::FormatoNumero(valor, DecimalesImporte)) : valor;
    case Qt::EditRole:
        return valor;
    case Qt::TextAlignmentRole:
        return int(Qt::AlignVCenter | (importe || valor.typeId() == QMetaType::Int ? Qt::AlignRight : Qt::AlignLeft));
    default:
        return {};
    }
}

QVariant ModeloResumenFacturacion::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_columnas.size())
        return m_columnas.at(section);
    // Vertical headers and other roles fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}
