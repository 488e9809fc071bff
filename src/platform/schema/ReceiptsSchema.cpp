#include "platform/schema/ReceiptsSchema.h"

#include "platform/schema/SchemaUpgrader.h"

namespace {

using C = Column;

// Texts take no length limit of the engine's, as in the sales documents: the window limits what
// can be typed, and both engines then keep the same.

QList<Column> receiptKey()
{
    return {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Cod_Almacen"), C::integer("Codigo")};
}

QStringList names(const QList<Column> &columns)
{
    QStringList result;
    for (const Column &column : columns)
        result << column.name;
    return result;
}

// A table of a receipt's lines: the receipt's key and the line number, then its own columns;
// keyed by them and by the columns given. Orden keeps the order the line gives its rows in.
Table lineTable(const char *name, const QList<Column> &columns, const QStringList &moreKey = {})
{
    const QList<Column> key = receiptKey() << C::integer("Num_Linea");
    return {QString::fromLatin1(name), key + columns, names(key) + moreKey};
}

} // namespace

QList<Table> ReceiptsSchema::workingTables()
{
    return {
        {QStringLiteral("Entradas_Temporal"),
         receiptKey() + QList<Column>{
             C::integer("Tipo"),   // 0 purchase, 1 return to the supplier
             C::integer("Proveedor"), C::text("Documento"), C::date("Fecha"), C::date("Fecha_Cont"),
             C::money("Importe"),
             // Header discount and the expenses inside and outside the invoice, each with its kind:
             // 0 percent, 1 amount.
             C::integer("TipoDto"), C::money("Descuento"), C::integer("TipoGFF"), C::money("GFF"),
             C::integer("TipoGDF"), C::money("GDF"),
             C::integer("Cod_Pedido"), C::integer("Cod_CompraMini"),
             C::integer("TipoDivisa"), C::money("Contravalor"), C::text("ConvenioProv"),
             C::text("DUA_Referencia"), C::date("DUA_FechaAdmision"),
             C::text("Observ"), C::flag("Reparto_Impreso"),
             // How the header adjustments are spread over the lines (0 by amount, 1 by units) and
             // whether the receipt corrects an earlier one: a resumed receipt must cost and post as
             // the held one would have.
             C::integer("Prorrateo"), C::flag("Correccion")},
         names(receiptKey())},
        lineTable("Entradas_Lineas_Temporal",
                  {C::integer("Cod_Articulo"), C::integer("Bultos"), C::money("Unidades"), C::money("Peso"),
                   C::money("Precio"), C::money("PrecioG"), C::money("PDescuento"), C::money("Descuento"),
                   C::integer("Impuesto"), C::integer("Tipo_Reparto"),
                   C::text("Almacenes_Dest"),   // destination warehouses, "1,5,7"; empty without distribution
                   C::date("FechaPvp"), C::text("Ref"), C::flag("ChequeoManual"),
                   C::integer("Cod_Pedido"), C::date("Fecha_Pedido"), C::flag("Recalc_Conv"),
                   C::text("Convenio"), C::text("ConvenioProv"), C::money("CPBase"), C::money("NetosinImp"),
                   C::money("CostoFra"), C::money("CostoFrasinImp"), C::money("CostoInv"), C::money("CostoInvsinImp"),
                   // What the agreement handed over and the posting needs again.
                   C::money("CostoOrigen"), C::money("ValorConvenio1"), C::money("ValorConvenio2"),
                   C::integer("ConvenioLinea"), C::integer("MarcaLinea"), C::bigint("MarcaLinea2"),
                   // The child article a line was converted from, as it was before the conversion.
                   C::integer("Cod_ArticuloHijo"), C::text("DescripcionHijo"), C::money("PU_CompraHijo"),
                   C::money("PrecioGHijo"), C::money("UnidadesHijo"), C::money("CostoFraHijo"), C::money("CostoInvHijo")}),
        lineTable("Entradas_NSeries_Temporal", {C::integer("Orden"), C::text("NroSerie")}, {"Orden"}),
        lineTable("Entradas_Lineas_Atipicos_Temporal",
                  {C::integer("Orden"), C::integer("CodDto"), C::money("Valor1"), C::money("Valor2"), C::money("Base"),
                   C::money("Cuota"), C::text("CuentaContable"), C::flag("FueraFra")},
                  {"Orden"}),
        lineTable("Entradas_Cualidades_Temporal", {C::integer("Orden"), C::integer("CualidadX"), C::integer("CualidadY"), C::money("Unidades")},
                  {"CualidadX", "CualidadY"}),
        lineTable("Entradas_Reparto2_Temporal",
                  {C::integer("Orden"), C::integer("CualidadX"), C::integer("CualidadY"), C::integer("Cod_AlmacenD"), C::money("Unidades")},
                  {"CualidadX", "CualidadY", "Cod_AlmacenD"}),
        lineTable("Entradas_CambiosPvp_Temporal",
                  {C::integer("Orden"), C::integer("Cod_Tarifa"), C::money("Pvp"), C::money("MSC"), C::money("MSV"), C::money("Pvp_Ant"),
                   C::money("Pvp_Calc")},
                  {"Cod_Tarifa"}),
        lineTable("Entradas_Lotes_Temporal", {C::text("Lote"), C::date("Caducidad"), C::text("Tono"), C::text("Calibre")}),
        lineTable("Entradas_Lineas_Diferencias_Temporal",
                  {C::integer("Orden"), C::integer("Concepto"), C::money("Unidades"), C::money("Costo"), C::text("Observ")},
                  {"Orden"}),
    };
}

QList<Table> ReceiptsSchema::tables()
{
    // The last code given per company, year and warehouse: a new receipt takes Ultimo + 1 in the
    // statement that raises it.
    return workingTables()
           << Table{QStringLiteral("Entradas_Contador"),
                    {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Cod_Almacen"), C::integer("Ultimo")},
                    {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"}};
}

QList<Table> ReceiptsSchema::storedTables()
{
    // A stored receipt keeps the rows of its working receipt, under its stored number, with what
    // the posting decided: the tax regime, each line's costed amounts and the catalogue's data of
    // the day (the description, the costs and the prices it replaced).
    const QString temporal = QStringLiteral("_Temporal");
    QList<Table> stored;
    for (Table table : workingTables()) {
        table.name.chop(temporal.size());
        if (table.name == QLatin1String("Entradas")) {
            table.columns << C::integer("Regimen") << C::integer("Cod_Trabajo") << C::integer("Usuario");
            table.indexes << Index{QStringLiteral("IX_Entradas_Documento"), {"Cod_Empresa", "Cod_Ejercicio", "Proveedor", "Documento"}};
        } else if (table.name == QLatin1String("Entradas_Lineas")) {
            table.columns << C::text("Descripcion") << C::integer("Familia") << C::money("Importe") << C::money("ImporteCargado")
                          << C::money("CuotaImpuesto") << C::money("PU_Compra") << C::money("P_Medio") << C::money("Pvp")
                          << C::money("PvpP");
            // The last price of an article from a supplier, and what a warehouse received of it.
            table.indexes << Index{QStringLiteral("IX_Entradas_Lineas_Articulo"), {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"}};
        }
        stored << table;
    }
    const QList<Column> key = receiptKey();
    stored << Table{QStringLiteral("Entradas_Impuestos"), key + QList<Column>{C::integer("Tipo"), C::money("Base"), C::money("Cuota")},
                    names(key) << QStringLiteral("Tipo")}
           // The last stored number per company, year and warehouse, raised by the posting that takes it.
           << Table{QStringLiteral("Entradas_Numeracion"),
                    {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Cod_Almacen"), C::integer("Ultimo")},
                    {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"}}
           // One row per company that whoever numbers new lots locks first, so that two postings never
           // give two lots one code.
           << Table{QStringLiteral("Almacen_Lotes_Numeracion"), {C::integer("Cod_Empresa"), C::integer("Bloqueos")}, {"Cod_Empresa"}};
    return stored;
}

void ReceiptsSchema::deleteWorkingRowsWithHeader(const Connection &connection)
{
    QList<Table> working = workingTables();
    const QString header = working.takeFirst().name;
    QStringList children;
    for (const Table &table : working)
        children << table.name;
    for (const QString &sql : connection.dialect().deleteWithParent(QStringLiteral("TR_Entradas_Temporal_Borrar"), header, children,
                                                                   names(receiptKey()), connection.schema()))
        connection.execute(sql);
}

QList<Table> ReceiptsSchema::supplierOrderTables()
{
    const QString pedidos = QStringLiteral("Pedidos_Proveedores");
    const QList<Column> pedidoLinea{C::integer("Cod_Empresa"), C::integer("Codigo"), C::integer("Num_Linea")};
    const QStringList clave{"Cod_Empresa", "Codigo", "Num_Linea"};
    return {
        {pedidos,
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::date("Fecha"), C::integer("Cod_Almacen"), C::integer("Cod_Proveedor"),
          C::integer("Cod_SubProv"), C::integer("TipoDivisa"), C::money("Contravalor"), C::text("ConvenioProv"), C::text("Observ"),
          C::flag("Cerrado")},   // settled: nothing more is expected of it
         {"Cod_Empresa", "Codigo"},
         {Index{QStringLiteral("IX_Pedidos_Proveedores_Proveedor"), {"Cod_Empresa", "Cod_Proveedor", "Fecha"}}}},
        // What each line ordered and, in UnidadesRcv, what the receipts posted of it have brought;
        // its agreed costs, with and without tax, at the net, invoice and inventory levels.
        {pedidos + QStringLiteral("_Lineas"),
         pedidoLinea + QList<Column>{C::integer("Cod_Articulo"), C::text("Descripcion"), C::text("Ref"), C::integer("Bultos"),
                                     C::money("Unidades"), C::money("UnidadesRcv"), C::money("CNetoCImp"), C::money("CNetoSImp"),
                                     C::money("CFraCImp"), C::money("CFraSImp"), C::money("CInvCImp"), C::money("CInvSImp"),
                                     C::integer("TipoImpuesto"), C::money("CPBase"), C::text("Convenio")},
         clave},
        {pedidos + QStringLiteral("_Cualidades"),
         pedidoLinea + QList<Column>{C::integer("CualidadX"), C::integer("CualidadY"), C::money("Unidades"), C::money("UnidadesRcv")},
         clave + QStringList{"CualidadX", "CualidadY"}},
        {pedidos + QStringLiteral("_Reparto"),
         pedidoLinea + QList<Column>{C::integer("CualidadX"), C::integer("CualidadY"), C::integer("Cod_Almacen"), C::money("Unidades"),
                                     C::money("UnidadesRcv")},
         clave + QStringList{"CualidadX", "CualidadY", "Cod_Almacen"}},
        // The last order number of each company.
        {QStringLiteral("Pedidos_Proveedores_Contador"), {C::integer("Cod_Empresa"), C::integer("Ultimo")}, {"Cod_Empresa"}},
    };
}

void ReceiptsSchema::supplierOrders(const Connection &connection)
{
    SchemaUpgrader::createTables(connection, supplierOrderTables());
    // A receipt line keeps the order line it came from, so that posting serves that very line.
    for (const char *lineas : {"Entradas_Lineas_Temporal", "Entradas_Lineas"})
        SchemaUpgrader::addColumns(connection, QString::fromLatin1(lineas), {C::integer("Num_LineaPedido")});
}

QList<Table> ReceiptsSchema::supplierGroups()
{
    return {Table{QStringLiteral("SGD_Proveedor_Grupos"),
                  {C::integer("Cod_Empresa"), C::integer("Cod_Grupo"), C::integer("Cod_Prov")},
                  {"Cod_Empresa", "Cod_Grupo", "Cod_Prov"}}};
}

QList<Table> ReceiptsSchema::replenishmentTables()
{
    // Codes carry the two-digit year and the warehouse in front of their sequence (yyWW00001):
    // they are kept in 64 bits, so that no code a counter can give comes near the limit.
    // A counter keeps the last code given per company, year and warehouse.
    const QList<Column> contador{C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Cod_Almacen"), C::bigint("Codigo")};
    const QStringList claveContador{"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"};
    const QList<Column> preferencia{C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::bigint("Codigo")};
    const QList<Column> pedido{C::integer("Cod_Empresa"), C::bigint("Codigo")};
    return {
        {QStringLiteral("Reposicion_Pref"),
         preferencia + QList<Column>{C::date("Fecha"), C::integer("Cod_AlmacenD"), C::flag("Pendiente"), C::text("Observaciones")},
         names(preferencia)},
        {QStringLiteral("Reposicion_Pref_Lineas"),
         preferencia + QList<Column>{C::integer("Cod_Articulo"), C::money("Unidades"), C::money("UnidadesVenta"), C::money("UnidadesResto"),
                                     C::money("UnidadesGen")},
         names(preferencia) << QStringLiteral("Cod_Articulo")},
        {QStringLiteral("Contador_Reposicion_Pref"), contador, claveContador},
        // Alm_Pide asks, Alm_Sirve serves; Hora is the moment the order was made.
        {QStringLiteral("Pedidos_Almacen"),
         pedido + QList<Column>{C::date("Fecha"), C::dateTime("Hora"), C::integer("Alm_Pide"), C::integer("Alm_Sirve"),
                                C::text("Referencia"), C::integer("Usuario"), C::flag("Enviado")},
         names(pedido)},
        {QStringLiteral("Pedidos_Almacen_Lineas"),
         pedido + QList<Column>{C::integer("Num_Linea"), C::integer("Cod_Articulo"), C::integer("Bultos"), C::money("Unidades"),
                                C::integer("Cod_Lote").orNull(),   // NULL: a line without lot
                                C::money("UxCaja"), C::money("UxFraccion")},
         names(pedido) << QStringLiteral("Num_Linea")},
        {QStringLiteral("Contador_Pedidos_Alm"), contador, claveContador},
    };
}
