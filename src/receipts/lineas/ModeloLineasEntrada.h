#pragma once

#include "receipts/costes/ModoCostoEntrada.h"
#include "receipts/documento/DocumentoEntrada.h"

#include <QAbstractTableModel>

// The receipt window's line grid over the lines of the receipt being typed: one row per line, the
// columns of ColumnasEntrada. Prices are shown with the company's decimals, in euros and in the
// receipt's currency.
class ModeloLineasEntrada : public QAbstractTableModel
{
public:
    ModeloLineasEntrada(const DocumentoEntrada &documento, int decimales, QObject *parent = nullptr);

    // The lines changed: the grid shows them again.
    void Refrescar();
    // With foreign currencies the euro columns say so and the currency columns carry the symbol
    // of the receipt's currency.
    void setDivisa(bool habilitada, const QString &simbolo);
    // The cost figure the price and amount columns show (ModoCostoEntrada).
    void setModo(int modo);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString texto(const LineaEntrada &linea, int numLinea, int columna) const;
    ModoCostoEntrada::Celdas celdas(const LineaEntrada &linea) const;

    const DocumentoEntrada &m_documento;
    int m_decimales;
    bool m_conDivisa = false;
    int m_modo = 0;
    QString m_simbolo = QStringLiteral("€");
};
