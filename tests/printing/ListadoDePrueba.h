#pragma once

#include "printing/ReportTemplate.h"

#include <QStandardItemModel>

// The list template the program ships. With a printable width the page is narrowed or widened
// to it, standing.
inline ReportTemplate plantillaListado(int anchoImprimible = 0)
{
    ReportTemplate plantilla = ReportTemplate::fromFile(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Rpt/Listado Dinamico.xml"));
    if (anchoImprimible > 0)
        plantilla.setPageSize(QSize(anchoImprimible + plantilla.margins().left() + plantilla.margins().right(),
                                    plantilla.pageSize().height()));
    return plantilla;
}

// A grid model: the header's titles, then the rows' values as EditRole (and DisplayRole) data.
inline std::unique_ptr<QStandardItemModel> modeloRejilla(const QStringList &titulos, const QList<QVariantList> &filas)
{
    auto modelo = std::make_unique<QStandardItemModel>(int(filas.size()), int(titulos.size()));
    modelo->setHorizontalHeaderLabels(titulos);
    for (int fila = 0; fila < filas.size(); ++fila)
        for (int columna = 0; columna < filas[fila].size(); ++columna)
            modelo->setData(modelo->index(fila, columna), filas[fila][columna], Qt::EditRole);
    return modelo;
}
