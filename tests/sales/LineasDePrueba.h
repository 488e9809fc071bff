#pragma once

#include "catalogue/MaestrosDePrueba.h"
#include "sales/SelectoresDePrueba.h"

#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/clsArticulos.h"
#include "sales/lineas/ColumnasFacturacion.h"
#include "sales/lineas/ComandosLinea.h"
#include "sales/lineas/EntradaArticulo.h"
#include "sales/lineas/EntradaLinea.h"
#include "sales/lineas/ExistenciasLinea.h"
#include "sales/lineas/ModeloLineas.h"
#include "sales/documento/TablasTrabajo.h"
#include "support/ScriptedDialogService.h"

// A delivery note of the test catalogue being typed: article entry, the line commit with its
// pickers, the line commands, the grid and the working tables, as the sales window wires them.
// Articles: 100 and 200 plain, priced 2.50 and 4.00 in tariff 1; 101 lot-controlled at 1.20 in a
// warehouse that keeps lots, with lots 11 ("L-A", 2027-03-01) and 12 ("L-B", 2027-06-01).
class LineasTest : public CatalogoDePruebaTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Types an article and its quantity and commits the line; lineaCambiada as EntradaLinea takes it.
    bool teclear(int articulo, const char *unidades, int lineaCambiada = 0);
    // The working tables, the grid and the totals say the same thing about the document.
    void coinciden();
    // Rows of a working table for the document.
    int filas(const QString &tabla) const;

    static Currency importe(const char *texto) { return *Currency::parse(QString::fromLatin1(texto)); }
    static LoteDisponible loteA() { return {11, QStringLiteral("L-A"), QDate(2027, 3, 1), {}, {}, importe("50")}; }

    ScriptedDialogService dialogos;
    SelectoresDePrueba selectores;
    DocumentoVenta documento;
    std::unique_ptr<TablasTrabajo> tablas;
    std::unique_ptr<ExistenciasLinea> existencias;
    std::unique_ptr<clsArticulos> articulos;
    std::unique_ptr<DatosVentaArticulo> precios;
    std::unique_ptr<EntradaArticulo> entradaArticulo;
    std::unique_ptr<EntradaLinea> entradaLinea;
    std::unique_ptr<ComandosLinea> comandos;
    ColumnasFacturacion columnas{QStringLiteral("Talla"), QStringLiteral("Color")};
    std::unique_ptr<ModeloLineas> modelo;
    EntradaArticulo::Documento contexto;
};
