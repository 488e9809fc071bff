/*
 * Runs the administration tool's "demo" command on a fresh main and accounting database before
 * each test, then checks the stored catalogue, customers, suppliers, payment forms and prices with
 * SQL. The fixture's SetUp drives the command through ejecutarAdmin with a fixed clock, and the
 * tests read the result through count and direct queries. Most checks assert ranges or zero orphan
 * rows rather than exact contents. The last test prices customer and article pairs through
 * DatosVentaArticulo with company 1 loaded from the same database. Each test runs on both database
 * engines.
 */
#include "admin/AdminCommands.h"
#include "admin/EjecutarAdmin.h"
#include "components/catalogue/DatosVentaArticulo.h"
#include "components/context/clsEmpresa.h"
#include "generator/Gtin.h"
#include "support/TestDatabase.h"
#include "platform/services/ManualClock.h"

#include <set>

namespace {

class DemoCatalogueTest : public EngineTest
{
protected:
    // EngineTest::SetUp must run first because it provides db. A fatal failure here stops the
    // setup, and Google Test then skips the test body, so no test ever reads a half-loaded demo;
    // err is printed to show why.
    void SetUp() override
    {
        EngineTest::SetUp();
        QString out, err;
        ASSERT_EQ(ejecutarAdmin(clock, {QStringLiteral("demo"), db->mainSettings().toTarget(), QStringLiteral("--contabilidad"),
                                        db->accountingSettings().toTarget()},
                                out, err),
                  AdminCommands::Ok)
            << err.toStdString();
    }
    // Every query passed here must return one value; the test treats it as a row count.
    qint64 count(const QString &sql) const { return db->main.scalar(sql).toLongLong(); }

    // The same clock is handed to the demo run and to the price queries, so "today" is 13 December
    // 2026 for both.
    ManualClock clock{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
};

TEST_P(DemoCatalogueTest, ArticlesAreCodedPricedAndStocked)
{
    // The article count is checked as a range, 190 to 210, not as an exact number.
    const qint64 articles = count(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Cod_Empresa = 1"));
    EXPECT_GE(articles, 190);
    EXPECT_LE(articles, 210);
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(DISTINCT Familia_1) FROM Articulos")), 15);
    // The left joins keep articles whose family or brand row is missing; zero such rows means
    // every Familia_1 and Marca names an existing row. Brands are matched by code alone, families
    // by company and code.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos a LEFT JOIN Familias_1 f ON f.Cod_Empresa = a.Cod_Empresa AND f.Codigo = a.Familia_1 "
                                   "LEFT JOIN Marcas m ON m.Codigo = a.Marca WHERE f.Codigo IS NULL OR m.Codigo IS NULL")), 0);

    // Each article: one main bar code, a price in both tariffs above its cost, a stock row in both warehouses.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_CBarras WHERE Principal = 1")), articles);
    // Every stored bar code is validated, not only the main ones; a failing code is printed with
    // its failure.
    ResultSet codes = db->main.query(QStringLiteral("SELECT Cod_Barras FROM Articulos_CBarras"));
    while (codes.next())
        EXPECT_TRUE(Gtin::isValid(codes.text(QStringLiteral("Cod_Barras")))) << codes.text(QStringLiteral("Cod_Barras")).toStdString();
    // Only rows of tariffs 1 and 2 priced above PU_Compra are counted, and the count must be twice
    // the article count: 200 articles need 400 such rows.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Tarifas t JOIN Articulos a ON a.Cod_Empresa = t.Cod_Empresa AND a.Codigo = t.Cod_Articulo "
                                   "WHERE t.Pvp > a.PU_Compra AND t.Cod_Tarifa IN (1, 2)")),
              2 * articles);
    // Each article of company 1 needs a stock row in warehouse 1 and in warehouse 2, giving twice
    // the article count.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos WHERE Cod_Empresa = 1 AND Cod_Almacen IN (1, 2)")), 2 * articles);
    // More than 10 articles must have positive stock in warehouse 2.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos WHERE Cod_Almacen = 2 AND Stock_Actual > 0")), 10);

    // Every IGIC rate of the islands is sold, each article at the rate in force today.
    std::set<double> rates;
    // For each tax type of system 0 used by an article, only the row with the latest Fecha_Desde
    // is kept, so a rate that has been superseded does not count as sold.
    ResultSet sold = db->main.query(QStringLiteral(
        "SELECT DISTINCT i.Porcentaje FROM Articulos a JOIN Impuestos_Tipos i ON i.Sistema = 0 AND i.Tipo = a.TipoImpuesto "
        "WHERE i.Fecha_Desde = (SELECT MAX(j.Fecha_Desde) FROM Impuestos_Tipos j WHERE j.Sistema = i.Sistema AND j.Tipo = i.Tipo)"));
    while (sold.next())
        rates.insert(sold.real(QStringLiteral("Porcentaje")));
    // The rates are compared as doubles; 9.5 is exact in binary, so plain equality holds.
    EXPECT_EQ(rates, (std::set<double>{0, 3, 7, 9.5, 15, 20}));

    // Kits are articles made of articles; lots add up to the stock they split.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Kit2 k JOIN Articulos a ON a.Cod_Empresa = k.Cod_Empresa AND a.Codigo = k.Cod_Principal")), 3);
    // A kit line fails if its article is missing or its Unidades is zero or negative.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Kit2_Lineas l LEFT JOIN Articulos a ON a.Cod_Empresa = l.Cod_Empresa "
                                   "AND a.Codigo = l.Cod_Articulo WHERE a.Codigo IS NULL OR l.Unidades <= 0")), 0);
    // At least 10 articles must be under lot control.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Control_Lotes = 1")), 10);
    // For each stock row of a lot-controlled article, Stock_Actual must equal the sum of its lots
    // in the same warehouse. COALESCE makes a row with no lots compare against 0, so a stock of 5
    // with no lots counts as a mismatch.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos s JOIN Articulos a ON a.Cod_Empresa = s.Cod_Empresa AND a.Codigo = s.Cod_Articulo "
                                   "WHERE a.Control_Lotes = 1 AND s.Stock_Actual <> (SELECT COALESCE(SUM(l.Stock), 0) FROM Almacen_Lotes l "
                                   "WHERE l.Cod_Empresa = s.Cod_Empresa AND l.Cod_Almacen = s.Cod_Almacen AND l.Cod_Articulo = s.Cod_Articulo)")), 0);
    // Each supplier reference must point to an existing supplier of the same company.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Ref r LEFT JOIN Proveedores p ON p.Cod_Empresa = r.Cod_Empresa AND p.Codigo = r.Cod_Prov "
                                   "WHERE p.Codigo IS NULL")), 0);
}

TEST_P(DemoCatalogueTest, CustomersAndSuppliersHangTogether)
{
    // The customer and supplier counts are exact: 40 and 10.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Cod_Empresa = 1")), 40);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE Cod_Empresa = 1")), 10);

    // Parents invoice for their children under one tax number; a parent is no child.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(DISTINCT Padre) FROM Clientes WHERE Padre <> 0 AND Facturar_Padre = 1")), 2);
    // A child row fails if its parent is missing, is itself a child, or has a different Nif.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes c LEFT JOIN Clientes p ON p.Cod_Empresa = c.Cod_Empresa AND p.Codigo = c.Padre "
                                   "WHERE c.Padre <> 0 AND (p.Codigo IS NULL OR p.Padre <> 0 OR p.Nif <> c.Nif)")), 0);
    // At least one customer must have a closing day.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE DiaCierre_1 > 0")), 0);

    // Peninsula customers pay IVA; every customer's zone, route, agent, payment form and tariff exists.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE TerritorioIva = 1")), 3);
    // The customer fails if any one of the five lookups finds no row. Zones, routes and payment
    // forms are matched by code alone; agents and tariffs are matched by company and code.
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT COUNT(*) FROM Clientes c LEFT JOIN Zonas z ON z.Codigo = c.Zona LEFT JOIN Rutas r ON r.Codigo = c.Ruta "
                  "LEFT JOIN Agentes g ON g.Cod_Empresa = c.Cod_Empresa AND g.Codigo = c.Vendedor LEFT JOIN Formas_Pago f ON f.Codigo = c.Cod_FPago "
                  "LEFT JOIN Tarifas t ON t.Cod_Empresa = c.Cod_Empresa AND t.Cod_Tarifa = c.Tarifa1 "
                  "WHERE z.Codigo IS NULL OR r.Codigo IS NULL OR g.Codigo IS NULL OR f.Codigo IS NULL OR t.Cod_Tarifa IS NULL")),
              0);

    // Customers served at other addresses have them.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE DirEntrega_1 = 1")), 3);
    // Each customer flagged with DirEntrega_1 needs at least one row in Clientes_Direcciones.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes c WHERE c.DirEntrega_1 = 1 AND NOT EXISTS (SELECT 1 FROM Clientes_Direcciones d "
                                   "WHERE d.Cod_Empresa = c.Cod_Empresa AND d.Cod_Cliente = c.Codigo)")), 0);

    // Agreements belong to real customers and, when they name one, to real articles.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(DISTINCT Cod_Cliente) FROM Clientes_Convenios")), 5);
    // Cod_Articulo 0 exempts an agreement from the article check; any other value must name an
    // existing article.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes_Convenios v LEFT JOIN Clientes c ON c.Cod_Empresa = v.Cod_Empresa AND c.Codigo = v.Cod_Cliente "
                                   "LEFT JOIN Articulos a ON a.Cod_Empresa = v.Cod_Empresa AND a.Codigo = v.Cod_Articulo "
                                   "WHERE c.Codigo IS NULL OR (v.Cod_Articulo <> 0 AND a.Codigo IS NULL)")), 0);
}

// Cash falls due on the invoice date; the other forms have real terms, one of them 30/60, and the
// chains pay on fixed days of the month.
TEST_P(DemoCatalogueTest, PaymentFormsHaveTheirTermsAndChainsTheirPaymentDays)
{
    // Exactly one form is named Contado and generates no due dates.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Formas_Pago WHERE Nombre = 'Contado' AND GenerarPrev = 0")), 1);
    // Exactly one form has a single due date at 30 days.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Formas_Pago WHERE GenerarPrev = 1 AND NroVtos = 1 AND PrimerVto = 30")), 1);
    // Exactly one form has two due dates: the first at 30 days and the next 30 days later.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Formas_Pago WHERE GenerarPrev = 1 AND NroVtos = 2 AND PrimerVto = 30 AND RestoVtos = 30")), 1);
    // No form that generates due dates may have fewer than one due date or a TipoDoc of 0.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Formas_Pago WHERE GenerarPrev = 1 AND (NroVtos < 1 OR TipoDoc = 0)")), 0);
    // At least two customers must have two payment days, the second later in the month than the
    // first.
    EXPECT_GE(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE DiaPago_1 > 0 AND DiaPago_2 > DiaPago_1")), 2);
    // The main forms and the accounting ones are the same forms.
    ResultSet formas = db->main.query(QStringLiteral("SELECT Codigo, Nombre, NroVtos, PrimerVto, RestoVtos, TipoDoc FROM Formas_Pago ORDER BY Codigo"));
    // The accounting table name comes from db->accounting.table, and its columns have other names.
    // Both queries are ordered by Codigo so they can be walked in step.
    ResultSet contables = db->accounting.query(QStringLiteral("SELECT Codigo, Nombre, NumVencimientos, DiasPrimerVencimiento, DiasEntreVencimientos, TipoDoc FROM ")
                                               + db->accounting.table(QStringLiteral("Formas_Pago")) + QStringLiteral(" ORDER BY Codigo"));
    while (formas.next()) {
        SCOPED_TRACE(formas.text(QStringLiteral("Nombre")).toStdString());
        // This assert stops the loop when the accounting side has fewer rows; the check after the
        // loop catches extra rows.
        ASSERT_TRUE(contables.next());
        EXPECT_EQ(contables.integer(QStringLiteral("Codigo")), formas.integer(QStringLiteral("Codigo")));
        EXPECT_EQ(contables.text(QStringLiteral("Nombre")), formas.text(QStringLiteral("Nombre")));
        EXPECT_EQ(contables.integer(QStringLiteral("NumVencimientos")), formas.integer(QStringLiteral("NroVtos")));
        EXPECT_EQ(contables.integer(QStringLiteral("DiasPrimerVencimiento")), formas.integer(QStringLiteral("PrimerVto")));
        EXPECT_EQ(contables.integer(QStringLiteral("DiasEntreVencimientos")), formas.integer(QStringLiteral("RestoVtos")));
        EXPECT_EQ(contables.integer(QStringLiteral("TipoDoc")), formas.integer(QStringLiteral("TipoDoc")));
    }
    EXPECT_FALSE(contables.next());
}

// The demo's agreements and tariffs give the prices a salesperson of the company would expect.
TEST_P(DemoCatalogueTest, AgreementsAndTariffsPriceTheDemoCustomers)
{
    // Price and discount are kept as the text that Currency::toString must print. An agreement of
    // "" means that no agreement applied.
    struct Case
    {
        int customer;
        int article;
        int quantity;
        const char *price;
        const char *discount;
        const char *agreement;
    };
    const Case cases[] = {
        {1, 103, 1, "0.68", "0", "Las Arenas: agua 5 L a precio pactado"},          // the article's agreement before the family's
        {1, 101, 1, "0.17", "5", "Las Arenas: 5 % en aguas"},                        // family discount on the customer's tariff
        {10, 301, 240, "0.45", "0", "Costa Mogán: cerveza en lata desde 10 cajas"},  // from a quantity on
        {10, 301, 1, "0.474", "0", "Costa Mogán: tarifa de hostelería"},             // below it, the agreed tariff
        {7, 101, 1, "0.158", "0", ""},                                                // last year's agreement is over
        {29, 1001, 1, "0.65", "200", "Hiperdescuento: espaguetis a precio neto"},    // a net price takes no discount
        {5, 2001, 1, "2.911", "200", ""},                                             // tobacco: net in every tariff
        {15, 405, 1, "11.067", "8", "Los Dragos: 8 % en vinos"},
    };
    // Company 1 must load before any price can be asked; its error is printed if the load fails.
    clsEmpresa empresa(db->main, clock);
    empresa.setCodigo(1);
    ASSERT_TRUE(empresa.Cargar()) << empresa.ultimoError().toStdString();
    // The price lookup works on the main connection and the loaded company.
    const DatosVentaArticulo prices(db->main, empresa);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.customer << ", artículo " << c.article);
        ConsultaPrecio consulta;
        consulta.articulo = c.article;
        consulta.cliente = c.customer;
        // The query date is the clock's today, so an agreement that ended last year no longer
        // applies (customer 7).
        consulta.fecha = clock.today();
        consulta.almacen = 1;
        // The whole quantity is scaled to Currency's raw form: 240 boxes become 240 ×
        // Currency::Scale.
        consulta.cantidad = Currency::fromRaw(qint64(c.quantity) * Currency::Scale);
        // An empty answer is a failure, and its reason is read from ultimoError.
        const std::optional<PrecioVenta> answer = prices.Consultar(consulta);
        ASSERT_TRUE(answer) << prices.ultimoError().toStdString();
        EXPECT_EQ(answer->precio.toString(), QLatin1String(c.price));
        EXPECT_EQ(answer->descuento.toString(), QLatin1String(c.discount));
        EXPECT_EQ(answer->convenio, QString::fromUtf8(c.agreement));
    }
}

// The fixture runs once per database engine.
INSTANTIATE_ON_BOTH_ENGINES(DemoCatalogueTest);

} // namespace
