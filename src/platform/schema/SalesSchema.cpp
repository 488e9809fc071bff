#include "platform/schema/SalesSchema.h"

#include "platform/schema/SchemaUpgrader.h"

namespace {

using C = Column;

// Texts are typed into documents: they take no length limit of the engine's, so that what one
// engine keeps the other keeps too (the window limits what can be typed).

// What a document's header says, in the working header and in every stored one.
QList<Column> headerColumns()
{
    return {
        C::integer("Tipo"),   // operation: 0 sale, 1 credit, 2 rectification by return, 3 credit against an APA document
        C::date("Fecha"), C::date("Fecha_Envio"),
        C::integer("Almacen"), C::integer("Cod_AlmacenStock"), C::integer("Cliente"),
        C::integer("Agente"), C::money("Agente_ComV"), C::money("Agente_ComC"),
        C::integer("FormaPago"), C::money("ImporteB"),
        // Header discounts and financial expenses with their kinds: 0 percent, 1 amount.
        C::money("Dto1"), C::integer("TDto1"), C::money("Dto2"), C::integer("TDto2"), C::money("GDF"), C::integer("TGDF"),
        C::integer("Usuario"),
        // Carriage terms (0 "Pagados", 1 "Debidos"), value and its kind (0 percent, 1 amount).
        C::integer("Portes"), C::money("VPortes"), C::integer("TPortes"), C::integer("Transportista"),
        C::text("Ent_Nombre"), C::text("Ent_NombreComercial"), C::text("Ent_Direccion"),
        C::text("Ent_Cp"), C::text("Ent_Localidad"), C::text("Ent_Provincia"), C::text("Ent_Telefono"),
        C::text("Ent_Fax"), C::text("Ent_Contacto"), C::text("Ent_Observ"), C::text("Ent_Nif"),
        C::text("Observ"), C::text("Observ2"), C::text("ObservSuministro"),
        C::integer("TranspBultos"), C::real("TranspVolumen"), C::integer("TranspPalets"), C::real("TranspPeso"),
        C::text("InfoUbicacion"), C::flag("RecogerenAlmacen"), C::flag("DevAlbaranFirmado"),
        C::integer("Pedido_Codigo"), C::integer("Prefactura_Codigo"),
        // Chosen tax type (-1 as stipulated) and tariff (0 the customer's, -1 last purchase price).
        C::integer("Cod_Igic", -1), C::integer("Cod_Tarifa"),
        C::integer("Decorador"), C::money("ImporteTotalExterno"),
        // The customer's delivery-note number, or the number of the document a credit refers to.
        C::bigint("RefCliente"),
        C::money("Porc_Incremento")};
}

// What a line holds, in the working lines and in every stored family.
QList<Column> lineColumns()
{
    return {
        C::integer("Num_Linea"),
        C::integer("Cod_Articulo"),   // -1 comment line
        C::text("Descripcion"), C::integer("Bultos"), C::money("Unidades"), C::money("Peso"),
        C::money("Precio"), C::money("PrecioG"), C::money("PDescuento"), C::money("Descuento"),
        C::integer("Impuesto"), C::money("Costo"), C::integer("CualidadX"), C::integer("CualidadY"),
        C::money("PvpBase"), C::text("Convenio"),
        C::integer("TipoSuministro"),   // 0 served now, 1 pending delivery, 2 supply order
        C::flag("Act_Existencias"), C::flag("ComentarioKit"), C::integer("Tipo_Promocion")};
}

// The rows a line may have several of keep their order: Orden counts from 1 within the line.
QList<Column> serialColumns() { return {C::integer("Num_Linea"), C::integer("Orden"), C::text("NSerie")}; }
QList<Column> lotColumns()
{
    return {C::integer("Num_Linea"), C::integer("Cod_Lote"), C::text("Lote"), C::date("Caducidad"),
            C::text("Tono"), C::text("Calibre")};
}
QList<Column> locationColumns()
{
    return {C::integer("Num_Linea"), C::integer("Orden"), C::text("Ubic1"), C::text("Ubic2"), C::text("Ubic3"),
            C::text("Ubic4"), C::text("Ubic5"), C::money("Unidades")};
}
QList<Column> kitColumns()
{
    return {C::integer("Num_Linea"), C::integer("Orden"), C::integer("Cod_Articulo"), C::money("Unidades")};
}

QStringList names(const QList<Column> &columns)
{
    QStringList result;
    for (const Column &column : columns)
        result << column.name;
    return result;
}

// A sub-table of a document: the document's key, then its own columns, keyed by the first of
// them (the line number) and by Orden when it has one.
Table subTable(const QString &name, const QList<Column> &documentKey, const QList<Column> &columns)
{
    QStringList key = names(documentKey) << columns.first().name;
    if (names(columns).contains(QStringLiteral("Orden")))
        key << QStringLiteral("Orden");
    return {name, documentKey + columns, key};
}

QList<Column> workingKey() { return {C::integer("Cod_Empresa"), C::integer("Codigo")}; }

// A stored document's key. TipoDoc is the stored sub-kind: an invoice is kind 1 whether the sales
// window or batch invoicing wrote it, so both print and come back alike.
QList<Column> storedKey()
{
    return {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Serie"), C::integer("Codigo"),
            C::integer("TipoDoc")};
}

// What confirmation and batch invoicing add to a stored header.
QList<Column> storedHeaderColumns()
{
    return {
        C::dateTime("Hora"), C::money("Impuestos"), C::money("Total"),
        C::money("Importe_Portes"), C::money("Importe_Costo"), C::money("RAEE"), C::money("ECORAEE"),
        C::money("Agente_IComV"), C::money("Agente_IComC"),
        C::integer("Modelo_Impuesto"),          // 0 IGIC, 1 IVA
        C::integer("ImpuestosTipoOperacion"),   // 1 exempt, 2 taxed, 3 export
        C::integer("ImpuestoTipoNoExenta"), C::integer("ImpuestosCausaExenta"),
        // The document a rectifying one corrects, and why.
        C::integer("CausaRectificativa"), C::integer("Rect_Ejercicio"), C::integer("Rect_Serie"), C::integer("Rect_Codigo"),
        // The goods receipt the lines were taken from.
        C::integer("Entrada_Ejercicio"), C::integer("Entrada_Almacen"), C::integer("Entrada_Codigo"),
        C::flag("CargoPuntos"), C::integer("Etiquetas"), C::text("Ent_Pais"),
        C::integer("Asiento"),   // accounting entry, 0 none
        C::bigint("WebApiId").orNull()};
}

struct Family
{
    const char *name;
    bool serials;
    bool lots;
    bool locations;
    QList<Column> extraHeader;
    QList<std::pair<const char *, QStringList>> extraIndexes;
};

Index index(const QString &table, const char *what, const QStringList &columns)
{
    return {QStringLiteral("IX_%1_%2").arg(table, QLatin1String(what)), columns, false};
}

QString workingHeader() { return QStringLiteral("Temp_FactExt"); }
QString lines(const QString &header) { return header + QStringLiteral("_Lineas"); }
QString kitComposition(const QString &header) { return header + QStringLiteral("_KitComposicion"); }

QList<Family> families()
{
    return {
        {"Facturas", true, true, true, {C::integer("TipoFactura")}},   // 2: written by batch invoicing
        // Batch invoicing marks a note with its invoice (Factura_Codigo 0: not invoiced yet);
        // NoFacturar keeps it out of the run.
        {"Albaranes_F", true, true, true,
         {C::integer("Factura_Ejercicio"), C::integer("Factura_Serie"), C::integer("Factura_Codigo"), C::flag("NoFacturar")},
         {{"Pendientes", {"Cod_Empresa", "Factura_Codigo", "NoFacturar", "Fecha"}}}},
        {"Albaranes_L", true, true, true, {}},
        {"Presup", false, false, false, {}},
        {"Proformas", false, false, false, {}},
        {"Facturas_Ex", true, false, false, {}},
    };
}

// Technical-service notes came after the first families, with a step of their own.
Family serviceNotes() { return {"Albaranes_SAT", true, true, true, {}}; }

// Deleting an article looks for it in the lines of every stored document.
Index articleIndex(const QString &linesTable) { return index(linesTable, "Articulo", {"Cod_Empresa", "Cod_Articulo"}); }

void indexArticles(const Connection &connection, const char *family)
{
    const QString linesTable = lines(QString::fromLatin1(family));
    connection.execute(connection.dialect().createIndex(articleIndex(linesTable), connection.schema(), linesTable));
}

QList<Table> familyTables(const Family &family)
{
    const QString header = QString::fromLatin1(family.name);
    const QList<Column> key = storedKey();
    QList<Index> indexes{index(header, "Cliente", {"Cod_Empresa", "Cliente", "Fecha"})};
    for (const auto &[what, columns] : family.extraIndexes)
        indexes << index(header, what, columns);
    QList<Table> tables{
        {header, key + headerColumns() + storedHeaderColumns() + family.extraHeader, names(key), indexes},
        subTable(lines(header), key, lineColumns()),
        subTable(kitComposition(header), key, kitColumns()),
        // One row per tax type with its base and quota.
        {header + "_Impuestos", key + QList<Column>{C::integer("Tipo"), C::money("Base"), C::money("Importe")},
         names(key) << QStringLiteral("Tipo")}};
    if (family.serials)
        tables << subTable(header + "_NSeries", key, serialColumns());
    if (family.lots)
        tables << subTable(header + "_Lotes", key, lotColumns());
    if (family.locations)
        tables << subTable(header + "_Ubicaciones", key, locationColumns());
    return tables;
}

// The chain levels of an invoice's customer.
Table invoiceChains()
{
    QList<Column> columns = storedKey();
    for (int level = 1; level <= 10; ++level)
        columns << C::integer(QStringLiteral("Cod_Nivel%1").arg(level));
    return {QStringLiteral("Facturas_Cadenas"), columns, names(storedKey())};
}

} // namespace

QList<Table> SalesSchema::workingTables()
{
    const QString header = workingHeader();
    const QList<Column> key = workingKey();
    return {
        {header,
         QList<Column>{C::identity("Codigo"), C::integer("Cod_Empresa"), C::integer("Serie"),
                       C::integer("TipoDoc")}   // the window's kind
             + headerColumns(),
         {},
         {index(header, "Usuario", {"Cod_Empresa", "Usuario"})}},
        subTable(lines(header), key, lineColumns()),
        subTable(header + "_NSeries", key, serialColumns()),
        subTable(header + "_Lotes", key, lotColumns()),
        subTable(header + "_Ubicaciones", key, locationColumns()),
        subTable(kitComposition(header), key, kitColumns()),
    };
}

QList<Table> SalesSchema::firstTables()
{
    QList<Table> tables = workingTables();
    for (const Family &family : families())
        tables << familyTables(family);
    tables << invoiceChains();
    // The last number given per company, year, series and kind, with the date of that document:
    // a new document takes Ultimo + 1 in the same statement that raises it, and no earlier date.
    tables << Table{QStringLiteral("Numeracion_Documentos"),
                    {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::integer("Serie"), C::integer("TipoDoc"),
                     C::integer("Ultimo"), C::date("Fecha")},
                    {"Cod_Empresa", "Cod_Ejercicio", "Serie", "TipoDoc"}};
    return tables;
}

QList<Table> SalesSchema::tables()
{
    return firstTables() + familyTables(serviceNotes());
}

QList<SalesSchema::Document> SalesSchema::documents()
{
    QList<Document> documents{{workingHeader(), lines(workingHeader()), kitComposition(workingHeader()), true}};
    const QList<Family> stored = families() << serviceNotes();
    for (const Family &family : stored) {
        const QString header = QString::fromLatin1(family.name);
        documents << Document{header, lines(header), kitComposition(header), false};
    }
    return documents;
}

void SalesSchema::indexArticlesOnLines(const Connection &connection)
{
    for (const Family &family : families())
        indexArticles(connection, family.name);
}

QList<Column> SalesSchema::headerAmountColumns()
{
    return {C::money("Importe_Dto1"), C::money("Importe_Dto2"), C::money("Importe_GDF"), C::money("Importe_Ecotasas")};
}

void SalesSchema::addHeaderAmounts(const Connection &connection)
{
    for (const Family &family : families())
        SchemaUpgrader::addColumns(connection, QString::fromLatin1(family.name), headerAmountColumns());
}

void SalesSchema::addServiceNotes(const Connection &connection)
{
    const Family family = serviceNotes();
    SchemaUpgrader::createTables(connection, familyTables(family));
    indexArticles(connection, family.name);
    SchemaUpgrader::addColumns(connection, QString::fromLatin1(family.name), headerAmountColumns());
}

QList<Column> SalesSchema::workingHolderColumns()
{
    return {C::text("Puesto"), C::bigint("Proceso")};
}

void SalesSchema::addWorkingHolder(const Connection &connection)
{
    SchemaUpgrader::addColumns(connection, workingHeader(), workingHolderColumns());
}

Column SalesSchema::workingSession() { return C::bigint("Sesion"); }

void SalesSchema::addWorkingSession(const Connection &connection)
{
    SchemaUpgrader::addColumns(connection, workingHeader(), {workingSession()});
}

void SalesSchema::indexStoredHeadersByDate(const Connection &connection)
{
    const QList<Family> stored = families() << serviceNotes();
    for (const Family &family : stored) {
        const QString header = QString::fromLatin1(family.name);
        connection.execute(connection.dialect().createIndex(index(header, "Fecha", {"Cod_Empresa", "Fecha"}), connection.schema(), header));
    }
}

void SalesSchema::deleteWorkingRowsWithHeader(const Connection &connection)
{
    QList<Table> working = workingTables();
    const QString header = working.takeFirst().name;
    QStringList children;
    for (const Table &table : working)
        children << table.name;
    for (const QString &sql : connection.dialect().deleteWithParent(QStringLiteral("TR_Temp_FactExt_Borrar"), header, children,
                                                                   names(workingKey()), connection.schema()))
        connection.execute(sql);
}

QList<Table> SalesSchema::lineEntryTables()
{
    const QString pedidosLineas = QStringLiteral("Pedidos_Clientes_Lineas");
    const QString series = QStringLiteral("Almacen_NSeries");
    return {
        {QStringLiteral("Pedidos_Clientes"),
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::integer("Cod_Cliente"), C::date("Fecha")},
         {"Cod_Empresa", "Codigo"},
         {index(QStringLiteral("Pedidos_Clientes"), "Cliente", {"Cod_Empresa", "Cod_Cliente"})}},
        // UnidadesSrv: the units already served.
        {pedidosLineas,
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::integer("Num_Linea"), C::integer("Cod_Articulo"),
          C::money("Unidades"), C::money("UnidadesSrv")},
         {"Cod_Empresa", "Codigo", "Num_Linea"},
         {index(pedidosLineas, "Articulo", {"Cod_Empresa", "Cod_Articulo"})}},
        // Every serial a warehouse has had of an article; Disponible while it is in stock.
        {series,
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Cod_Articulo"), C::text("NSerie", 60),
          C::flag("Disponible")},
         {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "NSerie"}},
        {QStringLiteral("Almacen_Ubicaciones"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Cod_Articulo"), C::text("Ubic1", 10),
          C::text("Ubic2", 10), C::text("Ubic3", 10), C::text("Ubic4", 10), C::text("Ubic5", 10), C::money("Stock")},
         {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "Ubic1", "Ubic2", "Ubic3", "Ubic4", "Ubic5"}},
    };
}
