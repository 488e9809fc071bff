/*
 * Checks clsArticulos, which loads articles by code, by any of their bar codes or by a supplier
 * reference, always within the current company. It also checks Componentes, which lists a kit's
 * parts, and Articulo::unidades, which counts units from boxes and loose units.
 */
#include "components/catalogue/CatalogoDePrueba.h"
#include "components/catalogue/clsArticulos.h"

namespace {

using clsArticulosTest = CatalogoTest;

TEST_P(clsArticulosTest, LoadsByCodeBarCodeOrSupplierReferenceFromTheArticlesCompany)
{
    clsArticulos articulos(db->main, *empresa);

    ASSERT_TRUE(articulos.Cargar(100)) << articulos.ultimoError().toStdString();
    EXPECT_EQ(articulos.Datos().descripcion, QStringLiteral("Agua mineral 1,5 L"));
    EXPECT_EQ(articulos.Datos().uxCaja, Currency::fromDouble(6));
    EXPECT_EQ(articulos.Datos().codigoBarras, QStringLiteral("8410000000017"));
    EXPECT_EQ(articulos.Datos().tipoImpuestoAplicado(0), 1);
    // The rate returned depends on the argument: 0 gives 1, and 1 gives 3.
    EXPECT_EQ(articulos.Datos().tipoImpuestoAplicado(1), 3);

    // A secondary bar code also finds the article. The supplier reference is looked up under
    // supplier 7.
    ASSERT_TRUE(articulos.CargarCodigoBarras(QStringLiteral("8410000000024")));   // not the principal one
    EXPECT_EQ(articulos.Datos().codigo, 100);
    ASSERT_TRUE(articulos.CargarReferencia(7, QStringLiteral("COLA-33")));
    EXPECT_EQ(articulos.Datos().codigo, 200);
    EXPECT_TRUE(articulos.Datos().cajasIndependientes);

    empresa->setCodigo(2);
    ASSERT_TRUE(empresa->Cargar());
    // Company 2 has its own article 100. The bar code of company 1's article finds nothing there.
    ASSERT_TRUE(articulos.Cargar(100));
    EXPECT_EQ(articulos.Datos().descripcion, QStringLiteral("Artículo de otra empresa"));
    EXPECT_FALSE(articulos.CargarCodigoBarras(QStringLiteral("8410000000017")));
}

TEST_P(clsArticulosTest, KitsAndMadeToOrderArticlesAreToldApart)
{
    clsArticulos articulos(db->main, *empresa);
    ASSERT_TRUE(articulos.Cargar(300));
    EXPECT_TRUE(articulos.Datos().esKit);
    EXPECT_TRUE(articulos.Datos().bajoPedido);
    EXPECT_EQ(articulos.Datos().descripcion, QStringLiteral("Pack \"Bienvenida\"; agua y cola"));
    // Parts come in order, each with its article, description and units per kit.
    const std::optional<QList<LineaKit>> componentes = articulos.Componentes(300);
    ASSERT_TRUE(componentes);
    ASSERT_EQ(componentes->size(), 2);
    EXPECT_EQ(componentes->at(0).articulo, 100);
    EXPECT_EQ(componentes->at(0).descripcion, QStringLiteral("Agua mineral 1,5 L"));
    EXPECT_EQ(componentes->at(0).unidades, Currency::fromDouble(2));
    EXPECT_EQ(componentes->at(1).unidades, Currency::fromDouble(3));

    ASSERT_TRUE(articulos.Cargar(100));
    EXPECT_FALSE(articulos.Datos().esKit);
    EXPECT_FALSE(articulos.Datos().bajoPedido);
    // An article that is not a kit gives an empty list, not nullopt, so dereferencing it is valid.
    EXPECT_EQ(articulos.Componentes(100)->size(), 0);
}

TEST_P(clsArticulosTest, AnUnknownArticleIsRefusedAndForgetsTheOneBefore)
{
    clsArticulos articulos(db->main, *empresa);
    ASSERT_TRUE(articulos.Cargar(100));
    EXPECT_FALSE(articulos.Cargar(999));
    EXPECT_EQ(articulos.ultimoError(), QStringLiteral("No existe el artículo 999."));
    // After a failed load, Datos is cleared (code 0), not left showing article 100.
    EXPECT_EQ(articulos.Datos().codigo, 0);
    // Quote-laden text is only an unknown bar code. The next load still succeeds, so nothing was
    // changed.
    EXPECT_FALSE(articulos.CargarCodigoBarras(QStringLiteral("'; DROP TABLE Articulos; --")));
    EXPECT_TRUE(articulos.Cargar(100));
}

TEST(ArticuloTest, BoxesTimesUnitsPerBoxPlusLooseUnits)
{
    struct Caso { double uxCaja; bool independientes; int cajas; double sueltas; double unidades; };
    // The result is boxes times units per box plus loose units, for example 2 × 12 + 5 = 29 and 3
    // × 2.5 = 7.5. When units per box is 0, or boxes are counted on their own, only the loose
    // units count.
    const Caso casos[] = {
        {12, false, 2, 5, 29},
        {12, false, 0, 7, 7},
        {0, false, 3, 4, 4},      // not sold by the box
        {12, true, 2, 5, 5},      // boxes counted on their own
        {2.5, false, 3, 0, 7.5},
    };
    for (const Caso &c : casos) {
        Articulo articulo;
        articulo.uxCaja = Currency::fromDouble(c.uxCaja);
        articulo.cajasIndependientes = c.independientes;
        EXPECT_EQ(articulo.unidades(c.cajas, Currency::fromDouble(c.sueltas)), Currency::fromDouble(c.unidades))
            << c.uxCaja << " x " << c.cajas << " + " << c.sueltas;
    }
}

INSTANTIATE_ON_BOTH_ENGINES(clsArticulosTest);

} // namespace
