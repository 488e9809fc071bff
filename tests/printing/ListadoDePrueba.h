#pragma once

#include "printing/ReportTemplate.h"

#include <QStandardItemModel>

// The list template as the program ships it, reduced to what a grid list relies on: the four
// sections, the title box and text, the date and page formulas and the two parameters. A4 with
// 567-twip margins unless the test gives another printable width.
inline ReportTemplate plantillaListado(int anchoImprimible = 0)
{
    ReportTemplate plantilla;
    plantilla.setName(QStringLiteral("Listado Dinamico"));
    if (anchoImprimible > 0)
        plantilla.setPageSize(QSize(anchoImprimible + 1134, 16838));
    plantilla.addParameter(QStringLiteral("Criterio"));
    plantilla.addParameter(QStringLiteral("Empresa"));

    ReportSection titulo(SectionKind::PageHeader, QStringLiteral("PageHeaderSection2"), 600);
    ReportObject recuadro;
    recuadro.kind = ReportObjectKind::Box;
    recuadro.name = QStringLiteral("Box1");
    recuadro.geometry = QRect(100, 0, 5000, 500);
    titulo.addObject(recuadro);
    ReportObject texto;
    texto.name = QStringLiteral("txtTitulo");
    texto.geometry = QRect(0, 100, 5000, 300);
    titulo.addObject(texto);
    for (const auto &[nombre, x] : {std::pair{QStringLiteral("forFecha"), 8000}, std::pair{QStringLiteral("forPagina"), 9000}}) {
        ReportObject formula;
        formula.kind = ReportObjectKind::Formula;
        formula.name = nombre;
        formula.geometry = QRect(x, 0, 1500, 240);
        formula.text = QStringLiteral("PageNumber");
        titulo.addObject(formula);
    }
    plantilla.addSection(titulo);
    plantilla.addSection(ReportSection(SectionKind::PageHeader, QStringLiteral("PageHeaderSection1"), 300));
    plantilla.addSection(ReportSection(SectionKind::Detail, QStringLiteral("DetailSection1"), 240));
    plantilla.addSection(ReportSection(SectionKind::ReportFooter, QStringLiteral("ReportFooterSection1"), 300));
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
