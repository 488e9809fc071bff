/*
 * Fixture for print tests. It installs the receipts schema, the bundled parameters and the JSON
 * data files, then loads company 1 with a manual clock and the program's resources path.
 * documento() builds a receipt in memory and fills the member tax table as it adds up each line.
 * grabar() saves that receipt's lines to the working tables, posts it, and empties the table. So
 * each receipt needs documento() before grabar(), and SetUp must have loaded the company before
 * documento() asks for its tax rates.
 */
#pragma once

#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "platform/services/ManualClock.h"
#include "receipts/documento/TablasEntrada.h"
#include "receipts/grabacion/GrabacionEntrada.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

// Receipts of tests/data/receipts stored as the receipt window posts them, to print: supplier 7
// into warehouse 1, 12 of 1001 in lot L-9 at 4,40 less 10 %, 3 of 1002 loose at 1,20 and two
// serials of 1005 at 50,00, with the IGIC rates, tariffs and company data of
// tests/data/receipts/impresion/datos.json. The company's templates are the program's own.
class EntradaDePrueba : public EngineTest
{
protected:
    // User code passed to GrabacionEntrada when the receipt is posted.
    static constexpr int Usuario = 5;

    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        // Each file holds a JSON array that DataLoader loads with both the main and the accounting
        // connections. A file that cannot be opened stops SetUp.
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json", "impresion/datos.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        // Sets company 1's tax id and address columns directly, so the printed header has them.
        db->main.execute(QStringLiteral("UPDATE Empresas SET CIF = ?, Direccion = ?, CodPostal = ?, Poblacion = ?, Provincia = ? WHERE Codigo = 1"),
                         {QStringLiteral("B35999001"), QStringLiteral("C/ Diderot, 14"), QStringLiteral("35010"),
                          QStringLiteral("Las Palmas de Gran Canaria"), QStringLiteral("Las Palmas")});
        // The company is given the manual clock, so anything it reads of the current time is
        // fixed.
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        // Must succeed before documento() reads tax rates from the company.
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // Templates are looked up under the source tree's resources.
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    }

    // Worked for the cheese line: 12 × 4,40 = 52,80, and 10 % of that is 5,28. That gives importe
    // 47,52, and precioG is 47,52 / 12 = 3,96. A zero-unit line keeps its price as precioG, with
    // no division.
    static LineaEntrada linea(int articulo, const char *descripcion, double unidades, double precio, int impuesto, double descuento = 0)
    {
        LineaEntrada l;
        l.codArticulo = articulo;
        l.descripcion = QString::fromUtf8(descripcion);
        l.unidades = Currency::fromDouble(unidades);
        l.precio = Currency::fromDouble(precio);
        l.pDescuento = Currency::fromDouble(descuento);
        l.descuento = (l.unidades * l.precio).percent(l.pDescuento).round(2);
        l.importe = (l.unidades * l.precio).round(2) - l.descuento;
        l.importeCargado = l.importe;
        l.precioG = l.unidades.isZero() ? l.precio : (l.importe / l.unidades).round(4);
        l.impuesto = impuesto;
        return l;
    }

    // The receipt typed into the working tables, as the window keeps it, costed.
    DocumentoEntrada documento(int lineasSueltas = 0)
    {
        DocumentoEntrada entrada;
        // Year and code 0, so the first Guardar_Linea in grabar() assigns them.
        entrada.clave = {1, 0, 1, 0};
        entrada.proveedor = 7;
        entrada.documento = QStringLiteral("ALB-7731");
        entrada.fecha = QDate(2026, 12, 10);
        entrada.fechaCont = entrada.fecha;
        entrada.observ = QStringLiteral("Descargar por el muelle 2.");
        LineaEntrada queso = linea(1001, "Queso de cabra curado", 12, 4.4, 2, 10);
        queso.bultos = 2;
        queso.ref = QStringLiteral("QC-1");
        queso.lote = QStringLiteral("L-9");
        queso.caducidad = QDate(2027, 6, 30);
        queso.puCompra = Currency::fromDouble(4.15);
        queso.pvp = Currency::fromDouble(9.95);
        LineaEntrada bascula = linea(1005, "Báscula digital 30 kg", 2, 50, 3);
        bascula.nSeries = {QStringLiteral("BD30-0003"), QStringLiteral("BD30-0004")};
        entrada.lineas = {queso, linea(1002, "Gofio de millo 1 kg", 3, 1.2, 1), bascula};
        // Each extra line is one unit of 1002 at 1,20, added after the three fixed lines.
        for (int n = 0; n < lineasSueltas; ++n)
            entrada.lineas << linea(1002, "Gofio de millo 1 kg", 1, 1.2, 1);
        // Adds each line to the total and to the tax table under its tax code. The base is the
        // line amount, and the tax is that amount at the company's rate for the code on the
        // receipt's date, rounded to cents. The table is a member, so calling documento() twice
        // before grabar() adds the lines twice.
        for (const LineaEntrada &l : entrada.lineas) {
            entrada.importe += l.importe;
            impuestos.Sumar(l.impuesto, l.importe, l.importe.percent(empresa->PorcentajeImpuestoEn(0, l.impuesto, entrada.fecha)).round(2));
        }
        return entrada;
    }

    // Stores the receipt; its key, 0 as the code when it was refused.
    ClaveEntrada grabar(DocumentoEntrada entrada)
    {
        ScriptedDialogService dialogos;
        TablasEntrada tablas(db->main, dialogos);
        for (int n = 1; n <= entrada.lineas.size(); ++n)
            EXPECT_TRUE(tablas.Guardar_Linea(entrada, n)) << dialogos.lastText().toStdString();
        // Posts the receipt with the tax table summed by documento().
        const ResultadoGrabacionEntrada resultado = GrabacionEntrada(db->main, Usuario).Grabar(entrada, ConImpuesto, impuestos);
        EXPECT_TRUE(resultado.correcto) << resultado.mensaje.toStdString();
        // Emptied so the next documento() starts its sums from zero.
        impuestos = {};
        return resultado.clave;
    }

    // A difference noted on the loose line: one sack arrived torn.
    static void conDiferencia(DocumentoEntrada &entrada)
    {
        // Index 1 is the loose 1002 line: one unit at 1,20.
        entrada.lineas[1].diferencias = {DiferenciaEntrada{1, Currency::fromDouble(1), Currency::fromDouble(1.2), QStringLiteral("Un saco roto")}};
    }

    static constexpr int ConImpuesto = 2;
    // Fixed clock that reads a time after the receipt's date.
    const ManualClock reloj{QDateTime(QDate(2026, 12, 20), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
    TablaImpuestosEntrada impuestos;
};
