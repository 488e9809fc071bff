/*
 * Tests clsClientes and Cliente. The parameterised cases load customers through the CatalogoTest
 * fixture's main connection and company, then check the loaded data, the delivery addresses and
 * the company filter. The plain tests set Cliente fields by hand and check its rules for
 * documents, risk, tax number and series. Cargar answers false with ultimoError set, and Datos and
 * DireccionesEntrega report the customer loaded last.
 */
#include "components/catalogue/CatalogoDePrueba.h"
#include "components/catalogue/clsClientes.h"

namespace {

using clsClientesTest = CatalogoTest;

// Customer 15 is expected to name 14 as the customer invoiced and to take 14's account, yet keep
// its own phone and fax; 14 names itself as the one invoiced.
TEST_P(clsClientesTest, AChildIsInvoicedThroughItsParentWithTheParentsAccount)
{
    clsClientes clientes(db->main, *empresa);
    ASSERT_TRUE(clientes.Cargar(15)) << clientes.ultimoError().toStdString();
    const Cliente &hijo = clientes.Datos();
    EXPECT_EQ(hijo.clienteFacturacion(), 14);
    EXPECT_EQ(hijo.cuentaContable(), QStringLiteral("430000014"));
    EXPECT_EQ(hijo.telefono, QStringLiteral("928 000 001"));
    EXPECT_EQ(hijo.fax, QStringLiteral("928 000 099"));

    ASSERT_TRUE(clientes.Cargar(14));
    // The name mixes quotes, a semicolon, an apostrophe, a dash and non-Latin letters, so it must
    // come back from the database unchanged.
    EXPECT_EQ(clientes.Datos().nombre, QStringLiteral("Bodega \"El Túnel\"; O'Brien — 東京"));
    EXPECT_EQ(clientes.Datos().clienteFacturacion(), 14);
    EXPECT_EQ(clientes.Datos().cuentaContable(), QStringLiteral("430000014"));
    // A null phone shows that loading 14 replaced 15's data rather than merging into it.
    EXPECT_EQ(clientes.Datos().telefono, QString());
}

TEST_P(clsClientesTest, DeliveryAddressesOfTheLoadedCustomerByCode)
{
    clsClientes clientes(db->main, *empresa);
    ASSERT_TRUE(clientes.Cargar(15));
    // The optional holds a list when the addresses could be read; the list itself may be empty, as
    // it is for customer 14 below.
    const std::optional<QList<DireccionCliente>> direcciones = clientes.DireccionesEntrega();
    ASSERT_TRUE(direcciones);
    ASSERT_EQ(direcciones->size(), 2);
    EXPECT_EQ(direcciones->at(0).nombreComercial, QStringLiteral("Terraza"));
    EXPECT_EQ(direcciones->at(0).cp, 3001);
    EXPECT_EQ(direcciones->at(1).direccion, QStringLiteral("Muelle 2"));

    ASSERT_TRUE(clientes.Cargar(14));
    EXPECT_EQ(clientes.DireccionesEntrega()->size(), 0);
}

TEST_P(clsClientesTest, CustomersOfAnotherCompanyAreNotSeen)
{
    clsClientes clientes(db->main, *empresa);
    ASSERT_TRUE(clientes.Cargar(10));
    EXPECT_EQ(clientes.Datos().porcIncremento, Currency::fromDouble(5));
    // Customer 16 is not one of this company's customers, so loading it fails. Unlike a failed
    // company or user load, it leaves no customer loaded: the code reads back as 0.
    EXPECT_FALSE(clientes.Cargar(16));
    EXPECT_EQ(clientes.ultimoError(), QStringLiteral("No existe el cliente 16."));
    EXPECT_EQ(clientes.Datos().codigo, 0);
}

TEST(ClienteTest, CreditAndSaleTypeAgainstTheDocumentKind)
{
    // Document kinds 1, 2 and 3 are invoice, delivery note and quotation, as the row comments say.
    // An invoice conflicts with credit and with sale type 1; a delivery note conflicts with no
    // credit and with sale type 2.
    struct Caso { int tipoDoc; bool credito; int tipoVenta; bool conflictoCredito; bool conflictoTipoVenta; };
    const Caso casos[] = {
        {1, true, 2, true, false},    // invoice for a credit customer
        {1, false, 1, false, true},   // invoice for a delivery-note customer
        {2, false, 1, true, false},   // delivery note without credit
        {2, true, 2, false, true},    // delivery note for an invoice customer
        {2, true, 1, false, false},
        {3, false, 0, false, false},  // quotations check neither
    };
    for (const Caso &c : casos) {
        Cliente cliente;
        cliente.credito = c.credito;
        cliente.tipoVenta = c.tipoVenta;
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipoDoc << " crédito " << c.credito << " venta " << c.tipoVenta);
        EXPECT_EQ(cliente.conflictoCredito(c.tipoDoc), c.conflictoCredito);
        EXPECT_EQ(cliente.conflictoTipoVenta(c.tipoDoc), c.conflictoTipoVenta);
    }
    EXPECT_FALSE(Cliente::admiteBloqueado(1));
    EXPECT_FALSE(Cliente::admiteBloqueado(2));
    EXPECT_TRUE(Cliente::admiteBloqueado(3));
    EXPECT_TRUE(Cliente::admiteBloqueado(5));
}

TEST(ClienteTest, RiskTaxNumberAndSeries)
{
    Cliente cliente;
    EXPECT_FALSE(cliente.superaRiesgo(Currency::fromDouble(1e6)));   // no limit
    cliente.riesgoMaximo = Currency::fromDouble(1000);
    // The limit itself counts as exceeded: 999.99 stays under 1000, exactly 1000 does not.
    EXPECT_FALSE(cliente.superaRiesgo(Currency::fromDouble(999.99)));
    EXPECT_TRUE(cliente.superaRiesgo(Currency::fromDouble(1000)));

    EXPECT_FALSE(cliente.faltaNif());   // delivery data typed per document
    cliente.tipoVenta = 1;
    // A tax number of only spaces counts as missing once the sale type is 1; its length is 20
    // until tipoNif 10 narrows it to 9.
    cliente.nif = QStringLiteral("  ");
    EXPECT_TRUE(cliente.faltaNif());
    EXPECT_EQ(cliente.longitudNif(), 20);
    cliente.tipoNif = 10;
    EXPECT_EQ(cliente.longitudNif(), 9);

    cliente.serieFactura = 3;
    cliente.serieAlbaran = 4;
    EXPECT_EQ(cliente.serieDocumento(1), 3);
    EXPECT_EQ(cliente.serieDocumento(2), 4);

    cliente.padre = 8;
    cliente.ctaCliente = QStringLiteral("430000009");
    // With padre set but no parent data behind it, the customer's own account is used and
    // clienteFacturacion stays 0.
    EXPECT_EQ(cliente.cuentaContable(), QStringLiteral("430000009"));   // the parent has no account
    EXPECT_EQ(cliente.clienteFacturacion(), 0);                         // not invoiced through it
}

// Without this instantiation the TEST_P cases above would never run.
INSTANTIATE_ON_BOTH_ENGINES(clsClientesTest);

} // namespace
