/*
 * Tests how EntradaLinea confirms a typed sale line into a DocumentoVenta. Each confirmation must
 * update the line collection, the document totals and the working tables (TablasTrabajo) together,
 * or change none of them. The fixture loads company 1 and gives the document a delivery-note
 * header. Each test then builds EntradaLinea objects over that same document, tables and scripted
 * dialog service, with Reglas switching the optional checks. The tests assert the dialogs counted
 * and shown, which check refused a line, and that coincidenLasTablas finds the document and the
 * stored working copy equal.
 */
#include "sales/lineas/EntradaLinea.h"
#include "sales/TablasPrecios.h"

#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using TablasPrecios::Importe;
using TablasPrecios::Nombre;

// Stored as the company's UsuarioActual parameter in SetUp.
constexpr int Usuario = 5;

// Turns a decimal literal written with a point into Currency; the parsed optional is dereferenced
// directly, and every caller passes a literal.
Currency importe(const char *decimal)
{
    return *Currency::parse(QString::fromLatin1(decimal));
}

// The entry line as the article look-up and the typed figures leave it.
LineaVenta entrada(int articulo, const char *unidades, const char *precio = "9.99", const char *descuento = "10")
{
    // pvpBase is set to the typed price, so base and price agree unless a test changes one of
    // them.
    LineaVenta linea;
    linea.codArticulo = articulo;
    linea.descripcion = QStringLiteral("Artículo %1").arg(articulo);
    linea.unidades = importe(unidades);
    linea.precio = importe(precio);
    linea.pvpBase = linea.precio;
    linea.pDescuento = importe(descuento);
    return linea;
}

// Each TEST_P runs once per database engine through INSTANTIATE_ON_BOTH_ENGINES at the end of the
// file.
class EntradaLineaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Company 1 must exist before clsEmpresa::Cargar, which the next lines require to succeed.
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (1, 'Demo', 1)"));
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setParametro(QStringLiteral("UsuarioActual"), Usuario);
        // The working tables share the scripted dialogs with EntradaLinea, so a message raised
        // while writing them is counted by the same dialogos.count().
        tablas = std::make_unique<TablasTrabajo>(db->main, *empresa, dialogos);
        // A billable delivery note for customer 430; the date matches the manual clock so no date
        // check interferes.
        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        documento.cabecera.serie = 1;
        documento.cabecera.almacen = 1;
        documento.cabecera.almacenStock = 1;
        documento.cabecera.cliente = 430;
        documento.cabecera.fecha = QDate(2026, 12, 13);
    }

    // Each call returns a new EntradaLinea, but the document, tables and dialogs are the
    // fixture's, so lines confirmed through one instance are seen by the next.
    EntradaLinea entradaLinea(EntradaLinea::Reglas reglas = {})
    {
        return EntradaLinea(documento, *tablas, dialogos, reglas);
    }

    // What the working tables hold must be what the document holds, totals included.
    void coincidenLasTablas()
    {
        // The totals must be exactly what TotalesDocumento::Calcular gives for the current lines,
        // not a running sum that could drift.
        EXPECT_EQ(documento.totales, TotalesDocumento::Calcular(documento.lineas));
        // Reads the working copy back by the code the tables were given, and compares it line by
        // line in order.
        const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
        ASSERT_TRUE(leido.has_value());
        ASSERT_EQ(leido->lineas.size(), documento.lineas.size());
        for (qsizetype i = 0; i < documento.lineas.size(); ++i) {
            SCOPED_TRACE(i + 1);
            EXPECT_EQ(leido->lineas[i].codArticulo, documento.lineas[i].codArticulo);
            EXPECT_EQ(leido->lineas[i].unidades, documento.lineas[i].unidades);
            EXPECT_EQ(leido->lineas[i].precio, documento.lineas[i].precio);
            EXPECT_EQ(leido->lineas[i].descuento, documento.lineas[i].descuento);
        }
        EXPECT_EQ(leido->totales.importe, documento.totales.importe);
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(10, 0))};
    std::unique_ptr<clsEmpresa> empresa;
    ScriptedDialogService dialogos;
    std::unique_ptr<TablasTrabajo> tablas;
    DocumentoVenta documento;
};

// Each JSON case is one line with its expected discount amount, line amount and base; the cases
// run against one growing document.
TEST_P(EntradaLineaTest, CommitValuesFollowTheTable)
{
    const QJsonArray casos = TablasPrecios::Casos(QStringLiteral("../entrada/confirmacion"));
    int articulo = 0;
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        LineaVenta linea;
        // A distinct article code per case keeps the cases from counting as repeated articles.
        linea.codArticulo = ++articulo;
        linea.unidades = Importe(caso, QStringLiteral("unidades"));
        linea.precio = Importe(caso, QStringLiteral("precio"));
        linea.pDescuento = Importe(caso, QStringLiteral("descuento"));
        linea.raee = Importe(caso, QStringLiteral("raee"));
        linea.ecoraee = Importe(caso, QStringLiteral("ecoraee"));
        linea.pvpBase = Importe(caso, QStringLiteral("pvpBase"));
        // Totals are captured before the commit so the checks below measure only what this line
        // added.
        const TotalesVenta antes = documento.totales;

        // A position of 0 appends the line.
        ASSERT_TRUE(entradaLinea().Confirmar(linea, 0));

        const LineaVenta &confirmada = documento.lineas.last();
        EXPECT_EQ(confirmada.descuento.toString(), Importe(caso, QStringLiteral("importeDescuento")).toString());
        EXPECT_EQ(confirmada.importeLinea.toString(), Importe(caso, QStringLiteral("importeLinea")).toString());
        // The document total must grow by exactly the confirmed line amount, and the units by the
        // typed units.
        EXPECT_EQ((documento.totales.importe - antes.importe).toString(), confirmada.importeLinea.toString());
        EXPECT_EQ((documento.totales.unidades - antes.unidades).toString(), linea.unidades.toString());
        EXPECT_EQ((documento.totales.importeBase - antes.importeBase).toString(),
                  Importe(caso, QStringLiteral("importeBase")).toString());
    }
    // Every case must have been appended, none replaced.
    EXPECT_EQ(documento.lineas.size(), casos.size());
    coincidenLasTablas();
    // A table case that raised a dialog fails here, with the dialog's text.
    EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
}

TEST_P(EntradaLineaTest, ChangingALineReplacesItInTheCollectionTotalsAndTables)
{
    EntradaLinea confirmar = entradaLinea();
    ASSERT_TRUE(confirmar.Confirmar(entrada(10, "3"), 0));
    ASSERT_TRUE(confirmar.Confirmar(entrada(11, "2", "4.5", "0"), 0));

    // Position 1 replaces the first line. Worked: 5 × 8 with no discount = 40; the second line is
    // 2 × 4.5 = 9, so the total is 49 and the units are 5 + 2 = 7.
    ASSERT_TRUE(confirmar.Confirmar(entrada(10, "5", "8", "0"), 1));

    ASSERT_EQ(documento.lineas.size(), 2);
    EXPECT_EQ(documento.lineas[0].importeLinea, importe("40"));
    EXPECT_EQ(documento.totales.importe, importe("49"));
    EXPECT_EQ(documento.totales.unidades, importe("7"));
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, TheRepeatedArticleCheckLeavesOutTheLineBeingChanged)
{
    // noRepetidos refuses an article that already appears on another line.
    EntradaLinea confirmar = entradaLinea({.noRepetidos = true});
    ASSERT_TRUE(confirmar.Confirmar(entrada(10, "3"), 0));
    ASSERT_TRUE(confirmar.Confirmar(entrada(11, "2"), 0));
    const DocumentoVenta antes = documento;

    // Appending article 10 again is refused with the repeated-article message.
    EXPECT_FALSE(confirmar.Confirmar(entrada(10, "1"), 0));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No se permiten añadir Artículos Repetidos."));
    EXPECT_FALSE(confirmar.Confirmar(entrada(11, "1"), 1));
    EXPECT_EQ(documento, antes);
    EXPECT_EQ(dialogos.count(), 2);

    EXPECT_TRUE(confirmar.Confirmar(entrada(10, "4"), 1));
    EXPECT_EQ(documento.lineas[0].unidades, importe("4"));
    coincidenLasTablas();
    EXPECT_EQ(dialogos.count(), 2);
}

TEST_P(EntradaLineaTest, RepeatedArticlesAreAllowedWithoutTheParameter)
{
    // Reglas::leer with no Albaran_NoArticulosRepetidos parameter set leaves repeats allowed.
    EntradaLinea confirmar = entradaLinea(EntradaLinea::Reglas::leer(*empresa, documento.tipoDoc));
    ASSERT_TRUE(confirmar.Confirmar(entrada(10, "3"), 0));
    EXPECT_TRUE(confirmar.Confirmar(entrada(10, "3"), 0));

    // A value of -1 turns the check on for this document type; only rules read after the change
    // see it.
    empresa->setParametro(QStringLiteral("Albaran_NoArticulosRepetidos"), -1);
    EntradaLinea conParametro = entradaLinea(EntradaLinea::Reglas::leer(*empresa, documento.tipoDoc));
    EXPECT_FALSE(conParametro.Confirmar(entrada(10, "3"), 0));
    // The two lines confirmed before the parameter stay; the refused third one is not added.
    EXPECT_EQ(documento.lineas.size(), 2);
}

TEST_P(EntradaLineaTest, AFailedSaveLeavesTheLinesAndTotalsAsTheyWere)
{
    EntradaLinea confirmar = entradaLinea();
    ASSERT_TRUE(confirmar.Confirmar(entrada(10, "3"), 0));
    ASSERT_TRUE(confirmar.Confirmar(entrada(11, "2"), 0));
    const DocumentoVenta antes = documento;
    // With the working lines table renamed, both an append and a change must fail to save and
    // leave lines and totals untouched.
    db->main.execute(QStringLiteral("ALTER TABLE Temp_FactExt_Lineas RENAME TO Retirada"));

    EXPECT_FALSE(confirmar.Confirmar(entrada(12, "1"), 0));
    EXPECT_EQ(documento, antes);
    EXPECT_FALSE(confirmar.Confirmar(entrada(10, "7", "20", "0"), 1));
    EXPECT_EQ(documento, antes);

    // The table is restored before coincidenLasTablas, which reads it back.
    db->main.execute(QStringLiteral("ALTER TABLE Retirada RENAME TO Temp_FactExt_Lineas"));
    EXPECT_EQ(dialogos.count(), 2);
    // Each failed save shows one warning titled as the checks' messages are.
    EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("¡ Atención !"));
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, ChecksThatStopTheCommitChangeNothing)
{
    struct Caso
    {
        const char *nombre;
        LineaVenta linea;
        EntradaLinea::Reglas reglas;
        QString mensaje;   // empty: stops silently
        QString titulo;
    };
    // 10 less 10 % gives 9, below the cost of 9.01.
    LineaVenta bajoCosto = entrada(12, "1", "10", "10");
    bajoCosto.costo = importe("9.01");
    // Serial numbers cannot be tracked on 1.5 units.
    LineaVenta serieFraccionada = entrada(13, "1.5");
    serieFraccionada.controlNSerie = true;
    // Builds a line of article 16 with the given number of boxes (bultos).
    const auto cajas = [](int bultos) {
        LineaVenta linea = entrada(16, "1");
        linea.bultos = bultos;
        return linea;
    };
    // An empty message means the check refuses without any dialog. The messages show the figures
    // formatted with comma decimals and point thousands.
    const QList<Caso> casos{
        {"sin artículo", entrada(0, "1"), {}, {}, {}},
        {"cantidad 0", entrada(14, "0"), {}, {}, {}},
        {"precio bajo el costo, prohibido", bajoCosto, {.pvpVsCosto = 2},
         QStringLiteral("El PVP especificado, es menor que el COSTO del artículo."), QStringLiteral("¡¡¡ PROHIBIDO CONTINUAR !!!")},
        {"números de serie de cantidades no enteras", serieFraccionada, {},
         QStringLiteral("No puede controlar los números de serie de cantidades no enteras"), QStringLiteral("¡ Atención !")},
        {"descuento negativo", entrada(15, "1", "10", "-5"), {},
         QStringLiteral("El descuento de la línea (-5,00 %) debe estar entre 0 y 100 %."), QStringLiteral("¡ Atención !")},
        {"descuento de más del 100 %", entrada(15, "1", "1.92", "150"), {},
         QStringLiteral("El descuento de la línea (150,00 %) debe estar entre 0 y 100 %."), QStringLiteral("¡ Atención !")},
        {"demasiadas unidades", entrada(15, "-100000.001", "1", "0"), {},
         QStringLiteral("Las unidades de la línea (-100.000,001) no pueden pasar de 100000."), QStringLiteral("¡ Atención !")},
        {"precio excesivo", entrada(15, "1", "100000000", "0"), {},
         QStringLiteral("El precio de la línea (100.000.000,0000) no puede pasar de 99999999."), QStringLiteral("¡ Atención !")},
        {"demasiadas cajas", cajas(10001), {},
         QStringLiteral("Las cajas de la línea (10001) no pueden pasar de 10000."), QStringLiteral("¡ Atención !")},
    };
    // One line is confirmed first so each refusal is checked against a non-empty document.
    ASSERT_TRUE(entradaLinea().Confirmar(entrada(10, "3"), 0));
    const DocumentoVenta antes = documento;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Dialogs are cleared per case so each refusal is counted alone.
        dialogos.clear();
        EXPECT_FALSE(entradaLinea(caso.reglas).Confirmar(caso.linea, 0));
        EXPECT_EQ(documento, antes);
        if (caso.mensaje.isEmpty()) {
            EXPECT_EQ(dialogos.count(), 0);
        } else {
            ASSERT_EQ(dialogos.count(), 1);
            EXPECT_EQ(dialogos.lastText(), caso.mensaje);
            EXPECT_EQ(dialogos.shown().first().title, caso.titulo);
        }
    }
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, TheLimitsThemselvesAreAccepted)
{
    // The bounds are inclusive in both signs: -100000 units, a price of -99999999, a 100 %
    // discount and -10000 boxes are all accepted.
    LineaVenta mayor = entrada(10, "-100000", "-99999999", "100");
    mayor.bultos = -10000;
    EXPECT_TRUE(entradaLinea().Confirmar(mayor, 0));
    EXPECT_TRUE(entradaLinea().Confirmar(entrada(11, "100000", "99999999", "0"), 0));
    EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, ALineTheTotalsCannotHoldIsRefusedAndChangesNothing)
{
    EntradaLinea confirmar = entradaLinea();
    // Each such line adds 100000 × 99999999 to the total amount.
    const LineaVenta mayor = entrada(10, "100000", "99999999", "0");
    DocumentoVenta antes = documento;
    // Confirms until one is refused; antes keeps the document as it was after the last accepted
    // line.
    while (confirmar.Confirmar(mayor, 0))
        antes = documento;

    EXPECT_EQ(documento, antes);
    // Many lines are taken before the totals limit is reached, so the refusal is not a per-line
    // limit.
    EXPECT_GT(documento.lineas.size(), 90);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Con esta línea, los totales del documento sobrepasarían el máximo que se puede guardar."));
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, APriceBelowCostIsWarnedAndTakenInWarningMode)
{
    // Same figures as bajoCosto: 9 after the discount against a cost of 9.01.
    LineaVenta linea = entrada(12, "1", "10", "10");
    linea.costo = importe("9.01");
    // Mode 1 warns once and still takes the line, unlike mode 2 above.
    EXPECT_TRUE(entradaLinea({.pvpVsCosto = 1}).Confirmar(linea, 0));
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("¡¡¡ ATENCIÓN !!!"));
    EXPECT_EQ(documento.lineas.size(), 1);
}

TEST_P(EntradaLineaTest, SalesOfInvoicesAndDeliveryNotesTakeTheDefaultSupplyType)
{
    // In a sale, a positive line takes the default supply type 2.
    ASSERT_TRUE(entradaLinea({.tipoSuministro = 2}).Confirmar(entrada(10, "3"), 0));
    // A negative line in a sale gets 0.
    ASSERT_TRUE(entradaLinea({.tipoSuministro = 2}).Confirmar(entrada(11, "-3"), 0));
    EXPECT_EQ(documento.lineas[0].tipoSuministro, 2);
    EXPECT_EQ(documento.lineas[1].tipoSuministro, 0);

    // In a credit (Abono) a negative line takes the default.
    documento.cabecera.tipo = OperacionVenta::Abono;
    ASSERT_TRUE(entradaLinea({.tipoSuministro = 2}).Confirmar(entrada(11, "-3"), 0));
    EXPECT_EQ(documento.lineas[2].tipoSuministro, 2);

    // A quotation never takes the default, even with positive units.
    documento.tipoDoc = TipoDoc::Presupuesto;
    ASSERT_TRUE(entradaLinea({.tipoSuministro = 2}).Confirmar(entrada(12, "3"), 0));
    EXPECT_EQ(documento.lineas[3].tipoSuministro, 0);
}

TEST_P(EntradaLineaTest, TheDecoratorsCapLowersTheDiscountOnceTheUserAccepts)
{
    // The cap applies only once the header has a decorator; before that the 10 % discount stays.
    const EntradaLinea::Reglas reglas{.maximoDecorador = importe("5")};
    ASSERT_TRUE(entradaLinea(reglas).Confirmar(entrada(10, "3"), 0));
    EXPECT_EQ(documento.lineas[0].pDescuento, importe("10")) << "sin decorador no hay tope";
    EXPECT_EQ(dialogos.count(), 0);

    documento.cabecera.decorador = 3;
    const DocumentoVenta antes = documento;
    // The scripted answer No rejects the lowered discount, so the line is not taken and the
    // question's default button must be No.
    dialogos.answer(DialogButton::No);
    EXPECT_FALSE(entradaLinea(reglas).Confirmar(entrada(11, "3"), 0));
    EXPECT_EQ(documento, antes);
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.shown().first().defaultButton, DialogButton::No);
    EXPECT_TRUE(dialogos.lastText().startsWith(QStringLiteral("El descuento que ha aplicado es superior al máximo")));

    dialogos.answer(DialogButton::Yes);
    // Answering Yes lowers 10 % to 5 %. Worked: 3 × 9.99 = 29.97; 5 % of it is 1.4985, stored as
    // 1.5, leaving 28.47.
    ASSERT_TRUE(entradaLinea(reglas).Confirmar(entrada(11, "3"), 0));
    const LineaVenta &linea = documento.lineas.last();
    EXPECT_EQ(linea.pDescuento, importe("5"));
    EXPECT_EQ(linea.descuento, importe("1.5"));
    EXPECT_EQ(linea.importeLinea, importe("28.47"));
    EXPECT_EQ(dialogos.count(), 2);
    // A discount equal to the cap asks nothing, so the count stays at 2.
    EXPECT_TRUE(entradaLinea(reglas).Confirmar(entrada(12, "3", "9.99", "5"), 0)) << "en el tope no se pregunta";
    EXPECT_EQ(dialogos.count(), 2);
    coincidenLasTablas();
}

TEST_P(EntradaLineaTest, TheDecoratorsCapIsReadFromItsParameter)
{
    // The parameter is written with a decimal comma and read as 7.5.
    empresa->setParametro(QStringLiteral("Decor_DtoMaximo"), QStringLiteral("7,5"));
    EXPECT_EQ(EntradaLinea::Reglas::leer(*empresa, documento.tipoDoc).maximoDecorador, importe("7.5"));
}

INSTANTIATE_ON_BOTH_ENGINES(EntradaLineaTest);

}
