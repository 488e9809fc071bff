/*
 * Table-driven tests of the PreciosVenta pricing functions: line amounts, price increments,
 * starting discounts, cost and price-limit checks and margin text. Each test walks a case set from
 * TablasPrecios and compares amounts as text against the case's expected strings.
 * RefrescoPreciosTest then drives Refrescar_Precios through ConsultaDePrueba, a scripted price
 * look-up that records each request. A refreshed document must equal the same document entered
 * again at the new prices. A failed look-up or an overflow must leave the document exactly as it
 * was.
 */
#include "sales/lineas/PreciosVenta.h"
#include "sales/TablasPrecios.h"
#include "sales/impuestos/TotalesDocumento.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using TablasPrecios::Casos;
using TablasPrecios::Importe;
using TablasPrecios::Nombre;

// Comparing amounts as strings matches them against the table's text and makes a failing
// expectation print readable decimals.
std::string texto(Currency importe)
{
    return importe.toString().toStdString();
}

// Reads a case field as std::string. A missing key yields an empty string.
std::string texto(const QJsonObject &caso, const char *clave)
{
    return caso.value(QLatin1String(clave)).toString().toStdString();
}

Currency importe(const char *decimal)
{
    return *Currency::parse(QString::fromLatin1(decimal));
}

// Each case is checked twice: Calcular_Importe on units, price and discount alone, and Valorar on
// a full line carrying raee and ecoraee, which fills both the discount amount and the line amount.
TEST(PreciosVentaTest, LineValuesFollowTheTable)
{
    for (const QJsonValue &valor : Casos(QStringLiteral("importes"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        LineaVenta linea;
        linea.codArticulo = 1;
        linea.unidades = Importe(caso, QStringLiteral("unidades"));
        linea.precio = Importe(caso, QStringLiteral("precio"));
        linea.pDescuento = Importe(caso, QStringLiteral("descuento"));
        linea.raee = Importe(caso, QStringLiteral("raee"));
        linea.ecoraee = Importe(caso, QStringLiteral("ecoraee"));

        EXPECT_EQ(texto(PreciosVenta::Calcular_Importe(linea.unidades, linea.precio, linea.pDescuento)),
                  texto(caso, "importe"));
        PreciosVenta::Valorar(linea);
        EXPECT_EQ(texto(linea.descuento), texto(caso, "importeDescuento"));
        EXPECT_EQ(texto(linea.importeLinea), texto(caso, "importeLinea"));
    }
}

TEST(PreciosVentaTest, IncrementsAreAddedOnThePriceAndRoundedToThePriceDecimals)
{
    for (const QJsonValue &valor : Casos(QStringLiteral("incrementos"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        PrecioVenta consulta;
        consulta.precio = Importe(caso, QStringLiteral("precio"));
        consulta.incrementoCliente = Importe(caso, QStringLiteral("cliente"));
        // PrecioEntrada applies the customer increment and the document increment to the looked-up
        // price and rounds to the case's number of decimals.
        const Currency precio = PreciosVenta::PrecioEntrada(consulta, Importe(caso, QStringLiteral("documento")),
                                                            caso.value(QStringLiteral("decimales")).toInt());
        EXPECT_EQ(texto(precio), texto(caso, "esperado"));
    }
}

TEST(PreciosVentaTest, TheStartingDiscountAndItsLockFollowTheModeAndTheDecorator)
{
    for (const QJsonValue &valor : Casos(QStringLiteral("descuentos"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        PrecioVenta consulta;
        consulta.descuento = Importe(caso, QStringLiteral("consulta"));
        // Left empty unless the case names a decorator, so the tables cover the call both with and
        // without one.
        std::optional<Currency> decorador;
        if (caso.contains(QStringLiteral("decorador")))
            decorador = Importe(caso, QStringLiteral("decorador"));
        // Descuento yields the starting percentage and whether the clerk may change it, chosen by
        // the case's mode.
        const auto inicial = PreciosVenta::Descuento(consulta, caso.value(QStringLiteral("modo")).toInt(), decorador);
        EXPECT_EQ(texto(inicial.porcentaje), texto(caso, "descuento"));
        EXPECT_EQ(inicial.bloqueado, caso.value(QStringLiteral("bloqueado")).toBool());
    }
    // A second case set within "descuentos" checks whether a typed discount is within its maximum.
    for (const QJsonValue &valor : Casos(QStringLiteral("descuentos"), QStringLiteral("maximos"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        EXPECT_EQ(PreciosVenta::DescuentoPermitido(Importe(caso, QStringLiteral("descuento")),
                                                   Importe(caso, QStringLiteral("maximo"))),
                  caso.value(QStringLiteral("permitido")).toBool());
    }
}

TEST(PreciosVentaTest, APriceBelowCostWarnsOrStopsByMode)
{
    // Maps the table's names to the enum. at() throws on a name not listed here, which fails the
    // test.
    const std::map<QString, PreciosVenta::ControlCosto> controles{
        {QStringLiteral("aceptar"), PreciosVenta::ControlCosto::Aceptar},
        {QStringLiteral("avisar"), PreciosVenta::ControlCosto::Avisar},
        {QStringLiteral("detener"), PreciosVenta::ControlCosto::Detener}};
    for (const QJsonValue &valor : Casos(QStringLiteral("precio-costo"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // The verdict depends on the price, the discount, the cost and the mode: accept, warn or
        // stop.
        const auto control = PreciosVenta::PrecioContraCosto(
            Importe(caso, QStringLiteral("precio")), Importe(caso, QStringLiteral("descuento")),
            Importe(caso, QStringLiteral("costo")), caso.value(QStringLiteral("modo")).toInt());
        EXPECT_EQ(control, controles.at(caso.value(QStringLiteral("esperado")).toString()));
    }
}

TEST(PreciosVentaTest, TypedPricesStayUnderTheLimitUntilTheTariffPickerIsUsed)
{
    for (const QJsonValue &valor : Casos(QStringLiteral("limites-precio"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // tarifasUsadas says whether the tariff picker was used, which lifts the limit on typed
        // prices.
        EXPECT_EQ(PreciosVenta::PrecioPermitido(Importe(caso, QStringLiteral("precio")),
                                                caso.value(QStringLiteral("tarifasUsadas")).toBool()),
                  caso.value(QStringLiteral("permitido")).toBool());
    }
}

TEST(PreciosVentaTest, TheMarginTextShowsCostMarkupAndMargin)
{
    for (const QJsonValue &valor : Casos(QStringLiteral("margenes"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        // puc and the number of decimals select how cost, markup and margin are written.
        const QString margen = PreciosVenta::Texto_Margen(
            Importe(caso, QStringLiteral("costo")), Importe(caso, QStringLiteral("precio")),
            caso.value(QStringLiteral("puc")).toBool(), caso.value(QStringLiteral("decimales")).toInt());
        EXPECT_EQ(margen.toStdString(), texto(caso, "esperado"));
    }
}

// A price look-up with fixed answers per article; counts what it was asked.
class ConsultaDePrueba
{
public:
    // Fixed answers keyed by article code. Tests change entries between calls to simulate new
    // prices.
    std::map<int, PrecioVenta> precios;
    // Every request in call order, so a test can check which lines were asked for and with what
    // fields.
    QList<ConsultaPrecio> consultas;
    // The text handed back when an article has no entry.
    QString error;

    // The returned function captures this, so it is only usable while this object lives. An
    // unknown article sets the error text and yields nullopt, which is how the tests make a
    // look-up fail.
    PreciosVenta::Consulta funcion()
    {
        return [this](const ConsultaPrecio &consulta, QString &textoError) -> std::optional<PrecioVenta> {
            consultas.append(consulta);
            const auto encontrado = precios.find(consulta.articulo);
            if (encontrado == precios.end()) {
                textoError = error;
                return std::nullopt;
            }
            return encontrado->second;
        };
    }
};

// precio and precioG get the same value. The cost is fixed at 4.1234 for every article.
PrecioVenta precioDe(const char *precio, const char *incrementoCliente, const char *pvpBase)
{
    PrecioVenta consulta;
    consulta.precio = importe(precio);
    consulta.precioG = importe(precio);
    consulta.incrementoCliente = importe(incrementoCliente);
    consulta.pvpBase = importe(pvpBase);
    consulta.costo = importe("4.1234");
    return consulta;
}

class RefrescoPreciosTest : public testing::Test
{
protected:
    // Prices are entered with two decimals, which fixes the rounding in the worked examples below.
    static constexpr int Decimales = 2;

    // A line as the commit leaves it: priced from the look-up, the typed quantity and discount.
    LineaVenta entrar(int articulo, const char *unidades, const char *descuento, Currency incremento)
    {
        LineaVenta linea;
        linea.codArticulo = articulo;
        linea.unidades = importe(unidades);
        linea.pDescuento = importe(descuento);
        // Articles 1, 2 and 3 get qualities 1, 2 and 0, so a test can see that each line's own
        // quality reaches the look-up.
        linea.cualidadX = articulo % 3;
        // Prices the line from the look-up's current answer for the article, as committing a typed
        // line does.
        PreciosVenta::Preciar(linea, consulta.precios.at(articulo), incremento, Decimales);
        return linea;
    }

    // Builds article 1, a comment, article 2 and article 3 with a negative quantity. The comment
    // sits between article lines, so a refresh must skip a non-article line in the middle.
    DocumentoVenta documento(Currency incremento)
    {
        DocumentoVenta doc;
        doc.lineas = {entrar(1, "3", "10", incremento), entrar(2, "1.5", "0", incremento)};
        LineaVenta comentario;
        comentario.codArticulo = LineaVenta::Comentario;
        comentario.descripcion = QStringLiteral("Entregar por la tarde");
        doc.lineas.insert(1, comentario);
        doc.lineas.append(entrar(3, "-2", "5", incremento));
        // Totals are recalculated from the lines, so comparing documents also compares totals.
        doc.totales = TotalesDocumento::Calcular(doc.lineas);
        return doc;
    }

    void SetUp() override
    {
        consulta.precios[1] = precioDe("9.99", "3", "9.99");
        consulta.precios[2] = precioDe("1.235", "0", "1.3");
        // Article 2 carries a raee amount and a three-decimal price, which exercises rounding to
        // two decimals.
        consulta.precios[2].raee = importe("0.125");
        consulta.precios[3] = precioDe("20", "3", "21");
    }

    ConsultaDePrueba consulta;
    // The test reads customer 10 and warehouse 2 back from the recorded look-ups.
    ConsultaPrecio base{0, 10, QDate(2026, 12, 13), ConsultaPrecio::TarifaEstipulada, 2};
};

TEST_F(RefrescoPreciosTest, ARefreshedLineHoldsWhatEnteringItAgainGives)
{
    DocumentoVenta doc = documento(importe("0"));
    // The date changed: new prices; the document increment changed too.
    consulta.precios[1] = precioDe("10.01", "3", "10.5");
    consulta.precios[3].convenio = QStringLiteral("Convenio 7");
    const Currency incremento = importe("7");

    // nullopt means success. The refresh uses the new look-up answers and the new increment of 7.
    ASSERT_EQ(PreciosVenta::Refrescar_Precios(doc, consulta.funcion(), base, incremento, Decimales), std::nullopt);

    // The reference is the same document entered from scratch under the same answers and
    // increment.
    const DocumentoVenta otraVez = documento(incremento);
    EXPECT_EQ(doc.lineas, otraVez.lineas);
    EXPECT_EQ(doc.totales, otraVez.totales);
    // 10.01 + 3 % + 7 % = 11.011, entered as 11.01 and valued from that price.
    EXPECT_EQ(texto(doc.lineas[0].precio), "11.01");
    // 3 × 11.01 = 33.03, less 10 % = 29.727, rounded to 29.73.
    EXPECT_EQ(texto(doc.lineas[0].importeLinea), "29.73");
    EXPECT_EQ(texto(doc.lineas[0].pDescuento), "10");
}

TEST_F(RefrescoPreciosTest, EachArticleLineIsAskedForWithItsQualitiesAndNoQuantity)
{
    DocumentoVenta doc = documento(importe("0"));
    ASSERT_EQ(PreciosVenta::Refrescar_Precios(doc, consulta.funcion(), base, importe("0"), Decimales), std::nullopt);
    // Three article lines give three look-ups; the comment is not asked for. Index 1 is therefore
    // article 2.
    ASSERT_EQ(consulta.consultas.size(), 3);
    EXPECT_EQ(consulta.consultas[1].articulo, 2);
    EXPECT_EQ(consulta.consultas[1].cualidadX, 2);
    EXPECT_EQ(consulta.consultas[1].cliente, 10);
    EXPECT_EQ(consulta.consultas[1].almacen, 2);
    // Lines are asked for without their quantity.
    EXPECT_TRUE(consulta.consultas[1].cantidad.isZero());
    EXPECT_EQ(doc.lineas[1].descripcion, QStringLiteral("Entregar por la tarde"));
}

TEST_F(RefrescoPreciosTest, AFailedLookUpLeavesTheDocumentAsItWas)
{
    DocumentoVenta doc = documento(importe("0"));
    const DocumentoVenta antes = doc;
    // Article 1 gets a new price before the failure on article 3. A partial update of the first
    // line would therefore show in the comparison with antes.
    consulta.precios[1] = precioDe("50", "0", "50");
    consulta.precios.erase(3);
    consulta.error = QStringLiteral("Se perdió la conexión.");

    const auto error = PreciosVenta::Refrescar_Precios(doc, consulta.funcion(), base, importe("0"), Decimales);

    // The result is the refresh prefix followed by the look-up's own error text.
    EXPECT_EQ(error, QStringLiteral("Error al refrescar las líneas del documento.\nSe perdió la conexión."));
    EXPECT_EQ(doc, antes);
}

TEST_F(RefrescoPreciosTest, AnOverflowIsAnErrorAndChangesNothing)
{
    DocumentoVenta doc = documento(importe("0"));
    // Index 2 is article 2, because the comment occupies index 1. 100000 units at 900000000000000
    // is 9 × 10^19, beyond what the amounts can hold.
    doc.lineas[2].unidades = importe("100000");
    const DocumentoVenta antes = doc;
    consulta.precios[2] = precioDe("900000000000000", "0", "0");

    const auto error = PreciosVenta::Refrescar_Precios(doc, consulta.funcion(), base, importe("0"), Decimales);

    ASSERT_TRUE(error.has_value());
    // Only the prefix is checked; the overflow text after it is not pinned down.
    EXPECT_TRUE(error->startsWith(QStringLiteral("Error al refrescar las líneas del documento.\n")));
    EXPECT_EQ(doc, antes);
}

}
