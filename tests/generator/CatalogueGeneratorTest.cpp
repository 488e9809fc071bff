/*
 * Drives CatalogueGenerator against a freshly installed schema on each engine and checks what it
 * writes. It should produce one company with its fiscal year, series, two warehouses and two
 * tariffs, then suppliers, articles, customers, barcodes, kits, lots and agreements in the
 * requested numbers. Later tests read the rows back with SQL to check several things: that the
 * rows point at each other, that an entity's data comes from its code alone, that a database
 * holding articles is refused untouched, that a failure part-way leaves nothing behind, and that
 * an existing company is filled rather than a new one made.
 */
#include "generator/CatalogueGenerator.h"
#include "generator/Gtin.h"
#include "support/TestDatabase.h"
#include "platform/database/DatabaseError.h"

namespace {

// Fixed day handed to every generator instead of the clock; the fiscal-year row the first test
// expects is this day's year.
const QDate today(2026, 12, 13);
// Default size. Its 1100 articles and 60 customers exceed the 600 and 40 of the smaller catalogue
// in the determinism test, so every code compared there exists in both databases.
const CatalogueSize small{.articles = 1100, .customers = 60, .suppliers = 7};

class CatalogueGeneratorTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
    }

    // A new generator for each call, bound to the given connection and the fixed day, so two
    // databases can be filled the same way.
    GeneratedCatalogue generate(const Connection &connection, const CatalogueSize &size = small) const
    {
        return CatalogueGenerator(connection, today).generate(size);
    }
    qint64 count(const QString &sql, const QVariantList &params = {}) const { return db->main.scalar(sql, params).toLongLong(); }

    // A few columns of one row, as text, to compare two databases.
    static QStringList row(const Connection &connection, const QString &sql, const QVariantList &params)
    {
        // Takes only the first row and always its first six columns, so any query passed in must
        // select at least six; no row gives an empty list.
        ResultSet rows = connection.query(sql, params);
        QStringList values;
        if (rows.next())
            for (int i = 0; i < 6; ++i)
                values << rows.value(i).toString();
        return values;
    }
};

TEST_P(CatalogueGeneratorTest, MakesTheCompanyAndACatalogueOfTheAskedSize)
{
    const GeneratedCatalogue made = generate(db->main);

    EXPECT_EQ(made.articles, 1100);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Cod_Empresa = 1")), 1100);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Cod_Empresa = 1")), 60);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Proveedores WHERE Cod_Empresa = 1")), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios WHERE Cod_Empresa = 1 AND Cod_Ejercicio = 2026")), 1);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Series WHERE Cod_Empresa = 1")), 0);
    EXPECT_EQ(made.company.warehouses, (QList<int>{1, 2}));
    EXPECT_EQ(made.company.tariffs, (QList<int>{1, 2}));
    // Two tariffs price every article, two warehouses stock every article.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Tarifas")), 2200);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos")), 2200);
    // Distinct codes with a main barcode equal the article count, so every article has at least
    // one barcode marked main.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT Cod_Articulo) FROM Articulos_CBarras WHERE Principal = 1")), 1100);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Kit2")), 2);
    EXPECT_GT(made.lots, 0);
    EXPECT_GT(made.agreements, 0);
}

TEST_P(CatalogueGeneratorTest, RowsAreConsistent)
{
    generate(db->main);

    // Every article points to codes that exist and sells above its cost, the second tariff below the first.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos a LEFT JOIN Familias_1 f ON f.Cod_Empresa = a.Cod_Empresa AND f.Codigo = a.Familia_1 "
                                   "LEFT JOIN Marcas m ON m.Codigo = a.Marca WHERE f.Codigo IS NULL OR m.Codigo IS NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos a JOIN Articulos_Tarifas t ON t.Cod_Empresa = a.Cod_Empresa AND t.Cod_Articulo = a.Codigo "
                                   "WHERE t.Pvp <= a.PU_Compra")), 0);
    // Pairs each article's tariff 1 row with its tariff 2 row; any pair where the second is not
    // strictly cheaper is a failure.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Tarifas t1 JOIN Articulos_Tarifas t2 ON t2.Cod_Articulo = t1.Cod_Articulo "
                                   "AND t2.Cod_Tarifa = 2 WHERE t1.Cod_Tarifa = 1 AND t2.Pvp >= t1.Pvp")), 0);
    // Every tax type an article names has a rate.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos a WHERE NOT EXISTS (SELECT 1 FROM Impuestos_Tipos i "
                                   "WHERE i.Sistema = 0 AND i.Tipo = a.TipoImpuesto)")), 0);

    // Every stored barcode, main or not, must carry a valid GTIN check digit.
    ResultSet codes = db->main.query(QStringLiteral("SELECT Cod_Barras FROM Articulos_CBarras"));
    int barcodes = 0;
    while (codes.next()) {
        ++barcodes;
        EXPECT_TRUE(Gtin::isValid(codes.text(QStringLiteral("Cod_Barras")))) << codes.text(QStringLiteral("Cod_Barras")).toStdString();
    }
    // More barcodes than the 1100 articles means some article carries more than its main code.
    EXPECT_GT(barcodes, 1100);

    // Children are invoiced through a parent that is no child itself, under its name and tax number.
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE Padre <> 0 AND Facturar_Padre = 1")), 0);
    // A child whose parent is missing, is itself a child, or differs from it in tax number or name
    // counts as a failure.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes c LEFT JOIN Clientes p ON p.Cod_Empresa = c.Cod_Empresa AND p.Codigo = c.Padre "
                                   "WHERE c.Padre <> 0 AND (p.Codigo IS NULL OR p.Padre <> 0 OR p.Nif <> c.Nif OR p.Nombre <> c.Nombre)")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM Clientes WHERE TerritorioIva = 1 AND Zona = 3")), 0);

    // Kit lines name real articles; lots add up to the stock of their warehouse.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Kit2_Lineas l LEFT JOIN Articulos a ON a.Cod_Empresa = l.Cod_Empresa "
                                   "AND a.Codigo = l.Cod_Articulo WHERE a.Codigo IS NULL")), 0);
    // For lot-controlled articles with stock above 1 in a warehouse, that stock must equal the sum
    // of their lots in the same warehouse; stock of 0 or 1 is left out of the check.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos s JOIN Articulos a ON a.Cod_Empresa = s.Cod_Empresa AND a.Codigo = s.Cod_Articulo "
                                   "WHERE a.Control_Lotes = 1 AND s.Stock_Actual > 1 AND s.Stock_Actual <> (SELECT SUM(l.Stock) FROM Almacen_Lotes l "
                                   "WHERE l.Cod_Empresa = s.Cod_Empresa AND l.Cod_Almacen = s.Cod_Almacen AND l.Cod_Articulo = s.Cod_Articulo)")), 0);
}

TEST_P(CatalogueGeneratorTest, AnEntityDependsOnlyOnItsNumber)
{
    generate(db->main);
    // A second database on the same engine gets the smaller catalogue of 600 articles and 40
    // customers.
    TestDatabase other(GetParam());
    other.installSchema();
    generate(other.main, {.articles = 600, .customers = 40, .suppliers = 7});

    const QString articleSql = QStringLiteral("SELECT a.Descripcion, a.PU_Compra, a.Familia_1, b.Cod_Barras, t.Pvp, s.Stock_Actual FROM Articulos a "
                                              "JOIN Articulos_CBarras b ON b.Cod_Articulo = a.Codigo AND b.Principal = 1 "
                                              "JOIN Articulos_Tarifas t ON t.Cod_Articulo = a.Codigo AND t.Cod_Tarifa = 2 "
                                              "JOIN Almacen_Articulos s ON s.Cod_Articulo = a.Codigo AND s.Cod_Almacen = 1 WHERE a.Codigo = ?");
    const QString customerSql = QStringLiteral("SELECT Nombre, Nombre_Comercial, Nif, Padre, Tarifa1, Ruta FROM Clientes WHERE Codigo = ?");
    // The last code, 600, is the last article of the smaller catalogue; each row must match column
    // by column, from description through warehouse-1 stock.
    for (int code : {1, 17, 499, 600}) {
        const QStringList values = row(db->main, articleSql, {code});
        // Proves the row exists, so two empty lists cannot pass as equal.
        ASSERT_EQ(values.size(), 6) << code;
        EXPECT_EQ(values, row(other.main, articleSql, {code})) << code;
    }
    for (int code : {1, 26, 27, 40})
        EXPECT_EQ(row(db->main, customerSql, {code}), row(other.main, customerSql, {code})) << code;
}

TEST_P(CatalogueGeneratorTest, RefusesADatabaseThatHoldsArticlesAndChangesNothing)
{
    generate(db->main, {.articles = 10, .customers = 3, .suppliers = 1});
    // Removing warehouse 2 leaves a database the refused call would have to change, so the
    // warehouse count afterwards shows whether it wrote anything.
    db->main.execute(QStringLiteral("DELETE FROM Almacenes WHERE Codigo = 2"));

    // FAIL runs only if generate returns instead of throwing DatabaseError; the message must say
    // the database already has articles.
    try {
        generate(db->main);
        FAIL() << "a second catalogue was generated";
    } catch (const DatabaseError &error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ya tiene artículos"))) << error.message().toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Clientes")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacenes")), 1);
}

TEST_P(CatalogueGeneratorTest, AFailureHalfWayLeavesTheDatabaseAsItWas)
{
    // A kit head already there clashes with the kit that article 500 becomes, after the
    // company, the suppliers and the articles have been written.
    db->main.execute(QStringLiteral("INSERT INTO Articulos_Kit2 (Cod_Empresa, Cod_Principal) VALUES (1, 500)"));

    // Every table written before the clash must be empty again, and the Articulos_Kit2 row
    // inserted before the call must still be the only one.
    EXPECT_THROW(generate(db->main), DatabaseError);
    for (const char *table : {"Empresas", "Series", "Almacenes", "Tarifas", "Familias_1", "Proveedores", "Articulos", "Articulos_CBarras", "Clientes"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Kit2")), 1);
}

TEST_P(CatalogueGeneratorTest, FillsTheFirstCompanyWithWhatItAlreadyHas)
{
    // Company 7 keeps its articles, customers and suppliers under company 9, with warehouse 3
    // under 7, and tariff 5 and customer 40 under 9.
    db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores) "
                                    "VALUES (7, 'Comercial Tacoronte; \"S.L.\"', 9, 9, 9)"));
    db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (7, 3, 'Nave de Güímar')"));
    db->main.execute(QStringLiteral("INSERT INTO Tarifas (Cod_Empresa, Cod_Tarifa, Nombre) VALUES (9, 5, 'Única')"));
    db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre) VALUES (9, 40, 'Cliente que ya estaba')"));

    const GeneratedCatalogue made = generate(db->main, {.articles = 20, .customers = 5, .suppliers = 2});

    // The existing company is used, not a new one: articles and prices go under 9, stock and the
    // fiscal year under 7, using only the existing warehouse 3 and tariff 5.
    EXPECT_EQ(made.company.code, 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacenes")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos WHERE Cod_Empresa = 9")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Almacen_Articulos WHERE Cod_Empresa = 7 AND Cod_Almacen = 3")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Tarifas WHERE Cod_Empresa = 9 AND Cod_Tarifa = 5")), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Articulos_Tarifas")), 20);
    // New customers follow the ones there were.
    EXPECT_EQ(count(QStringLiteral("SELECT MIN(Codigo) FROM Clientes WHERE Cod_Empresa = 9 AND Codigo <> 40")), 41);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios WHERE Cod_Empresa = 7")), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(CatalogueGeneratorTest);

} // namespace
