/*
 * Checks DatosVentaArticulo, which answers a sale price query for an article, customer and date.
 * The main test is driven by pricing/precios.json: each case is turned into a ConsultaPrecio, and
 * each expected key is compared through the readers in lecturas(). The other tests count
 * statements per lookup, plug in price sources through AgregarFuente, and check error reporting on
 * a failed read.
 */
#include "components/catalogue/CatalogoDePrueba.h"
#include "components/catalogue/DatosVentaArticulo.h"
#include "components/catalogue/PreciosCualidades.h"

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <map>

namespace {

using DatosVentaArticuloTest = CatalogoTest;

// This matches how a JSON boolean reads as text through toVariant().toString().
QString texto(bool valor) { return valor ? QStringLiteral("true") : QStringLiteral("false"); }

// What each expected value of a case is compared with.
using Lectura = std::function<QString(const PrecioVenta &, Currency incrementoDocumento)>;
// Maps each key of a case's "esperado" object to a reader that turns the matching PrecioVenta
// value into text. Built once, on first use.
const std::map<QString, Lectura> &lecturas()
{
    static const std::map<QString, Lectura> porClave{
        {QStringLiteral("precio"), [](const PrecioVenta &p, Currency) { return p.precio.toString(); }},
        {QStringLiteral("precioIncrementado"), [](const PrecioVenta &p, Currency inc) { return p.precioIncrementado(inc).toString(); }},
        {QStringLiteral("precioG"), [](const PrecioVenta &p, Currency) { return p.precioG.toString(); }},
        {QStringLiteral("pvpBase"), [](const PrecioVenta &p, Currency) { return p.pvpBase.toString(); }},
        {QStringLiteral("descuento"), [](const PrecioVenta &p, Currency) { return p.descuento.toString(); }},
        {QStringLiteral("descuentoLinea"), [](const PrecioVenta &p, Currency) { return p.descuentoLinea().toString(); }},
        {QStringLiteral("neto"), [](const PrecioVenta &p, Currency) { return texto(p.neto()); }},
        {QStringLiteral("convenio"), [](const PrecioVenta &p, Currency) { return p.convenio; }},
        {QStringLiteral("tarifa"), [](const PrecioVenta &p, Currency) { return QString::number(p.tarifa); }},
        {QStringLiteral("nombreTarifa"), [](const PrecioVenta &p, Currency) { return p.nombreTarifa; }},
        {QStringLiteral("decimalesTarifa"), [](const PrecioVenta &p, Currency) { return QString::number(p.decimalesTarifa); }},
        {QStringLiteral("costo"), [](const PrecioVenta &p, Currency) { return p.costo.toString(); }},
        {QStringLiteral("puCompra"), [](const PrecioVenta &p, Currency) { return p.puCompra.toString(); }},
        {QStringLiteral("pMedio"), [](const PrecioVenta &p, Currency) { return p.pMedio.toString(); }},
        {QStringLiteral("raee"), [](const PrecioVenta &p, Currency) { return p.raee.toString(); }},
        {QStringLiteral("ecoraee"), [](const PrecioVenta &p, Currency) { return p.ecoraee.toString(); }},
        {QStringLiteral("tipoImpuestoAplicado"), [](const PrecioVenta &p, Currency) { return QString::number(p.tipoImpuestoAplicado); }},
        {QStringLiteral("stock"), [](const PrecioVenta &p, Currency) { return p.stock.toString(); }},
        {QStringLiteral("pendienteServir"), [](const PrecioVenta &p, Currency) { return p.pendienteServir.toString(); }},
        {QStringLiteral("precioACosto"), [](const PrecioVenta &p, Currency) { return texto(p.precioACosto); }},
    };
    return porClave;
}

// Missing fields fall back to defaults: the date to 2026-12-13, the warehouse to 1, and every
// other number to 0.
ConsultaPrecio consultaDe(const QJsonObject &caso)
{
    ConsultaPrecio consulta;
    consulta.articulo = caso.value(QStringLiteral("articulo")).toInt();
    consulta.cliente = caso.value(QStringLiteral("cliente")).toInt();
    consulta.fecha = QDate::fromString(caso.value(QStringLiteral("fecha")).toString(QStringLiteral("2026-12-13")), Qt::ISODate);
    consulta.tarifa = caso.value(QStringLiteral("tarifa")).toInt();
    consulta.almacen = caso.value(QStringLiteral("almacen")).toInt(1);
    consulta.cantidad = Currency::fromDouble(caso.value(QStringLiteral("cantidad")).toDouble());
    return consulta;
}

TEST_P(DatosVentaArticuloTest, AnswersEveryCaseOfThePriceTable)
{
    const QJsonArray casos = leerDatos(QStringLiteral("pricing/precios.json")).object().value(QStringLiteral("casos")).toArray();
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("nombre")).toString().toStdString());

        // Each case gets its own company context, so a case can name another company in "empresa"
        // (1 by default).
        clsEmpresa empresaDelCaso(db->main, reloj);
        empresaDelCaso.setCodigo(caso.value(QStringLiteral("empresa")).toInt(1));
        ASSERT_TRUE(empresaDelCaso.Cargar());
        const DatosVentaArticulo datosVenta(db->main, empresaDelCaso);
        const std::optional<PrecioVenta> precio = datosVenta.Consultar(consultaDe(caso));
        EXPECT_EQ(datosVenta.ultimoError().toStdString(), "");

        const QJsonObject esperado = caso.value(QStringLiteral("esperado")).toObject();
        // "existe" defaults to true. A case expecting no price stops here, with no fields to
        // compare.
        ASSERT_EQ(precio.has_value(), esperado.value(QStringLiteral("existe")).toBool(true));
        if (!precio)
            continue;
        const Currency incrementoDocumento = Currency::fromDouble(caso.value(QStringLiteral("incrementoDocumento")).toDouble());
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const auto lectura = lecturas().find(it.key());
            // An unknown key fails the test instead of being skipped, so a misspelt expectation
            // cannot pass silently.
            if (lectura == lecturas().end()) {
                ADD_FAILURE() << "valor esperado desconocido: " << it.key().toStdString();
                continue;
            }
            // Both sides are compared as text. JSON numbers and booleans are turned into text
            // through QVariant.
            EXPECT_EQ(lectura->second(*precio, incrementoDocumento).toStdString(), it.value().toVariant().toString().toStdString())
                << it.key().toStdString();
        }
    }
}

TEST_P(DatosVentaArticuloTest, EachLookUpIsOneStatementOnceTheTariffNamesAreRead)
{
    const DatosVentaArticulo datosVenta(db->main, *empresa);
    // The first lookup also reads the tariff names. Every lookup after it, including an unknown
    // article 999 and a tariff of -1, must cost exactly one statement.
    ASSERT_TRUE(datosVenta.Consultar({.articulo = 100, .cliente = 14, .fecha = QDate(2026, 3, 1)}));

    const ConsultaPrecio consultas[] = {
        {.articulo = 100, .cliente = 14, .fecha = QDate(2026, 7, 1)},
        {.articulo = 200, .cliente = 14, .fecha = QDate(2026, 7, 1), .cantidad = Currency::fromDouble(24)},
        {.articulo = 200, .cliente = 11, .fecha = QDate(2026, 7, 1), .tarifa = 2, .almacen = 2},
        {.articulo = 200, .cliente = 13, .fecha = QDate(2026, 7, 1), .tarifa = -1},
        {.articulo = 999, .cliente = 10, .fecha = QDate(2026, 7, 1)},
    };
    for (const ConsultaPrecio &consulta : consultas) {
        const qint64 antes = db->main.statementCount();
        datosVenta.Consultar(consulta);
        EXPECT_EQ(db->main.statementCount() - antes, 1) << "artículo " << consulta.articulo;
    }
}

// A chain's price for one customer, as the chain-price source will give it.
class PrecioCadena : public FuentePrecio
{
public:
    PrecioCadena(int cliente, Currency precio) : m_cliente(cliente), m_precio(precio) {}
    std::optional<Precio> Consultar(const ConsultaPrecio &consulta, const PrecioVenta &catalogo) const override
    {
        // The counter is mutable because Consultar is const. It shows which sources were asked.
        ++preguntas;
        if (consulta.cliente != m_cliente)
            return std::nullopt;
        return Precio{m_precio, catalogo.precio, QStringLiteral("Cadena Canarias"), 2};
    }
    mutable int preguntas = 0;

private:
    int m_cliente;
    Currency m_precio;
};

// Sources are asked in the order they were added, and the first answer wins.
TEST_P(DatosVentaArticuloTest, TheFirstSourceWithAPriceReplacesTheCatalogues)
{
    DatosVentaArticulo datosVenta(db->main, *empresa);
    const PrecioCadena cadena(10, Currency::fromDouble(9.25));
    const PrecioCadena otraCadena(10, Currency::fromDouble(1));
    datosVenta.AgregarFuente(&cadena);
    datosVenta.AgregarFuente(&otraCadena);

    const std::optional<PrecioVenta> deCadena = datosVenta.Consultar({.articulo = 100, .cliente = 10, .fecha = QDate(2026, 12, 13)});
    ASSERT_TRUE(deCadena);
    EXPECT_EQ(deCadena->precio, Currency::fromDouble(9.25));
    EXPECT_EQ(deCadena->pvpBase, Currency::fromDouble(10));
    EXPECT_EQ(deCadena->convenio, QStringLiteral("Cadena Canarias"));
    // The price, the agreement name and tariff 2 (named Mayorista) come from the source, while
    // pvpBase 10 stays the catalogue's.
    EXPECT_EQ(deCadena->nombreTarifa, QStringLiteral("Mayorista"));
    EXPECT_EQ(otraCadena.preguntas, 0);

    const std::optional<PrecioVenta> delCatalogo = datosVenta.Consultar({.articulo = 100, .cliente = 12, .fecha = QDate(2026, 12, 13)});
    ASSERT_TRUE(delCatalogo);
    EXPECT_EQ(delCatalogo->precio, Currency::fromDouble(10));
    EXPECT_EQ(delCatalogo->nombreTarifa, QStringLiteral("General"));
    // Customer 12 is declined by both sources, so each is asked once and the catalogue price of 10
    // on the General tariff stands.
    EXPECT_EQ(otraCadena.preguntas, 1);
}

TEST_P(DatosVentaArticuloTest, SizeAndColourPricesComeFromTheCustomersTariffsInOrder)
{
    DatosVentaArticulo datosVenta(db->main, *empresa);
    const PreciosCualidades cualidades(db->main, *empresa);
    datosVenta.AgregarFuente(&cualidades);
    struct Caso { int cliente; int x; int y; double precio; int tarifa; };
    // Each case gives the expected price and tariff for a customer and a pair of qualities.
    const Caso casos[] = {
        {11, 2, 3, 9, 2},     // tariff 1 of the customer is 2
        {10, 2, 3, 11, 1},
        {11, 2, 4, 8, 2},
        {10, 2, 4, 10, 1},    // a price of 0 in the quality table does not count
        {10, 0, 0, 10, 1},
        {12, 2, 3, 10, 1},    // a customer without tariffs keeps the company's
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << " " << c.x << "/" << c.y);
        const qint64 antes = db->main.statementCount();
        const std::optional<PrecioVenta> precio = datosVenta.Consultar(
            {.articulo = 100, .cliente = c.cliente, .fecha = QDate(2025, 1, 1), .cualidadX = c.x, .cualidadY = c.y});
        ASSERT_TRUE(precio) << datosVenta.ultimoError().toStdString();
        EXPECT_EQ(precio->precio, Currency::fromDouble(c.precio));
        EXPECT_EQ(precio->tarifa, c.tarifa);
        // With no qualities the source adds no statement, so the lookup still costs exactly one.
        if (c.x == 0) {
            EXPECT_EQ(db->main.statementCount() - antes, 1);
        }
    }
}

TEST_P(DatosVentaArticuloTest, AFailedReadAnswersNothingAndSaysWhy)
{
    // The default Connection makes the read fail. The lookup then answers nothing, and the message
    // names the article.
    const DatosVentaArticulo datosVenta(Connection(), *empresa);
    EXPECT_FALSE(datosVenta.Consultar({.articulo = 100, .cliente = 10, .fecha = QDate(2026, 12, 13)}));
    EXPECT_TRUE(datosVenta.ultimoError().startsWith(QStringLiteral("No se pudo leer el precio del artículo 100"))) << datosVenta.ultimoError().toStdString();
}

INSTANTIATE_ON_BOTH_ENGINES(DatosVentaArticuloTest);

} // namespace
