/*
 * Checks the document tax calculation against the "impuestos" case table. Each JSON case is turned
 * into sales lines, each valued with PreciosVenta::Valorar, plus a header, a regime number and a
 * rate lookup by tax type, and ImpuestosDocumento::Calcular is run on them. The tests compare the
 * per-type base and quota triples and whichever totals a case lists, and check that bases, quotas
 * and total add up. They also check that reversing the line order changes nothing. A fixed line
 * shows how the amount and the unit price with tax come out at several rates.
 */
#include "sales/impuestos/ImpuestosDocumento.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/TablasPrecios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

using TablasPrecios::Casos;
using TablasPrecios::Importe;
using TablasPrecios::Nombre;

// Amounts are compared as their text, so a failure prints readable figures and the expectations
// can be written as strings.
std::string texto(Currency importe)
{
    return importe.toString().toStdString();
}

QString clave(const char *nombre)
{
    return QString::fromLatin1(nombre);
}

// A row without "articulo" gets article code 1. Each line is valued before it is appended, so the
// calculation sees derived figures such as importeLinea.
QList<LineaVenta> lineasDe(const QJsonArray &filas)
{
    QList<LineaVenta> lineas;
    for (const QJsonValue &valor : filas) {
        const QJsonObject fila = valor.toObject();
        LineaVenta linea;
        linea.codArticulo = fila.value(clave("articulo")).toInt(1);
        linea.unidades = Importe(fila, clave("unidades"));
        linea.precio = Importe(fila, clave("precio"));
        linea.pDescuento = Importe(fila, clave("descuento"));
        linea.raee = Importe(fila, clave("raee"));
        linea.ecoraee = Importe(fila, clave("ecoraee"));
        linea.tipoImpuestoAplicado = fila.value(clave("tipo")).toInt();
        PreciosVenta::Valorar(linea);
        lineas.append(linea);
    }
    return lineas;
}

CabeceraVenta cabeceraDe(const QJsonObject &datos)
{
    CabeceraVenta cabecera;
    cabecera.dto1 = Importe(datos, clave("dto1"));
    cabecera.tDto1 = datos.value(clave("tDto1")).toInt();
    cabecera.dto2 = Importe(datos, clave("dto2"));
    cabecera.tDto2 = datos.value(clave("tDto2")).toInt();
    cabecera.gdf = Importe(datos, clave("gdf"));
    cabecera.tGdf = datos.value(clave("tGdf")).toInt();
    cabecera.portes = datos.value(clave("portes")).toInt();
    cabecera.vPortes = Importe(datos, clave("vPortes"));
    cabecera.tPortes = datos.value(clave("tPortes")).toInt();
    // When the case gives no codIgic, the header falls back to RegimenImpuesto::TipoEstipulado.
    cabecera.codIgic = datos.value(clave("codIgic")).toInt(RegimenImpuesto::TipoEstipulado);
    cabecera.tipo = datos.value(clave("operacion")).toInt();
    return cabecera;
}

// The object's keys are tax-type numbers written as text. The returned lambda owns its copy of the
// map, so it stays usable after this function returns, and a type missing from the table yields a
// default Currency.
RegimenImpuesto::Porcentaje tasasDe(const QJsonObject &tasas)
{
    std::map<int, Currency> porTipo;
    for (auto i = tasas.begin(); i != tasas.end(); ++i)
        porTipo[i.key().toInt()] = Importe(tasas, i.key());
    return [porTipo](int tipo) {
        const auto encontrado = porTipo.find(tipo);
        return encontrado == porTipo.end() ? Currency() : encontrado->second;
    };
}

// Reads the "cabecera", "regimen" and "tasas" members of one case and runs the calculation on the
// given lines, so callers can reorder the lines first.
ImpuestosDocumento::Resultado calcular(const QJsonObject &caso, const QList<LineaVenta> &lineas)
{
    return ImpuestosDocumento::Calcular(lineas, cabeceraDe(caso.value(clave("cabecera")).toObject()),
                                        caso.value(clave("regimen")).toInt(), tasasDe(caso.value(clave("tasas")).toObject()));
}

TEST(ImpuestosDocumentoTest, BasesAndQuotasPerTypeFollowTheTable)
{
    for (const QJsonValue &valor : Casos(clave("impuestos"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        const auto resultado = calcular(caso, lineasDe(caso.value(clave("lineas")).toArray()));

        // The triples are (type, base, quota). Comparing whole vectors means the count and order
        // of the types must match the table exactly.
        std::vector<std::tuple<int, std::string, std::string>> tipos, esperados;
        for (const ImpuestosDocumento::Tipo &tipo : resultado.tipos)
            tipos.emplace_back(tipo.tipo, texto(tipo.base), texto(tipo.cuota));
        for (const QJsonValue &fila : caso.value(clave("tipos")).toArray()) {
            const QJsonArray t = fila.toArray();
            esperados.emplace_back(t[0].toInt(), t[1].toString().toStdString(), t[2].toString().toStdString());
        }
        EXPECT_EQ(tipos, esperados);

        // Only the totals a case actually lists are checked, so a case can state just the figures
        // it is about.
        const std::pair<const char *, Currency> totales[] = {
            {"importeLineas", resultado.importeLineas}, {"descuento1", resultado.descuento1},
            {"descuento2", resultado.descuento2},       {"gastos", resultado.gastos},
            {"ecotasas", resultado.ecotasas},           {"importeB", resultado.importeB},
            {"impuestos", resultado.impuestos},         {"portes", resultado.portes},
            {"total", resultado.total}};
        for (const auto &[nombre, importe] : totales) {
            if (caso.contains(clave(nombre))) {
                EXPECT_EQ(texto(importe), caso.value(clave(nombre)).toString().toStdString()) << nombre;
            }
        }
        // The figures stored with the document add up whatever the case.
        Currency bases, cuotas;
        for (const ImpuestosDocumento::Tipo &tipo : resultado.tipos) {
            bases += tipo.base;
            cuotas += tipo.cuota;
        }
        EXPECT_EQ(bases, resultado.importeB);
        EXPECT_EQ(cuotas, resultado.impuestos);
        EXPECT_EQ(resultado.total, resultado.importeB + resultado.impuestos + resultado.portes);
    }
}

// Batch invoicing reads a delivery note's lines back in their own order; the figures are those of
// the invoice made directly from the same lines.
TEST(ImpuestosDocumentoTest, TheSameLinesGiveTheSameCentsInAnyOrder)
{
    for (const QJsonValue &valor : Casos(clave("impuestos"))) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(Nombre(caso));
        QList<LineaVenta> lineas = lineasDe(caso.value(clave("lineas")).toArray());
        const auto directa = calcular(caso, lineas);
        // Reversing is enough to catch per-line rounding or accumulation that depends on order,
        // since the whole Resultado must compare equal.
        std::reverse(lineas.begin(), lineas.end());
        EXPECT_EQ(calcular(caso, lineas), directa);
    }
}

// The expectations follow from a line amount of 29.22: at 7% it gives 31.2654, shown as 31.27, and
// at 21% it gives 35.3562, shown as 35.36. The unit price keeps four decimals, 9.99 × 1.07 =
// 10.6893, and a 0% rate leaves both unchanged.
TEST(ImpuestosDocumentoTest, TheAmountWithTaxCountsTheEcoFeesOnce)
{
    LineaVenta linea;
    linea.codArticulo = 1;
    // fromRaw takes the already scaled integer, so 3 * Scale is exactly three units, and 10 *
    // Scale below is a 10% discount.
    linea.unidades = Currency::fromRaw(3 * Currency::Scale);
    linea.precio = *Currency::parse(u"9.99");
    linea.pDescuento = Currency::fromRaw(10 * Currency::Scale);
    linea.raee = *Currency::parse(u"0.5");
    linea.ecoraee = *Currency::parse(u"0.25");
    PreciosVenta::Valorar(linea);
    // 3 × 9.99 = 29.97, less 10% is 26.973, plus 3 × (0.5 + 0.25) = 2.25 in fees gives 29.223,
    // shown as "29.22".
    ASSERT_EQ(texto(linea.importeLinea), "29.22");

    struct Caso { int tasa; const char *importe; const char *precio; };
    const Caso casos[] = {{7, "31.27", "10.6893"}, {21, "35.36", "12.0879"}, {0, "29.22", "9.99"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tasa);
        const Currency tasa = Currency::fromRaw(c.tasa * Currency::Scale);
        EXPECT_EQ(texto(ImpuestosDocumento::ImporteConImpuesto(linea, tasa)), c.importe);
        EXPECT_EQ(texto(ImpuestosDocumento::PrecioConImpuesto(linea.precio, tasa)), c.precio);
    }
}

}
