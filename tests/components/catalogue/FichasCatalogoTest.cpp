/*
 * Checks loading single records of suppliers, warehouses, series, agents and tariffs from the
 * catalogue fixture. Each loader's Cargar reads one code for the current company and exposes it
 * through Datos. A failed load leaves ultimoError set, and noExiste tells a missing record from a
 * failed read.
 */
#include "components/catalogue/CatalogoDePrueba.h"
#include "components/catalogue/clsAgentes.h"
#include "components/catalogue/clsAlmacenes.h"
#include "components/catalogue/clsProveedores.h"
#include "components/catalogue/clsSeries.h"
#include "components/catalogue/clsTarifas.h"

namespace {

using FichasCatalogoTest = CatalogoTest;

// Supplier 7 is blocked and posts to accounting without proposing a retail price. Supplier 8 is
// the reverse and is in the VAT territory. Code 9 does not exist.
TEST_P(FichasCatalogoTest, SuppliersWithTheirBlockAndSettings)
{
    clsProveedores proveedores(db->main, *empresa);
    ASSERT_TRUE(proveedores.Cargar(7)) << proveedores.ultimoError().toStdString();
    EXPECT_TRUE(proveedores.Datos().bloqueado);
    EXPECT_EQ(proveedores.Datos().motivoBloqueo, QStringLiteral("Impagos"));
    EXPECT_TRUE(proveedores.Datos().contabiliza());
    EXPECT_FALSE(proveedores.Datos().proponePvp());
    ASSERT_TRUE(proveedores.Cargar(8));
    EXPECT_TRUE(proveedores.Datos().territorioIva);
    EXPECT_FALSE(proveedores.Datos().contabiliza());
    EXPECT_TRUE(proveedores.Datos().proponePvp());
    EXPECT_FALSE(proveedores.Cargar(9));
    EXPECT_EQ(proveedores.ultimoError(), QStringLiteral("No existe el proveedor 9."));
}

TEST_P(FichasCatalogoTest, WarehousesWithTheirTaxAndAccountingCompany)
{
    clsAlmacenes almacenes(db->main, *empresa);
    ASSERT_TRUE(almacenes.Cargar(1)) << almacenes.ultimoError().toStdString();
    EXPECT_FALSE(almacenes.Datos().esIva());
    EXPECT_FALSE(almacenes.Datos().bloqueado);
    // Warehouse 1 returns 1 for company 1, while warehouse 2 returns 9. The value comes from the
    // warehouse's own data.
    EXPECT_EQ(almacenes.Datos().empresaContableDe(1), 1);
    EXPECT_EQ(almacenes.Datos().almacenDeConvenios(), 1);
    ASSERT_TRUE(almacenes.Cargar(2));
    EXPECT_EQ(almacenes.Datos().nombre, QStringLiteral("Delegación Madrid"));
    EXPECT_TRUE(almacenes.Datos().esIva());
    EXPECT_TRUE(almacenes.Datos().bloqueado);
    EXPECT_EQ(almacenes.Datos().tarifa, 2);
    EXPECT_EQ(almacenes.Datos().empresaContableDe(1), 9);
    EXPECT_FALSE(almacenes.Cargar(3));
}

// Series 2 maps company 1 to 4, while series 1 keeps 1.
TEST_P(FichasCatalogoTest, SeriesWithTheirTaxClassAndAgentsWithTheirCommissions)
{
    clsSeries series(db->main, *empresa);
    ASSERT_TRUE(series.Cargar(2)) << series.ultimoError().toStdString();
    EXPECT_EQ(series.Datos().tipoImpuesto, 2);
    EXPECT_EQ(series.Datos().empresaContableDe(1), 4);
    ASSERT_TRUE(series.Cargar(1));
    EXPECT_EQ(series.Datos().empresaContableDe(1), 1);
    EXPECT_FALSE(series.Cargar(7));
    EXPECT_EQ(series.ultimoError(), QStringLiteral("No existe la serie 7."));
    // A missing record sets noExiste, and the next successful load clears it.
    EXPECT_TRUE(series.noExiste());
    ASSERT_TRUE(series.Cargar(1));
    EXPECT_FALSE(series.noExiste());

    clsAgentes agentes(db->main, *empresa);
    ASSERT_TRUE(agentes.Cargar(3)) << agentes.ultimoError().toStdString();
    EXPECT_EQ(agentes.Datos().nombre, QStringLiteral("Nayra Suárez"));
    EXPECT_EQ(agentes.Datos().comisionVenta, Currency::fromDouble(2.5));
    EXPECT_EQ(agentes.Datos().comisionCobro, Currency::fromDouble(0.75));
}

TEST_P(FichasCatalogoTest, TariffsWithTheirDecimalsAndColour)
{
    clsTarifas tarifas(db->main, *empresa);
    ASSERT_TRUE(tarifas.Cargar(2)) << tarifas.ultimoError().toStdString();
    EXPECT_EQ(tarifas.Datos().nombre, QStringLiteral("Mayorista"));
    EXPECT_EQ(tarifas.Datos().decimales, 3);
    EXPECT_FALSE(tarifas.Datos().tieneColor());
    ASSERT_TRUE(tarifas.Cargar(1));
    // Tariff 1's colour is white, which counts as having no colour.
    EXPECT_FALSE(tarifas.Datos().tieneColor());   // white
    ASSERT_TRUE(tarifas.Cargar(3));
    EXPECT_TRUE(tarifas.Datos().tieneColor());
    EXPECT_TRUE(tarifas.Datos().promocion);

    // After the switch, the same loader reads company 2, which has no tariff 3.
    empresa->setCodigo(2);
    ASSERT_TRUE(empresa->Cargar());
    EXPECT_FALSE(tarifas.Cargar(3));
    EXPECT_EQ(tarifas.ultimoError(), QStringLiteral("No existe la tarifa 3."));
}

TEST_P(FichasCatalogoTest, AFailedReadSaysWhatCouldNotBeRead)
{
    // A failed read names the record and gives the cause after a colon. noExiste stays false,
    // because the record was never found missing.
    clsAgentes agentes(Connection(), *empresa);
    EXPECT_FALSE(agentes.Cargar(3));
    EXPECT_TRUE(agentes.ultimoError().startsWith(QStringLiteral("No se pudo leer el agente 3: "))) << agentes.ultimoError().toStdString();
    EXPECT_FALSE(agentes.noExiste());
}

INSTANTIATE_ON_BOTH_ENGINES(FichasCatalogoTest);

} // namespace
