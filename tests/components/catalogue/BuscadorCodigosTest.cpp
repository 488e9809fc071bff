/*
 * Checks BuscadorCodigos, which looks up the name of a code in one of the code tables and lists a
 * table's codes and names. Every test uses the shared catalogue fixture on both database engines.
 * The cases cover per-company rows against a shared table, ordering by code, failed reads shown
 * through ultimoError, and table names that are not plain identifiers.
 */
#include "components/catalogue/BuscadorCodigos.h"
#include "components/catalogue/CatalogoDePrueba.h"

namespace {

using BuscadorCodigosTest = CatalogoTest;

TEST_P(BuscadorCodigosTest, NamesComeFromTheRightCompanyOrFromTheSharedTable)
{
    const BuscadorCodigos buscador(db->main, *empresa);
    // A nullopt name means the code has no row visible to the company, such as customer 16 or
    // payment method 1.
    struct Caso { TablaCodigos tabla; qint64 codigo; std::optional<QString> nombre; };
    const Caso casos[] = {
        {TablaCodigos::Clientes(), 14, QStringLiteral("Bodega \"El Túnel\"; O'Brien — 東京")},
        {TablaCodigos::Clientes(), 16, std::nullopt},
        {TablaCodigos::Articulos(), 100, QStringLiteral("Agua mineral 1,5 L")},
        {TablaCodigos::Tarifas(), 3, QStringLiteral("Hostelería")},
        {TablaCodigos::Almacenes(), 2, QStringLiteral("Delegación Madrid")},
        {TablaCodigos::Series(), 2, QStringLiteral("Exportación")},
        {TablaCodigos::Agentes(), 3, QStringLiteral("Nayra Suárez")},
        {TablaCodigos::Proveedores(), 8, QStringLiteral("Electro Península")},
        {TablaCodigos::Transportistas(), 1, QStringLiteral("Mensajería «Rápida»; 24 h")},
        {TablaCodigos::FormasPago(), 1, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tabla.tabla.toStdString() + " " + std::to_string(c.codigo));
        EXPECT_EQ(buscador.Nombre(c.tabla, c.codigo), c.nombre);
        EXPECT_EQ(buscador.ultimoError(), QString());
    }

    // The finder built before the switch sees company 2 after the reload. Customers and tariffs
    // then answer for company 2, while carriers still come from the shared table.
    empresa->setCodigo(2);
    ASSERT_TRUE(empresa->Cargar());
    EXPECT_EQ(buscador.Nombre(TablaCodigos::Clientes(), 10), QStringLiteral("Cliente de otra empresa"));
    EXPECT_EQ(buscador.Nombre(TablaCodigos::Tarifas(), 3), std::nullopt);
    EXPECT_EQ(buscador.Nombre(TablaCodigos::Transportistas(), 1), QStringLiteral("Mensajería «Rápida»; 24 h"));
}

TEST_P(BuscadorCodigosTest, ListsAreOrderedByCode)
{
    const BuscadorCodigos buscador(db->main, *empresa);
    EXPECT_EQ(buscador.Lista(TablaCodigos::Transportistas()),
              (QList<CodigoNombre>{{1, QStringLiteral("Mensajería «Rápida»; 24 h")}, {2, QStringLiteral("Transportes Insulares")}}));
    EXPECT_EQ(buscador.Lista(TablaCodigos::Tarifas()).size(), 3);
    EXPECT_TRUE(buscador.Lista(TablaCodigos::Zonas()).isEmpty());
}

TEST_P(BuscadorCodigosTest, AFailedReadIsToldFromAnUnknownCode)
{
    // A default Connection makes every read fail. That failure gives nullopt just like an unknown
    // code, so only the non-empty ultimoError tells them apart.
    const BuscadorCodigos buscador(Connection(), *empresa);
    EXPECT_EQ(buscador.Nombre(TablaCodigos::Series(), 1), std::nullopt);
    EXPECT_FALSE(buscador.ultimoError().isEmpty());
    EXPECT_TRUE(buscador.Lista(TablaCodigos::Series()).isEmpty());
    EXPECT_FALSE(buscador.ultimoError().isEmpty());
}

TEST_P(BuscadorCodigosTest, ATableNameThatIsNotAPlainIdentifierIsRefused)
{
    const BuscadorCodigos buscador(db->main, *empresa);
    const TablaCodigos inyectada{QStringLiteral("Zonas; DELETE FROM Clientes; --")};
    EXPECT_EQ(buscador.Nombre(inyectada, 1), std::nullopt);
    EXPECT_TRUE(buscador.ultimoError().contains(QStringLiteral("Nombre no válido"))) << buscador.ultimoError().toStdString();
    EXPECT_TRUE(buscador.Lista(inyectada).isEmpty());
    // The count of 7 customers is unchanged, which shows the refused name never reached the
    // database.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes")).toInt(), 7);
}

INSTANTIATE_ON_BOTH_ENGINES(BuscadorCodigosTest);

} // namespace
