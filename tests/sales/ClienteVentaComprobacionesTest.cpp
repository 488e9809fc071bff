/*
 * Checks the refusals and warnings that validating a customer for a document can raise, and that
 * the confirmation check repeats them. Validar_Cliente runs when the customer is entered and fills
 * the header, while Comprobar_Cliente reads the customer again at confirmation, so database
 * changes made in between are caught. The tests cover blocked customers, credit and sale-type
 * rules for each document kind, alerts confirmed by typing the date, the risk limit against the
 * accounting balance, and unknown customers. In these tests a refusal leaves the header customer
 * and the last validated customer at 0, with focus on the customer field.
 */
#include "sales/ClientesDePrueba.h"

#include "sales/documento/TiposDocumento.h"

namespace {

using ClienteVentaComprobacionesTest = ClientesTest;

const QString atencion = QStringLiteral("¡ Atención !");
// Comprobar_Cliente refuses with this text once the balance reaches the limit, while
// Validar_Cliente only warns with a similar text.
const QString rechazoRiesgo = QStringLiteral("El cliente ha superado el límite de riesgo, no se puede confirmar el documento.");

TEST_P(ClienteVentaComprobacionesTest, ABlockedCustomerIsRefusedExceptOnQuotationsProFormasAndExtraordinaryInvoices)
{
    struct Caso { int tipoDoc; bool aceptado; };
    // Only quotations, pro formas and extraordinary invoices accept a blocked customer, and even
    // then the block message is shown once.
    const Caso casos[] = {{TipoDoc::Factura, false}, {TipoDoc::AlbaranFacturable, false}, {TipoDoc::Presupuesto, true},
                          {TipoDoc::Proforma, true}, {TipoDoc::FacturaExtraordinaria, true},
                          {TipoDoc::AlbaranServicioTecnico, false}, {TipoDoc::AlbaranLogistica, false}};
    struct Bloqueado { int cliente; QString mensaje; };
    // The motive line is added only when a reason is stored; customer 3 gets the bare message.
    const Bloqueado bloqueados[] = {
        {2, QStringLiteral("El cliente especificado está bloqueado.\nMOTIVO: Impagos; no servir")},
        {3, QStringLiteral("El cliente especificado está bloqueado.")},
    };
    for (const Bloqueado &bloqueado : bloqueados) {
        for (const Caso &c : casos) {
            SCOPED_TRACE(testing::Message() << "cliente " << bloqueado.cliente << ", tipo " << c.tipoDoc);
            dialogos.clear();
            EXPECT_EQ(clientes->Validar_Cliente(bloqueado.cliente, documento(c.tipoDoc)), c.aceptado);
            EXPECT_EQ(clientes->Cabecera().cliente, c.aceptado ? bloqueado.cliente : 0);
            EXPECT_EQ(clientes->UltimoValidado(), c.aceptado ? bloqueado.cliente : 0);
            EXPECT_EQ(clientes->FocoEnCliente(), !c.aceptado);
            ASSERT_EQ(dialogos.count(), 1);
            EXPECT_EQ(dialogos.shown()[0].text, bloqueado.mensaje);
            EXPECT_EQ(dialogos.shown()[0].title, QStringLiteral("Zelvorin"));
            EXPECT_EQ(dialogos.shown()[0].icon, DialogIcon::Information);

            dialogos.clear();
            // The confirmation check gives the same verdict and shows the same message as
            // validation.
            EXPECT_EQ(clientes->Comprobar_Cliente(bloqueado.cliente, documento(c.tipoDoc)), c.aceptado);
            EXPECT_EQ(dialogos.texts(), QStringList{bloqueado.mensaje});
        }
    }
}

TEST_P(ClienteVentaComprobacionesTest, CreditAndSaleTypeAgainstTheKindInformOnOneAndRefuseAboveIt)
{
    const QString noSePermite = QStringLiteral("No se permite esta operación\r\n");
    const QString creditoFactura = QStringLiteral("El cliente es de Crédito y le está haciendo una Factura");
    const QString sinCreditoAlbaran = QStringLiteral("El cliente no tiene Crédito y le está haciendo un Albarán");
    const QString ventaAlbaranFactura = QStringLiteral("Cliente con tipo de venta Albarán y le está haciendo una Factura");
    const QString ventaFacturaAlbaran = QStringLiteral("Cliente con tipo de venta Factura y le está haciendo un Albarán");
    // Customer 4 is on credit and sold by delivery note; customer 1 has no credit and is sold by invoice.
    struct Caso { int credito; int tipoVenta; int tipoDoc; int cliente; bool aceptado; QStringList mensajes; };
    // Both rules are parameters: 0 skips the check, 1 informs and accepts, and 2 refuses, as
    // sale-type 3 does, with the message prefixed and closed by a full stop. The credit rule runs
    // first, and a refusal there stops before the sale-type rule, as the case with both at 2
    // shows. Customers whose credit and sale type match the kind pass, and the quotation and
    // logistics cases pass unchecked.
    const Caso casos[] = {
        {0, 0, TipoDoc::Factura, 4, true, {}},
        {1, 0, TipoDoc::Factura, 4, true, {creditoFactura}},
        {2, 0, TipoDoc::Factura, 4, false, {noSePermite + creditoFactura + "."}},
        {0, 1, TipoDoc::Factura, 4, true, {ventaAlbaranFactura}},
        {0, 2, TipoDoc::Factura, 4, false, {noSePermite + ventaAlbaranFactura + "."}},
        {1, 1, TipoDoc::Factura, 4, true, {creditoFactura, ventaAlbaranFactura}},
        {1, 2, TipoDoc::Factura, 4, false, {creditoFactura, noSePermite + ventaAlbaranFactura + "."}},
        {2, 2, TipoDoc::Factura, 4, false, {noSePermite + creditoFactura + "."}},
        {2, 2, TipoDoc::Factura, 1, true, {}},
        {0, 0, TipoDoc::AlbaranFacturable, 1, true, {}},
        {1, 0, TipoDoc::AlbaranFacturable, 1, true, {sinCreditoAlbaran}},
        {2, 0, TipoDoc::AlbaranFacturable, 1, false, {noSePermite + sinCreditoAlbaran + "."}},
        {0, 1, TipoDoc::AlbaranFacturable, 1, true, {ventaFacturaAlbaran}},
        {0, 3, TipoDoc::AlbaranFacturable, 1, false, {noSePermite + ventaFacturaAlbaran + "."}},
        {2, 2, TipoDoc::AlbaranFacturable, 4, true, {}},
        {2, 2, TipoDoc::Presupuesto, 4, true, {}},
        {2, 2, TipoDoc::AlbaranLogistica, 1, true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "crédito " << c.credito << ", tipo de venta " << c.tipoVenta << ", tipo "
                                        << c.tipoDoc << ", cliente " << c.cliente);
        parametro(QStringLiteral("FactExt_CheckClienteCreditoAlbFra"), c.credito);
        parametro(QStringLiteral("FactExt_CheckClienteTipoVentaAlbFra"), c.tipoVenta);
        dialogos.clear();
        EXPECT_EQ(clientes->Validar_Cliente(c.cliente, documento(c.tipoDoc)), c.aceptado);
        EXPECT_EQ(dialogos.texts(), c.mensajes);
        EXPECT_EQ(clientes->Cabecera().cliente, c.aceptado ? c.cliente : 0);
        // Every message from these rules carries the attention title and the information icon.
        for (const ScriptedDialogService::Shown &mostrado : dialogos.shown()) {
            EXPECT_EQ(mostrado.title, atencion);
            EXPECT_EQ(mostrado.icon, DialogIcon::Information);
        }

        dialogos.clear();
        EXPECT_EQ(clientes->Comprobar_Cliente(c.cliente, documento(c.tipoDoc)), c.aceptado);
        EXPECT_EQ(dialogos.texts(), c.mensajes);
    }
}

TEST_P(ClienteVentaComprobacionesTest, AnAlertIsConfirmedByTypingTodaysDate)
{
    const QString pregunta =
        QStringLiteral("Confirme que desea continuar, tecleando la fecha actual (dd/mm/aaaa).\r\n\r\nCobrar al contado");
    struct Caso { const char *nombre; QList<std::optional<QString>> respuestas; bool aceptado; };
    // The prompt offers the placeholder date, and today's date from the fixture clock accepts,
    // even with surrounding spaces. Another valid date, the placeholder included, asks again.
    // Cancelling, an empty answer, text that is not a date or an impossible day refuses after a
    // single prompt.
    const Caso casos[] = {
        {"today", {QStringLiteral("13/12/2026")}, true},
        {"today between spaces", {QStringLiteral(" 13/12/2026 ")}, true},
        {"yesterday asks again", {QStringLiteral("12/12/2026"), QStringLiteral("13/12/2026")}, true},
        {"the proposed date asks again", {QStringLiteral("01/01/1900"), std::nullopt}, false},
        {"cancelled", {std::nullopt}, false},
        {"empty", {QString()}, false},
        {"not a date", {QStringLiteral("hoy")}, false},
        {"an impossible date", {QStringLiteral("31/02/2026")}, false},
    };
    // With this parameter on, customer 5's alert must be confirmed by typing the date.
    parametro(QStringLiteral("FactSolicitarConfirmMsgLerta"), true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        dialogos.clear();
        for (const std::optional<QString> &respuesta : c.respuestas)
            dialogos.answerInput(respuesta);
        EXPECT_EQ(clientes->Validar_Cliente(5, documento(TipoDoc::AlbaranFacturable)), c.aceptado);
        EXPECT_EQ(clientes->Cabecera().cliente, c.aceptado ? 5 : 0);
        EXPECT_EQ(clientes->UltimoValidado(), c.aceptado ? 5 : 0);
        // Every scripted answer must be used by a prompt, which is how the cases show whether a
        // wrong date asked again.
        ASSERT_EQ(dialogos.count(), c.respuestas.size());
        for (const ScriptedDialogService::Shown &mostrado : dialogos.shown()) {
            EXPECT_EQ(mostrado.kind, ScriptedDialogService::Shown::Kind::Input);
            EXPECT_EQ(mostrado.prompt, pregunta);
            EXPECT_EQ(mostrado.title, QStringLiteral("Confirmación"));
            EXPECT_EQ(mostrado.initial, QStringLiteral("01/01/1900"));
        }
    }

    // Without the parameter the alert is only shown in its label.
    parametro(QStringLiteral("FactSolicitarConfirmMsgLerta"), false);
    dialogos.clear();
    EXPECT_TRUE(clientes->Validar_Cliente(5, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.count(), 0);
    // Without the parameter, validation passes silently and the alert text only reaches the
    // header.
    EXPECT_EQ(clientes->Cabecera().textoAlerta, QStringLiteral("Cobrar al contado"));
}

TEST_P(ClienteVentaComprobacionesTest, ACustomerAtItsRiskLimitIsWarnedAndCannotBeConfirmed)
{
    const QString aviso = QStringLiteral("El cliente ha superado el límite de riesgo, no podrá confirmar el documento");
    // Accounting integration turns on the balance query; the next test shows that without it no
    // balance is read.
    integracionContable();
    // Customer 7: limit 1,000 with 400 pending; customer 8: no limit with 5,000,000 pending.
    struct Caso { int cliente; double saldoEjercicio; double pendiente; double saldo; bool supera; };
    // The header balance is the account's year balance plus its pending amount plus the customer's
    // 400 pending. So 500 + 99.99 + 400 = 999.99 stays under the limit of 1,000, while 500 + 100 +
    // 400 = 1,000 reaches it and warns. Customer 8 reaches 1,000,000 + 5,000,000 = 6,000,000 but
    // has no limit.
    const Caso casos[] = {
        {7, 500, 99.99, 999.99, false},
        {7, 500, 100, 1000, true},    // equal to the limit
        {7, 900, -50, 1250, true},
        {7, -400, 0, 0, false},
        {8, 1000000, 0, 6000000, false},   // a limit of 0 never warns
    };
    DocumentoCliente doc = documento(TipoDoc::AlbaranFacturable);
    doc.fecha = QDate(2025, 6, 30);
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << ", saldo " << c.saldo);
        saldos.saldo = SaldoCuenta{Currency::fromDouble(c.saldoEjercicio), Currency::fromDouble(c.pendiente)};
        saldos.consultas.clear();
        dialogos.clear();
        EXPECT_TRUE(clientes->Validar_Cliente(c.cliente, doc));
        EXPECT_EQ(clientes->Cabecera().saldo, Currency::fromDouble(c.saldo));
        EXPECT_EQ(clientes->Cabecera().superaRiesgo, c.supera);
        // Each validation queries one account, built as 430 followed by the customer code padded
        // to six digits (customer 7 gives 430000007), for the year of the document date.
        const QString cuenta = QStringLiteral("430%1").arg(c.cliente, 6, 10, QLatin1Char('0'));
        EXPECT_EQ(saldos.consultas, (QList<std::pair<QString, int>>{{cuenta, 2025}}));
        if (c.supera) {
            ASSERT_EQ(dialogos.count(), 1);
            EXPECT_EQ(dialogos.shown()[0].text, aviso);
            EXPECT_EQ(dialogos.shown()[0].icon, DialogIcon::Warning);
        } else {
            EXPECT_EQ(dialogos.count(), 0);
        }

        dialogos.clear();
        // Confirmation refuses in exactly the cases where validation warned.
        EXPECT_EQ(clientes->Comprobar_Cliente(c.cliente, doc), !c.supera);
        EXPECT_EQ(dialogos.texts(), c.supera ? QStringList{rechazoRiesgo} : QStringList{});
    }

    // A balance that cannot be read is shown, and the document cannot be confirmed without it.
    saldos.saldo.reset();
    dialogos.clear();
    EXPECT_TRUE(clientes->Validar_Cliente(7, doc));
    EXPECT_EQ(clientes->Cabecera().saldo, std::nullopt);
    EXPECT_EQ(dialogos.texts(), QStringList{saldos.ultimoError()});
    dialogos.clear();
    EXPECT_FALSE(clientes->Comprobar_Cliente(7, doc));
    EXPECT_EQ(dialogos.texts(), QStringList{saldos.ultimoError()});
}

TEST_P(ClienteVentaComprobacionesTest, WithoutAccountingIntegrationTheBalanceIsNeitherReadNorChecked)
{
    // A balance above the limit is set up, yet without integration it is neither queried nor
    // compared, while the maximum risk is still read from the customer.
    saldos.saldo = SaldoCuenta{Currency::fromDouble(5000), {}};
    EXPECT_TRUE(clientes->Validar_Cliente(7, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_TRUE(clientes->Comprobar_Cliente(7, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(clientes->Cabecera().saldo, std::nullopt);
    EXPECT_EQ(clientes->Cabecera().riesgoMaximo, Currency::fromDouble(1000));
    EXPECT_TRUE(saldos.consultas.isEmpty());
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(ClienteVentaComprobacionesTest, TheBalanceIsThatOfTheParentsAccountElseTheOwnElseAComposedOne)
{
    integracionContable();
    struct Caso { int cliente; QString cuenta; };
    // Customer 11 takes its parent's account, the same one customer 10 uses, and customer 7 has no
    // account, so one is composed for it.
    const Caso casos[] = {
        {11, QStringLiteral("430000010")},   // the parent's, over its own
        {10, QStringLiteral("430000010")},
        {7, QStringLiteral("430000007")},    // none: built from the customers' root
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cliente);
        saldos.consultas.clear();
        EXPECT_TRUE(clientes->Validar_Cliente(c.cliente, documento(TipoDoc::Factura)));
        EXPECT_EQ(clientes->Cabecera().cuentaContable, c.cuenta);
        // There is exactly one balance query per validation, against the account placed in the
        // header.
        ASSERT_EQ(saldos.consultas.size(), 1);
        EXPECT_EQ(saldos.consultas[0].first, c.cuenta);
    }
}

TEST_P(ClienteVentaComprobacionesTest, ConfirmationReadsTheCustomerAgain)
{
    // Customer 1 is accepted first and then blocked directly in the database, which only the
    // confirmation's fresh read can see.
    ASSERT_TRUE(clientes->Validar_Cliente(1, documento(TipoDoc::AlbaranFacturable)));
    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = ?, MotivoBloqueo = ? WHERE Cod_Empresa = 1 AND Codigo = 1"),
                     {1, QStringLiteral("Cerrado por obras")});
    EXPECT_FALSE(clientes->Comprobar_Cliente(1, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("El cliente especificado está bloqueado.\nMOTIVO: Cerrado por obras")});
    // A refusal at confirmation also resets the last validated customer and returns focus to the
    // customer field, yet a quotation still confirms.
    EXPECT_EQ(clientes->UltimoValidado(), 0);
    EXPECT_TRUE(clientes->FocoEnCliente());
    EXPECT_TRUE(clientes->Comprobar_Cliente(1, documento(TipoDoc::Presupuesto)));

    // Put on credit meanwhile, against a parameter that refuses it.
    parametro(QStringLiteral("FactExt_CheckClienteCreditoAlbFra"), 2);
    ASSERT_TRUE(clientes->Validar_Cliente(4, documento(TipoDoc::AlbaranFacturable)));
    db->main.execute(QStringLiteral("UPDATE Clientes SET Credito = 0 WHERE Cod_Empresa = 1 AND Codigo = 4"));
    dialogos.clear();
    EXPECT_FALSE(clientes->Comprobar_Cliente(4, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.texts(),
              QStringList{QStringLiteral("No se permite esta operación\r\nEl cliente no tiene Crédito y le está haciendo un Albarán.")});

    // Deleted meanwhile.
    db->main.execute(QStringLiteral("DELETE FROM Clientes WHERE Cod_Empresa = 1 AND Codigo = 4"));
    dialogos.clear();
    EXPECT_FALSE(clientes->Comprobar_Cliente(4, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("No existe el cliente 4.")});

    // Over its limit meanwhile.
    parametro(QStringLiteral("FactExt_CheckClienteCreditoAlbFra"), 0);
    integracionContable();
    // At validation, 100 + 400 pending stays under the limit of 1,000. Raising the year balance to
    // 600 reaches 1,000, so confirmation refuses.
    saldos.saldo = SaldoCuenta{Currency::fromDouble(100), {}};
    dialogos.clear();
    ASSERT_TRUE(clientes->Validar_Cliente(7, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.count(), 0);
    saldos.saldo = SaldoCuenta{Currency::fromDouble(600), {}};
    EXPECT_FALSE(clientes->Comprobar_Cliente(7, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.texts(), QStringList{rechazoRiesgo});
}

TEST_P(ClienteVentaComprobacionesTest, AnUnknownCustomerIsRefusedAndNoCustomerPasses)
{
    EXPECT_FALSE(clientes->Validar_Cliente(99, documento(TipoDoc::Factura)));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("No existe el cliente 99.")});
    EXPECT_EQ(clientes->Cabecera().cliente, 0);
    dialogos.clear();
    // Code 0 means no customer: it passes with no dialog, and focus moves on.
    EXPECT_TRUE(clientes->Validar_Cliente(0, documento(TipoDoc::Factura)));
    EXPECT_EQ(dialogos.count(), 0);
    EXPECT_FALSE(clientes->FocoEnCliente());
}

INSTANTIATE_ON_BOTH_ENGINES(ClienteVentaComprobacionesTest);

} // namespace
