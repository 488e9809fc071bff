#pragma once

#include "invoicing/GeneracionFacturas.h"

#include <QAbstractTableModel>
#include <QVariantList>

// One of the three lists of a batch run's summary, as a grid shows it and a report or a
// spreadsheet takes it: amounts shown with two decimals and handed on exact.
class ModeloResumenFacturacion : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Lista {
        Facturas,      // the invoices made: number, customer, notes, total and whether it printed
        Omitidas,      // the notes left pending and why
        SinImprimir,   // the invoices stored but not printed
    };

    ModeloResumenFacturacion(Lista lista, const GeneracionFacturas::Resultado &resultado, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Every list has its free text (the name or the reason) third: it takes the width the others leave.
    static constexpr int ColumnaAncha = 2;

    // The list's name, as its tab and its printed title read.
    static QString Titulo(Lista lista);

private:
    void factura(const GeneracionFacturas::Hecha &f, bool conImpresa);

    QStringList m_columnas;
    QList<QVariantList> m_filas;
};
