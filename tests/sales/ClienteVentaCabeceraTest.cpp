/*
 * Checks how validating a customer fills the header of a sales document. The database, scripted
 * dialogs, a parameter setter, a scripted delivery-address picker and a document builder for each
 * kind come from the shared customers fixture. Validar_Cliente loads the customer into Cabecera()
 * and may ask questions or warn along the way. Most tests loop over cases, setting company
 * parameters first and clearing dialogs so each case sees only its own messages. The last test
 * drives Salir_Cliente, whose outcome depends on the customer validated just before, so its cases
 * must run in their written order.
 */
#include "sales/ClientesDePrueba.h"

#include "sales/documento/TiposDocumento.h"

namespace {

using ClienteVentaCabeceraTest = ClientesTest;

TEST_P(ClienteVentaCabeceraTest, TheHeaderTakesTheCustomersData)
{
    // Customer 1 passes with no dialog and focus leaves the customer field. Every header field
    // below is copied from its row, and with the fixture's parameters the discounts are loaded
    // too.
    ASSERT_TRUE(clientes->Validar_Cliente(1, documento(TipoDoc::AlbaranFacturable)));
    EXPECT_EQ(dialogos.count(), 0);
    EXPECT_FALSE(clientes->FocoEnCliente());
    const DatosClienteCabecera &cabecera = clientes->Cabecera();
    EXPECT_EQ(cabecera.cliente, 1);
    EXPECT_EQ(cabecera.entrega,
              (DatosEntrega{QStringLiteral("B35000001"), QStringLiteral("Rosa"), QStringLiteral("Supermercado La Isleta"),
                            QStringLiteral("La Isleta"), QStringLiteral("Calle Mayor, 3"), QStringLiteral("03001"),
                            QStringLiteral("Alicante"), QStringLiteral("Alicante"), QStringLiteral("965 000 001"),
                            QStringLiteral("965 000 099")}));
    EXPECT_EQ(cabecera.observaciones, std::nullopt);
    EXPECT_FALSE(cabecera.entregaEditable);
    EXPECT_EQ(cabecera.longitudNif, 9);
    EXPECT_EQ(cabecera.tipoImpuestoFijo, 2);
    EXPECT_EQ(cabecera.formaPago, 2);
    EXPECT_EQ(cabecera.dto1, Currency::fromDouble(5));
    EXPECT_EQ(cabecera.dto2, Currency::fromDouble(2));
    EXPECT_EQ(cabecera.agente, 3);
    EXPECT_TRUE(cabecera.agenteEditable);
    EXPECT_EQ(cabecera.comisionVenta, Currency::fromDouble(2.56));
    EXPECT_EQ(cabecera.comisionCobro, Currency::fromDouble(0.75));
    EXPECT_EQ(cabecera.portes, 3);
    // The header has ten chain slots, and this customer fills only the first and the last;
    // Cargar_Cadena_Cliente below must return the same array.
    EXPECT_EQ(cabecera.cadenas, (std::array<int, 10>{7, 0, 0, 0, 0, 0, 0, 0, 0, 9}));
    EXPECT_EQ(cabecera.porcIncremento, Currency::fromDouble(1.5));
    EXPECT_EQ(cabecera.etiquetaCosto, QString());
    // The series pairs a number with a flag that goes false when the kind's series lock applies,
    // as the series test below shows case by case.
    EXPECT_EQ(cabecera.serie, (SerieCliente{1, true}));
    EXPECT_EQ(clientes->UltimoValidado(), 1);
    EXPECT_EQ(clientes->Cargar_Cadena_Cliente(1), cabecera.cadenas);
}

TEST_P(ClienteVentaCabeceraTest, DeliveryDataAreTypedOnlyForCustomersOfSaleTypeZero)
{
    // Sale type 0 opens the delivery fields for typing, and the empty tax number raises no warning
    // here, unlike customer 14 below.
    db->main.execute(QStringLiteral("UPDATE Clientes SET Tipo_Venta = 0, Nif = '' WHERE Cod_Empresa = 1 AND Codigo = 1"));
    ASSERT_TRUE(clientes->Validar_Cliente(1, documento(TipoDoc::Factura)));
    EXPECT_TRUE(clientes->Cabecera().entregaEditable);
    EXPECT_EQ(dialogos.count(), 0);   // nor is its tax number missing

    // Customer 14 keeps the delivery fields closed, gets the longer tax-number length and exactly
    // one warning that it has no tax number.
    ASSERT_TRUE(clientes->Validar_Cliente(14, documento(TipoDoc::Factura)));
    EXPECT_FALSE(clientes->Cabecera().entregaEditable);
    EXPECT_EQ(clientes->Cabecera().longitudNif, 20);
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("El cliente seleccionado no tiene N.I.F.")});
}

TEST_P(ClienteVentaCabeceraTest, TheCustomersDiscountsFollowTheParameter)
{
    // When discounts are not loaded from the customer record, both header discounts stay unset
    // rather than becoming zero.
    parametro(QStringLiteral("FactExt_CargarDtoFichaCliente"), false);
    ASSERT_TRUE(clientes->Validar_Cliente(1, documento(TipoDoc::Factura)));
    EXPECT_EQ(clientes->Cabecera().dto1, std::nullopt);
    EXPECT_EQ(clientes->Cabecera().dto2, std::nullopt);
}

TEST_P(ClienteVentaCabeceraTest, APromptPaymentDiscountIsOfferedAsTheSecondDiscount)
{
    // The customer's name holds quotes, a semicolon and an apostrophe, and must appear in the
    // question exactly as stored.
    const QString pregunta = QStringLiteral("El cliente Bodega \"El Túnel\"; O'Brien tiene un descuento por pronto pago de un 2,5%. "
                                            "¿Desea ud. aplicarlo a la factura?");
    struct Caso { DialogButton respuesta; bool cargarFicha; std::optional<Currency> dto2; };
    // Accepting puts the prompt-payment rate, 2.5, in the second discount whether or not the
    // record is loaded. Refusing leaves the customer's own second discount (zero here) when the
    // record is loaded, or nothing when it is not.
    const Caso casos[] = {
        {DialogButton::Yes, true, Currency::fromDouble(2.5)},
        {DialogButton::No, true, Currency()},   // the customer's own second discount
        {DialogButton::Yes, false, Currency::fromDouble(2.5)},
        {DialogButton::No, false, std::nullopt},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "carga la ficha " << c.cargarFicha);
        parametro(QStringLiteral("FactExt_CargarDtoFichaCliente"), c.cargarFicha);
        // Each round clears both the script and the dialog log, so exactly one question is counted
        // per case.
        dialogos.clear();
        dialogos.answer(c.respuesta);
        ASSERT_TRUE(clientes->Validar_Cliente(6, documento(TipoDoc::Factura)));
        ASSERT_EQ(dialogos.count(), 1);
        EXPECT_EQ(dialogos.shown()[0].text, pregunta);
        EXPECT_EQ(dialogos.shown()[0].buttons, DialogButton::Yes | DialogButton::No);
        EXPECT_EQ(clientes->Cabecera().dto2, c.dto2);
    }
}

TEST_P(ClienteVentaCabeceraTest, TheAgentFieldIsOpenWhenTheParameterAllowsItOrNoAgentIsFound)
{
    struct Caso { int cliente; bool modificar; bool editable; double comisionVenta; };
    // With the parameter on, the agent field is open; with it off, the field is locked only when
    // the customer's agent exists. A missing or absent agent leaves the field open with no
    // commission, and none of the cases shows a dialog.
    const Caso casos[] = {
        {1, true, true, 2.56},
        {1, false, false, 2.56},
        {15, false, true, 0},   // its agent does not exist
        {13, false, true, 0},   // it has none
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << ", modificar " << c.modificar);
        parametro(QStringLiteral("FactExt_ModificarAgenteAsignado"), c.modificar);
        ASSERT_TRUE(clientes->Validar_Cliente(c.cliente, documento(TipoDoc::Factura)));
        EXPECT_EQ(clientes->Cabecera().agenteEditable, c.editable);
        EXPECT_EQ(clientes->Cabecera().comisionVenta, Currency::fromDouble(c.comisionVenta));
    }
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(ClienteVentaCabeceraTest, TheTariffLabelAndPriceDecimals)
{
    struct Caso { int cliente; int tarifaLista; std::optional<QString> etiqueta; std::optional<int> decimales; QString costo; };
    // A stipulated tariff means the customer's own, falling back to the company's when the
    // customer has none, and a list tariff replaces it. The cost tariff is labelled COSTO with
    // three decimals, and customer 12 also gets a cost label. A customer whose tariff does not
    // exist gets neither a label nor decimals.
    const Caso casos[] = {
        {1, DocumentoCliente::TarifaEstipulada, QStringLiteral("Tarifa: Mayorista"), 4, {}},   // the customer's
        {13, DocumentoCliente::TarifaEstipulada, QStringLiteral("Tarifa: General"), 2, {}},    // the company's
        {1, 1, QStringLiteral("Tarifa: General"), 2, {}},
        {1, DocumentoCliente::TarifaPUC, QStringLiteral("Tarifa: COSTO"), 3, {}},
        {12, 1, QStringLiteral("Tarifa: COSTO"), 3, QStringLiteral("COSTO / + VENTA")},
        {14, DocumentoCliente::TarifaEstipulada, std::nullopt, std::nullopt, {}},   // its tariff does not exist
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "cliente " << c.cliente << ", tarifa " << c.tarifaLista);
        DocumentoCliente doc = documento(TipoDoc::Factura);
        doc.tarifaLista = c.tarifaLista;
        ASSERT_TRUE(clientes->Validar_Cliente(c.cliente, doc));
        EXPECT_EQ(clientes->Cabecera().etiquetaTarifa, c.etiqueta);
        EXPECT_EQ(clientes->Cabecera().decimales, c.decimales);
        EXPECT_EQ(clientes->Cabecera().etiquetaCosto, c.costo);
    }
    // EtiquetaCosto turns a code straight into the cost label text, with no customer involved.
    EXPECT_EQ(ClienteVenta::EtiquetaCosto(1), QStringLiteral("COSTO / - COMPRA"));
    EXPECT_EQ(ClienteVenta::EtiquetaCosto(3), QStringLiteral("COSTO / SIN ESTAD."));
}

TEST_P(ClienteVentaCabeceraTest, TheSeriesByKindCustomerLockAndDefault)
{
    const QString faltaFactura = QStringLiteral("Debe especificar la serie por defecto para factura en los parámetros de Empresas.");
    const QString faltaAlbaran = QStringLiteral("Debe especificar la serie por defecto para albarán en los parámetros de Empresas.");
    // Customer 13 proposes invoice series 4 and delivery-note series 5; customer 1 proposes none.
    struct Caso
    {
        int tipoDoc;
        int cliente;
        bool bloqueada;   // the kind's series lock (invoice or delivery note)
        int defecto;      // the kind's default series
        bool serieFactura;   // other kinds use the customer's invoice series
        SerieCliente serie;
        QStringList avisos;
    };
    // Read down the cases: the customer's proposed series wins over the default, and a lock clears
    // the flag except on extraordinary invoices. A locked kind with default 0 warns that the
    // default must be set, while an unlocked one takes 0 silently. Quotations with
    // Docs_UsarSerieFactura take the customer's invoice series and follow the invoice lock. The
    // logistics note case takes neither the customer's series nor the lock.
    const Caso casos[] = {
        {TipoDoc::Factura, 13, false, 1, false, {4, true}, {}},
        {TipoDoc::Factura, 13, true, 1, false, {4, false}, {}},
        {TipoDoc::FacturaExtraordinaria, 13, true, 1, false, {4, true}, {}},
        {TipoDoc::Factura, 1, true, 3, false, {3, false}, {}},
        {TipoDoc::Factura, 1, true, 0, false, {0, false}, {faltaFactura}},
        {TipoDoc::FacturaExtraordinaria, 1, true, 0, false, {0, true}, {faltaFactura}},
        {TipoDoc::Factura, 1, false, 3, false, {3, true}, {}},
        {TipoDoc::Factura, 1, false, 0, false, {0, true}, {}},
        {TipoDoc::AlbaranFacturable, 13, false, 1, false, {5, true}, {}},
        {TipoDoc::AlbaranFacturable, 13, true, 1, false, {5, false}, {}},
        {TipoDoc::AlbaranFacturable, 1, true, 6, false, {6, false}, {}},
        {TipoDoc::AlbaranFacturable, 1, true, 0, false, {0, false}, {faltaAlbaran}},
        {TipoDoc::AlbaranFacturable, 1, false, 6, false, {6, true}, {}},
        {TipoDoc::AlbaranFacturable, 1, false, 0, false, {0, true}, {}},
        {TipoDoc::Presupuesto, 13, false, 0, true, {4, true}, {}},
        {TipoDoc::Presupuesto, 13, true, 0, true, {4, false}, {}},
        {TipoDoc::Proforma, 1, false, 0, true, {1, true}, {}},
        {TipoDoc::AlbaranLogistica, 13, true, 0, false, {1, true}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << "tipo " << c.tipoDoc << ", cliente " << c.cliente << ", bloqueada " << c.bloqueada
                                        << ", defecto " << c.defecto << ", serie de factura " << c.serieFactura);
        const bool albaran = c.tipoDoc == TipoDoc::AlbaranFacturable;
        // Only the case's own kind gets the case's lock and default; the other kind gets no lock
        // and default 9, so a result of 9 would show that the wrong parameter was read.
        parametro(QStringLiteral("FactExterna_BloqSerieFact"), c.bloqueada && !albaran);
        parametro(QStringLiteral("FactExterna_SerieDefecto"), albaran ? 9 : c.defecto);
        parametro(QStringLiteral("FactExterna_BloqSerieAlb"), c.bloqueada && albaran);
        parametro(QStringLiteral("FactExterna_SerieAlbaran"), albaran ? c.defecto : 9);
        parametro(QStringLiteral("Docs_UsarSerieFactura"), c.serieFactura);
        dialogos.clear();
        ASSERT_TRUE(clientes->Validar_Cliente(c.cliente, documento(c.tipoDoc)));
        EXPECT_EQ(clientes->Cabecera().serie, c.serie);
        EXPECT_EQ(dialogos.texts(), c.avisos);
        // Every warning in these cases is shown with the warning icon.
        for (const ScriptedDialogService::Shown &mostrado : dialogos.shown())
            EXPECT_EQ(mostrado.icon, DialogIcon::Warning);
    }
}

TEST_P(ClienteVentaCabeceraTest, AStoredDocumentBeingChangedKeepsItsSeries)
{
    DocumentoCliente doc = documento(TipoDoc::Factura);
    // A document being changed leaves the series unset and explains once that warehouse and series
    // cannot be changed.
    doc.modificando = true;
    ASSERT_TRUE(clientes->Validar_Cliente(13, doc));
    EXPECT_EQ(clientes->Cabecera().serie, std::nullopt);
    EXPECT_EQ(dialogos.texts(),
              QStringList{QStringLiteral("Está modificando un documento existente. No se puede modificar los siguientes datos: "
                                         "Almacén y Serie. Si necesita modificarlos, deberá anular este documento y hacer uno "
                                         "nuevo con otro código.")});
}

TEST_P(ClienteVentaCabeceraTest, TheDeliveryAddressPickerFillsTheDeliveryData)
{
    // The customer's own data, used when no address is picked, and the picked address, which
    // replaces contact, place, street and the rest but keeps the tax number and the name.
    const DatosEntrega propia{QStringLiteral("B35000001"), {}, QStringLiteral("Con direcciones"), {}, QStringLiteral("Sede"),
                              QStringLiteral("35001"), {}, {}, {}, {}};
    const DatosEntrega terraza{QStringLiteral("B35000001"), QStringLiteral("Luis"), QStringLiteral("Con direcciones"),
                               QStringLiteral("Terraza"), QStringLiteral("Playa, 1"), QStringLiteral("03001"),
                               QStringLiteral("Torrevieja"), QStringLiteral("Alicante"), QStringLiteral("966 1"), QStringLiteral("966 2")};
    struct Caso
    {
        const char *nombre;
        int cliente;
        bool tipoUsaDirecciones;
        std::optional<int> eleccion;
        int veces;   // the picker was shown
        DatosEntrega entrega;
        std::optional<QString> observaciones;
        bool focoEnCliente;
    };
    // Picking an address also brings its delivery remarks and moves focus on. Closing the picker
    // without a choice keeps the customer's own data and leaves focus on the customer field, yet
    // validation still succeeds. A kind that does not use delivery addresses never shows the
    // picker.
    const Caso casos[] = {
        {"an address chosen", 9, true, 0, 1, terraza, QStringLiteral("Descargar antes de las 9"), false},
        {"none chosen", 9, true, std::nullopt, 1, propia, std::nullopt, true},
        {"a kind without addresses", 9, false, 0, 0, propia, std::nullopt, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The picker's counter and choice are reset every round, because the same picker serves
        // all the cases.
        selector.veces = 0;
        selector.eleccion = c.eleccion;
        DocumentoCliente doc = documento(TipoDoc::AlbaranFacturable);
        doc.usaDireccionesEntrega = c.tipoUsaDirecciones;
        EXPECT_TRUE(clientes->Validar_Cliente(c.cliente, doc));
        EXPECT_EQ(selector.veces, c.veces);
        EXPECT_EQ(clientes->Cabecera().entrega, c.entrega);
        EXPECT_EQ(clientes->Cabecera().observaciones, c.observaciones);
        EXPECT_EQ(clientes->FocoEnCliente(), c.focoEnCliente);
    }

    // A customer without addresses of its own is never offered the picker.
    selector.veces = 0;
    DocumentoCliente doc = documento(TipoDoc::AlbaranFacturable);
    doc.usaDireccionesEntrega = true;
    EXPECT_TRUE(clientes->Validar_Cliente(1, doc));
    EXPECT_EQ(selector.veces, 0);
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(ClienteVentaCabeceraTest, LeavingTheFieldWithAnotherCustomerOffersToRefreshThePricesOfTheLines)
{
    const QString pregunta = QStringLiteral("El cliente ha cambiado. ¿Desea refrescar los precios asociados a este cliente?");
    // Customer 1 is validated first because Salir_Cliente compares against the last validated
    // customer, and each case below changes that customer for the next one.
    ASSERT_TRUE(clientes->Validar_Cliente(1, documento(TipoDoc::Factura)));
    struct Caso
    {
        const char *nombre;
        int cliente;
        bool hayLineas;
        int tarifaLista;
        std::optional<DialogButton> respuesta;   // empty: not asked
        SalidaCliente salida;
        int validado;
    };
    // Traced in order: 1 again asks nothing, an empty field keeps 1, and 13 with no lines becomes
    // validated silently. Then 1 with lines after 13 asks and Yes refreshes, and 13 after 1 asks
    // and No keeps the prices. Next, 1 after 13 with a list tariff asks nothing. Finally, the
    // refused customer 2 is not valid and resets the last validated customer to 0.
    const Caso casos[] = {
        {"the same customer", 1, true, DocumentoCliente::TarifaEstipulada, std::nullopt, {true, false}, 1},
        {"an empty field", 0, true, DocumentoCliente::TarifaEstipulada, std::nullopt, {true, false}, 1},
        {"no lines yet", 13, false, DocumentoCliente::TarifaEstipulada, std::nullopt, {true, false}, 13},
        {"refreshed", 1, true, DocumentoCliente::TarifaEstipulada, DialogButton::Yes, {true, true}, 1},
        {"kept", 13, true, DocumentoCliente::TarifaEstipulada, DialogButton::No, {true, false}, 13},
        {"a tariff of the list", 1, true, 2, std::nullopt, {true, false}, 1},
        {"a refused customer", 2, true, DocumentoCliente::TarifaEstipulada, std::nullopt, {false, false}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        DocumentoCliente doc = documento(TipoDoc::Factura);
        doc.tarifaLista = c.tarifaLista;
        dialogos.clear();
        if (c.respuesta)
            dialogos.answer(*c.respuesta);
        const SalidaCliente salida = clientes->Salir_Cliente(c.cliente, doc, c.hayLineas);
        EXPECT_EQ(salida.valido, c.salida.valido);
        EXPECT_EQ(salida.refrescarPrecios, c.salida.refrescarPrecios);
        EXPECT_EQ(clientes->UltimoValidado(), c.validado);
        // The refresh question appears in exactly the cases that were given a scripted answer.
        EXPECT_EQ(dialogos.texts().contains(pregunta), c.respuesta.has_value());
    }
}

INSTANTIATE_ON_BOTH_ENGINES(ClienteVentaCabeceraTest);

} // namespace
