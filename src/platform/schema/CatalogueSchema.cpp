#include "platform/schema/CatalogueSchema.h"

#include "platform/schema/SchemaUpgrader.h"

namespace {

using C = Column;

Index index(const QString &table, const char *what, const QStringList &columns, bool unique = false)
{
    return {QStringLiteral("IX_%1_%2").arg(table, QLatin1String(what)), columns, unique};
}

// Code tables shared by every company: code and name.
Table sharedCodeTable(const QString &name, QList<Column> extra = {})
{
    return {name, QList<Column>{C::integer("Codigo"), C::text("Nombre", 60)} + extra, {"Codigo"}};
}

// Code tables of one company (or of the articles/customers company): company, code and name.
Table companyCodeTable(const QString &name, QList<Column> extra = {})
{
    return {name,
            QList<Column>{C::integer("Cod_Empresa"), C::integer("Codigo"), C::text("Nombre", 60)} + extra,
            {"Cod_Empresa", "Codigo"},
            {index(name, "Nombre", {"Cod_Empresa", "Nombre"})}};
}

QList<Table> articleTables()
{
    const QString articulos = QStringLiteral("Articulos");
    const QString barras = QStringLiteral("Articulos_CBarras");
    const QString referencias = QStringLiteral("Articulos_Ref");
    const QString sustitutos = QStringLiteral("Articulos_Historico_Sustituto");
    const QString asociaciones = QStringLiteral("Articulos_Asociaciones_Lineas");
    return {
        {articulos,
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::text("Descripcion", 100), C::text("Desc_Ticket", 40),
          C::integer("Familia_1"), C::integer("Familia_2"), C::integer("Familia_3"), C::integer("Marca"),
          C::integer("UMedida"), C::integer("TEnvase"), C::integer("Tipo"), C::integer("TipoRep", 1),
          // Tax type under IGIC and under IVA; the document's warehouse decides which applies.
          C::integer("TipoImpuesto"), C::integer("TipoImpuesto2"),
          C::text("CtaVentas", 20), C::text("CtaDVentas", 20), C::text("CtaCompras", 20), C::text("CtaDCompras", 20),
          // Last purchase price, last net invoice price, lowest sale price.
          C::money("PU_Compra"), C::money("DF_PU_Compra"), C::money("PvpMinimo"),
          C::money("UxCaja"), C::money("UxPack"), C::flag("CajasIndependientes"),
          C::money("Largo"), C::money("Ancho"), C::money("Altura"),
          C::money("Medida1"), C::money("Medida2"), C::money("Medida3"), C::money("Peso"),
          C::money("RAEE"), C::money("ECORAEE"), C::integer("Puntos"),
          C::flag("Control_Lotes"), C::flag("Control_Caducidad"), C::flag("Control_NSeries"),
          C::flag("SinControlUbicacion"),
          // Quality dimensions (size, colour ...): codes of Cualidades, 0 = none.
          C::integer("CualidadX"), C::integer("CualidadY"),
          C::flag("BajoPedido"),   // made to order
          C::flag("Bloqueado"), C::flag("BloqueadoVenta"), C::flag("BloqueadoCompra"), C::text("MensajeBloqueo", 255),
          C::integer("MotivoBaja"),   // > 0: withdrawn from the catalogue
          C::integer("SustCodigo"), C::date("SustFechaI"), C::date("SustFechaF"),
          C::integer("PadreVenta"), C::money("StockPadreCompra"), C::flag("BloqueoCompraProvNoPrincipal"),
          C::integer("CambioPvpProv"),   // supplier price-change setting: 1 or 3 = no proposal
          C::integer("ArticuloAsociado"), C::flag("TopOne"),
          C::date("FAlta"), C::date("FUCompra"), C::date("FUVenta"), C::text("Observ")},
         {"Cod_Empresa", "Codigo"},
         {index(articulos, "Descripcion", {"Cod_Empresa", "Descripcion"}),
          index(articulos, "Familia", {"Cod_Empresa", "Familia_1"}),
          index(articulos, "PadreVenta", {"Cod_Empresa", "PadreVenta"})}},
        {barras,
         {C::integer("Cod_Empresa"), C::text("Cod_Barras", 30), C::integer("Cod_Articulo"), C::flag("Principal")},
         {"Cod_Empresa", "Cod_Barras"},
         // Covering, and in bar-code order: an article's main bar code is read from the index alone,
         // whether or not the engine has table statistics.
         {index(barras, "Articulo", {"Cod_Empresa", "Cod_Articulo", "Cod_Barras", "Principal"})}},
        // Supplier references of an article.
        {referencias,
         {C::integer("Cod_Empresa"), C::integer("Cod_Articulo"), C::integer("Cod_Prov"), C::text("Ref", 30),
          C::flag("Principal")},
         {"Cod_Empresa", "Cod_Articulo", "Cod_Prov", "Ref"},
         {index(referencias, "Proveedor", {"Cod_Empresa", "Cod_Prov", "Ref"})}},
        // Sales kits: the head article and its components.
        {QStringLiteral("Articulos_Kit2"), {C::integer("Cod_Empresa"), C::integer("Cod_Principal")}, {"Cod_Empresa", "Cod_Principal"}},
        {QStringLiteral("Articulos_Kit2_Lineas"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Principal"), C::integer("Cod_Articulo"), C::money("Unidades")},
         {"Cod_Empresa", "Cod_Principal", "Cod_Articulo"}},
        // Breakdown kits (bought whole, sold in parts) and display kits.
        {QStringLiteral("Articulos_Kit_Despiece_Lineas"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Principal"), C::integer("Cod_Articulo"), C::money("Unidades")},
         {"Cod_Empresa", "Cod_Principal", "Cod_Articulo"}},
        {QStringLiteral("Articulos_Kit_Expositores"), {C::integer("Cod_Empresa"), C::integer("Cod_Principal")}, {"Cod_Empresa", "Cod_Principal"}},
        {QStringLiteral("Articulos_Kit_Expositores_Lineas"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Principal"), C::integer("Cod_Articulo"), C::money("Unidades")},
         {"Cod_Empresa", "Cod_Principal", "Cod_Articulo"}},
        {sustitutos,
         {C::identity("Id"), C::integer("Cod_Empresa"), C::integer("Cod_Articulo_Org"), C::integer("Cod_Articulo_Sust"),
          C::date("SustFechaI"), C::date("SustFechaF"), C::dateTime("Hora")},
         {},
         {index(sustitutos, "Articulo", {"Cod_Empresa", "Cod_Articulo_Org"})}},
        // Articles whose prices change together.
        {asociaciones,
         {C::integer("Cod_Empresa"), C::integer("Cod_Grupo"), C::integer("Cod_Articulo")},
         {"Cod_Empresa", "Cod_Grupo", "Cod_Articulo"},
         {index(asociaciones, "Articulo", {"Cod_Empresa", "Cod_Articulo"})}},
        // Quality dimensions and their values (sizes S, M, L; colours ...).
        companyCodeTable(QStringLiteral("Cualidades")),
        {QStringLiteral("Cualidades_Des"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Cualidad"), C::integer("Codigo"), C::text("Nombre", 30)},
         {"Cod_Empresa", "Cod_Cualidad", "Codigo"}},
        sharedCodeTable(QStringLiteral("Unidades_Medida"), {C::flag("Etiqueta", true)}),
        sharedCodeTable(QStringLiteral("Marcas")),
        sharedCodeTable(QStringLiteral("Envases")),
        companyCodeTable(QStringLiteral("Familias_1"), {C::text("CtaVentas", 20)}),
        companyCodeTable(QStringLiteral("Familias_2")),
        companyCodeTable(QStringLiteral("Familias_3")),
    };
}

QList<Table> tariffTables()
{
    const QString precios = QStringLiteral("Articulos_Tarifas");
    const QString convenios = QStringLiteral("Clientes_Convenios");
    return {
        {QStringLiteral("Tarifas"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Tarifa"), C::text("Nombre", 40), C::integer("Decimales", 2),
          C::flag("Promocion"), C::integer("Almacen"), C::integer("Cod_TipoTarifa"), C::integer("Cod_TarifaRec"),
          C::integer("Cod_TarifaMin"), C::flag("Redondeo05"), C::integer("BackColor")},
         {"Cod_Empresa", "Cod_Tarifa"}},
        // Price of an article in a tariff, with the tariff's discount (200: net price, no line discount).
        {precios,
         {C::integer("Cod_Empresa"), C::integer("Cod_Tarifa"), C::integer("Cod_Articulo"), C::money("Pvp"), C::money("Dto"),
          C::date("Fecha_Modificacion"), C::date("Fecha_Salida"), C::integer("Cod_Categoria")},
         {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo"},
         {index(precios, "Articulo", {"Cod_Empresa", "Cod_Articulo"})}},
        // Prices of one quality combination (size and colour), where they differ from the article's.
        {QStringLiteral("Articulos_Tarifas_Cualidades"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Tarifa"), C::integer("Cod_Articulo"), C::integer("CualidadX"),
          C::integer("CualidadY"), C::money("Pvp")},
         {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo", "CualidadX", "CualidadY"}},
        // Supplier discount and expense over a tariff price: the theoretical cost.
        {QStringLiteral("Articulos_Tarifas_Conv"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Tarifa"), C::integer("Cod_Articulo"), C::money("Dto"), C::money("Gasto")},
         {"Cod_Empresa", "Cod_Tarifa", "Cod_Articulo"}},
        // A customer's agreed conditions from FechaI to FechaF (1900-01-01: open ended), for one
        // article, for a family (Cod_Articulo 0) or for everything (both 0), from a quantity on:
        // a fixed price (Pvp > 0) or the price of another tariff (Cod_Tarifa > 0), and a discount.
        {convenios,
         {C::identity("Id"), C::integer("Cod_Empresa"), C::integer("Cod_Cliente"), C::integer("Cod_Articulo"),
          C::integer("Familia_1"), C::date("FechaI"), C::date("FechaF"), C::money("Unidades_Desde"),
          C::integer("Cod_Tarifa"), C::money("Pvp"), C::money("Dto"), C::text("Nombre", 100)},
         {},
         {index(convenios, "Cliente", {"Cod_Empresa", "Cod_Cliente", "Cod_Articulo"})}},
        // Tariffs the users of a group may see.
        {QStringLiteral("SGD_Tarifa_Grupos"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Grupo"), C::integer("Cod_Tarifa")},
         {"Cod_Empresa", "Cod_Grupo", "Cod_Tarifa"}},
        // Articles listed for a warehouse blocking group and tariff type.
        {QStringLiteral("Tarifas_GruposBloqueo_Articulos"),
         {C::integer("Cod_Empresa"), C::integer("Cod_GrpBlq"), C::integer("Cod_TipoTarifa"), C::integer("Cod_Articulo")},
         {"Cod_Empresa", "Cod_GrpBlq", "Cod_TipoTarifa", "Cod_Articulo"}},
        {QStringLiteral("Almacen_Tarifas"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Cod_Tarifa")},
         {"Cod_Empresa", "Cod_Almacen", "Cod_Tarifa"}},
    };
}

QList<Table> stockTables()
{
    const QString existencias = QStringLiteral("Almacen_Articulos");
    const QString lotes = QStringLiteral("Almacen_Lotes");
    return {
        {existencias,
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Cod_Articulo"), C::money("Stock_Actual"),
          C::money("Pend_Servir"), C::money("Pend_Recibir"), C::money("Stock_MiniCompra"), C::money("Stock_Minimo"),
          C::money("Stock_Maximo"), C::money("PU_Compra"), C::money("P_Medio"),
          C::flag("Bloqueo"),   // out of the warehouse's assortment
          C::date("FUlt_Inv"), C::text("Ubic1", 10), C::text("Ubic2", 10), C::text("Ubic3", 10), C::text("Ubic4", 10),
          C::text("Ubic5", 10)},
         {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"},
         {index(existencias, "Articulo", {"Cod_Empresa", "Cod_Articulo"})}},
        {lotes,
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::integer("Cod_Almacen"), C::integer("Cod_Articulo"),
          C::text("Lote", 30), C::date("Caducidad"), C::text("Tono", 10), C::text("Calibre", 10), C::money("Stock")},
         {"Cod_Empresa", "Codigo"},
         {index(lotes, "Articulo", {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "Lote"})}},
        // Distribution templates of receipts among warehouses.
        companyCodeTable(QStringLiteral("Almacen_Repartos")),
        {QStringLiteral("Almacen_Repartos_Relacion"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Cod_Reparto")},
         {"Cod_Empresa", "Cod_Almacen", "Cod_Reparto"}},
    };
}

QList<Table> customerTables()
{
    const QString clientes = QStringLiteral("Clientes");
    const QString pendiente = QStringLiteral("Clientes_PendienteAbono");
    const QString pendienteLineas = QStringLiteral("Clientes_PendienteAbono_Lineas");
    QList<Column> columns{
        C::integer("Cod_Empresa"), C::integer("Codigo"), C::text("Nombre", 100), C::text("Nombre_Comercial", 100),
        C::text("Nif", 20), C::text("Direccion", 100), C::integer("Cp"), C::text("Localidad", 60), C::text("Provincia", 60),
        C::text("Pais", 60), C::text("Contacto", 60), C::text("Email", 100),
        C::integer("Tipo_Venta"),       // 0 delivery data per document, 1 delivery note, 2 invoice
        C::integer("Tipo_Impresion"),   // invoice layout 0-3
        C::text("Cta_Cliente", 20), C::text("Cta_Ventas", 20), C::integer("TipoCliente"),
        C::integer("Vendedor"), C::integer("Cobrador"), C::flag("IntraCom"),
        // A child invoiced through its parent, whose ledger account it uses.
        C::integer("Padre"), C::flag("Facturar_Padre"),
        C::integer("Cod_FPago"), C::integer("DiaPago_1"), C::integer("DiaPago_2"), C::integer("DiaCierre_1"),
        C::integer("DiaCierre_2"), C::integer("Zona"), C::integer("Ruta"), C::integer("Transportista"),
        C::flag("Bloqueado"), C::text("MotivoBloqueo", 255), C::text("TextoAlerta", 255),
        C::flag("Credito"), C::integer("TipoNif"),   // 10: tax number of at most 9 characters
        C::integer("TipoImpuestoFijo"), C::flag("TerritorioIva"), C::integer("TipoIdentificacion"),
        C::money("Dto1"), C::money("Dto2"), C::money("DtoProntoPago"),
        C::integer("Tarifa1"), C::integer("Tarifa2"),   // 0 = none
        C::integer("ModoCosto"),   // 1, 2, 3 priced at cost; 0 normal
        C::integer("Portes"), C::integer("SerieFactura"), C::integer("SerieAlbaran"),
        C::money("RiesgoMaximo"), C::money("RiesgoPendiente"), C::money("PorcIncremento"),
        C::flag("RequiereLotes"), C::flag("RequiereCaducidad"), C::integer("Copias", 1), C::integer("CopiasFactura", 1),
        C::integer("Puntos"),
        C::flag("DirEntrega_1"), C::flag("DirEntrega_2"),   // uses alternative delivery addresses
        C::date("FAlta"), C::text("Observ"), C::bigint("WebApiId").orNull()};
    for (int level = 1; level <= 10; ++level)
        columns << C::integer(QStringLiteral("Cad_Nivel_%1").arg(level));
    return {
        {clientes, columns, {"Cod_Empresa", "Codigo"},
         {index(clientes, "Nombre", {"Cod_Empresa", "Nombre"}), index(clientes, "Nif", {"Cod_Empresa", "Nif"}),
          index(clientes, "Padre", {"Cod_Empresa", "Padre"}), index(clientes, "Zona", {"Cod_Empresa", "Zona", "Ruta"})}},
        // One number of each kind: Codigo 0 telephone, 52 fax, any other a further number
        // (invoicing joins the telephone and the fax expecting one row each).
        {QStringLiteral("Clientes_Telefonos"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Cliente"), C::integer("Codigo"), C::text("Numero", 30),
          C::text("Descripcion", 40)},
         {"Cod_Empresa", "Cod_Cliente", "Codigo"}},
        {QStringLiteral("Clientes_Direcciones"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Cliente"), C::integer("Codigo"), C::text("Contacto", 60),
          C::text("Nombre_Comercial", 100), C::text("Direccion", 100), C::integer("Cp"), C::text("Localidad", 60),
          C::text("Provincia", 60), C::text("Telefono", 30), C::text("Fax", 30), C::text("Observ")},
         {"Cod_Empresa", "Cod_Cliente", "Codigo"}},
        // Pending-credit (APA) documents and their articles.
        {pendiente,
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Codigo"), C::integer("Cod_Cliente"),
          C::date("Fecha")},
         {"Cod_Empresa", "Cod_Almacen", "Codigo"},
         {index(pendiente, "Cliente", {"Cod_Empresa", "Cod_Cliente"})}},
        {pendienteLineas,
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Codigo"), C::integer("Num_Linea"),
          C::integer("Cod_Articulo"), C::money("Unidades"), C::money("Precio")},
         {"Cod_Empresa", "Cod_Almacen", "Codigo", "Num_Linea"},
         {index(pendienteLineas, "Articulo", {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"})}},
        sharedCodeTable(QStringLiteral("Zonas")),
        sharedCodeTable(QStringLiteral("Rutas")),
    };
}

QList<Table> supplierTables()
{
    const QString proveedores = QStringLiteral("Proveedores");
    return {
        {proveedores,
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::text("Nombre", 100), C::text("Nombre_Comercial", 100),
          C::text("Nif", 20), C::text("Direccion", 100), C::integer("Cp"), C::text("Localidad", 60),
          C::text("Provincia", 60), C::text("Pais", 60), C::text("Telefono", 30), C::text("Fax", 30),
          C::text("Email", 100), C::text("Contacto", 60), C::flag("UsarPendRecibirPedidos"),
          C::flag("Bloqueado"), C::text("MotivoBloqueo", 255),
          C::integer("TipoDoc", 1),   // 1 invoice, 2 ...: 1 and 2 post to accounting
          C::flag("TerritorioIva"), C::text("Cta_Proveedor", 20),
          C::integer("CambioPvp"),   // 1 or 3: no sales price proposal on receipts
          C::integer("Cod_FPago"), C::integer("Divisa"), C::date("FAlta"), C::text("Observ")},
         {"Cod_Empresa", "Codigo"},
         {index(proveedores, "Nombre", {"Cod_Empresa", "Nombre"}), index(proveedores, "Nif", {"Cod_Empresa", "Nif"})}},
        {QStringLiteral("Proveedores_Gastos"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Prov"), C::integer("Cod_Gasto")},
         {"Cod_Empresa", "Cod_Prov", "Cod_Gasto"}},
    };
}

QList<Table> codeTables()
{
    return {
        // TipoImpuesto: the series' tax class (1 or 2); Cod_EmpresaCont: accounting company, 0 = the company's.
        companyCodeTable(QStringLiteral("Series"),
                         {C::integer("TipoImpuesto", 1), C::integer("Cod_EmpresaCont"), C::flag("Bloqueada")}),
        // Invoiced amounts of a series per fiscal year.
        {QStringLiteral("Series_Totales"),
         {C::integer("Cod_Empresa"), C::integer("Serie"), C::integer("Cod_Ejercicio"), C::money("Importe")},
         {"Cod_Empresa", "Serie", "Cod_Ejercicio"}},
        // Sales agents with their sales and collection commission percents.
        companyCodeTable(QStringLiteral("Agentes"),
                         {C::text("Nif", 20), C::text("Telefono", 30), C::text("Email", 100), C::money("ComisionVenta"),
                          C::money("ComisionCobro"), C::flag("Bloqueado")}),
        sharedCodeTable(QStringLiteral("Formas_Pago")),
        sharedCodeTable(QStringLiteral("Agencias_Transporte"), {C::text("Nif", 20), C::text("Telefono", 30)}),
        sharedCodeTable(QStringLiteral("Divisa")),
    };
}

} // namespace

QList<Table> CatalogueSchema::tables()
{
    return articleTables() + tariffTables() + stockTables() + customerTables() + supplierTables() + codeTables();
}

QList<Column> CatalogueSchema::warehouseColumns()
{
    return {C::flag("Control_Lotes"), C::flag("Control_Caducidad"),
            C::flag("TextoConvenio"),          // sales lines show the agreement text
            C::integer("Cod_AlmacenConvenio")};   // warehouse whose supplier agreements apply; 0 = its own
}

QList<Column> CatalogueSchema::paymentTermColumns()
{
    return {C::flag("GenerarPrev"),      // the form makes due dates by these terms; otherwise one, on the invoice date
            C::integer("NroVtos", 1),   // instalments
            C::integer("PrimerVto"),    // days from the invoice date to the first
            C::integer("RestoVtos"),    // days between the following ones
            C::integer("TipoDoc")};     // document kind of the due dates (Tipos_Doc of the accounting data)
}

void CatalogueSchema::addPaymentTerms(const Connection &connection)
{
    SchemaUpgrader::addColumns(connection, QStringLiteral("Formas_Pago"), paymentTermColumns());
}

void CatalogueSchema::apply(const Connection &connection)
{
    SchemaUpgrader::createTables(connection, tables());
    SchemaUpgrader::addColumns(connection, QStringLiteral("Almacenes"), warehouseColumns());
}
