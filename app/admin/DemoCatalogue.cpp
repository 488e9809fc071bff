/*
 * Loads the demo catalogue from a JSON resource into the main and accounting databases in two
 * passes. The first pass loads the rows given ready under "tablas"; the second loads the rows that
 * articleTables derives from the compact "articulos" object. Each article entry becomes one
 * Articulos row, one or two bar codes, an optional supplier reference, one price per tariff and
 * one stock row per warehouse. The company code, tariffs and warehouses are given once for all
 * articles. A missing resource raises DatabaseError; all writing is left to DataLoader.
 */
#include "admin/DemoCatalogue.h"

#include "generator/Gtin.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/DataLoader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// What articles have in common: their register date and that of their prices.
const QString registered = QStringLiteral("2025-01-02");
const QString priced = QStringLiteral("2026-01-01");
constexpr int netPrice = 200;   // a tariff discount that allows no line discount

// Builds one entry of the array handed to DataLoader::load: the table name under "tabla" and its
// rows under "filas".
QJsonObject tableEntry(const QString &name, const QJsonArray &rows)
{
    return {{QStringLiteral("tabla"), name}, {QStringLiteral("filas"), rows}};
}

// Expands the one-line articles into the rows of the tables they fill.
QJsonArray articleTables(const QJsonObject &articles)
{
    // Warehouses and tariffs are lists whose positions pair with each article's Stock and Pvp
    // lists.
    const int company = articles.value(QStringLiteral("Cod_Empresa")).toInt();
    const QJsonArray warehouses = articles.value(QStringLiteral("Almacenes")).toArray();
    const QJsonArray tariffs = articles.value(QStringLiteral("Tarifas")).toArray();
    QJsonArray rows, barcodes, references, prices, stock;
    for (const QJsonValue &value : articles.value(QStringLiteral("filas")).toArray()) {
        const QJsonObject a = value.toObject();
        const int code = a.value(QStringLiteral("Codigo")).toInt();
        const QString description = a.value(QStringLiteral("Descripcion")).toString();
        const QJsonValue cost = a.value(QStringLiteral("Coste"));
        // An article without UxCaja counts as 1, so it gets no box bar code and a minimum stock of
        // 2.
        const int unitsPerBox = a.value(QStringLiteral("UxCaja")).toInt(1);
        // One flag sets both Control_Lotes and Control_Caducidad.
        const bool lots = a.value(QStringLiteral("Lotes")).toBool();
        // Desc_Ticket is the first 30 characters of the description in upper case; UMedida
        // defaults to 1, and RAEE and ECORAEE are read as numbers, 0 when absent.
        rows.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Codigo"), code},
                                {QStringLiteral("Descripcion"), description}, {QStringLiteral("Desc_Ticket"), description.left(30).toUpper()},
                                {QStringLiteral("Familia_1"), a.value(QStringLiteral("Familia"))}, {QStringLiteral("Marca"), a.value(QStringLiteral("Marca"))},
                                {QStringLiteral("UMedida"), a.value(QStringLiteral("UMedida")).toInt(1)},
                                {QStringLiteral("TipoImpuesto"), a.value(QStringLiteral("Igic"))}, {QStringLiteral("TipoImpuesto2"), a.value(QStringLiteral("Iva"))},
                                {QStringLiteral("PU_Compra"), cost}, {QStringLiteral("DF_PU_Compra"), cost}, {QStringLiteral("UxCaja"), unitsPerBox},
                                {QStringLiteral("RAEE"), a.value(QStringLiteral("RAEE")).toDouble()}, {QStringLiteral("ECORAEE"), a.value(QStringLiteral("ECORAEE")).toDouble()},
                                {QStringLiteral("Control_Lotes"), lots}, {QStringLiteral("Control_Caducidad"), lots},
                                {QStringLiteral("BajoPedido"), a.value(QStringLiteral("BajoPedido")).toBool()}, {QStringLiteral("FAlta"), registered}});

        // The brand stands for the maker; whatever comes in boxes has the box's code too.
        const QString unitCode = Gtin::spanishUnit(100 + a.value(QStringLiteral("Marca")).toInt(), code);
        // The unit code is the principal bar code: for brand 7 and article 1234 it comes from
        // spanishUnit(107, 1234).
        barcodes.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Cod_Barras"), unitCode},
                                    {QStringLiteral("Cod_Articulo"), code}, {QStringLiteral("Principal"), true}});
        // The box code is derived by Gtin::box from the unit code and is never principal.
        if (unitsPerBox > 1)
            barcodes.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Cod_Barras"), Gtin::box(unitCode)},
                                        {QStringLiteral("Cod_Articulo"), code}, {QStringLiteral("Principal"), false}});
        // Only articles naming a Proveedor get a supplier reference, marked principal.
        if (a.contains(QStringLiteral("Proveedor")))
            references.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Cod_Articulo"), code},
                                          {QStringLiteral("Cod_Prov"), a.value(QStringLiteral("Proveedor"))},
                                          {QStringLiteral("Ref"), a.value(QStringLiteral("Ref"))}, {QStringLiteral("Principal"), true}});

        const QJsonArray pvp = a.value(QStringLiteral("Pvp")).toArray();
        // Every tariff price of a PrecioNeto article carries the netPrice discount; every other
        // price carries 0.
        const int discount = a.value(QStringLiteral("PrecioNeto")).toBool() ? netPrice : 0;
        // Prices pair by position and stop at the shorter list: with three tariffs and Pvp [10,
        // 9], the third tariff gets no price row.
        for (qsizetype t = 0; t < tariffs.size() && t < pvp.size(); ++t)
            prices.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Cod_Tarifa"), tariffs.at(t)},
                                      {QStringLiteral("Cod_Articulo"), code}, {QStringLiteral("Pvp"), pvp.at(t)},
                                      {QStringLiteral("Dto"), discount}, {QStringLiteral("Fecha_Modificacion"), priced}});

        const QJsonArray units = a.value(QStringLiteral("Stock")).toArray();
        // Stock pairs the same way; the minimum is two boxes (UxCaja 6 gives 12), and the purchase
        // price and average both start at the article's cost.
        for (qsizetype w = 0; w < warehouses.size() && w < units.size(); ++w)
            stock.append(QJsonObject{{QStringLiteral("Cod_Empresa"), company}, {QStringLiteral("Cod_Almacen"), warehouses.at(w)},
                                     {QStringLiteral("Cod_Articulo"), code}, {QStringLiteral("Stock_Actual"), units.at(w)},
                                     {QStringLiteral("Stock_Minimo"), 2 * unitsPerBox}, {QStringLiteral("PU_Compra"), cost},
                                     {QStringLiteral("P_Medio"), cost}});
    }
    // Articulos comes first in the array, ahead of the tables that refer to its codes.
    return {tableEntry(QStringLiteral("Articulos"), rows), tableEntry(QStringLiteral("Articulos_CBarras"), barcodes),
            tableEntry(QStringLiteral("Articulos_Ref"), references), tableEntry(QStringLiteral("Articulos_Tarifas"), prices),
            tableEntry(QStringLiteral("Almacen_Articulos"), stock)};
}

} // namespace

void DemoCatalogue::load(const Connection &main, const Connection &accounting)
{
    // Only a missing resource is checked here; malformed JSON gives an empty object, so DataLoader
    // receives empty arrays.
    QFile file(QStringLiteral(":/demo/catalogo_demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("No se encuentra el catálogo de la empresa de demostración."));
    const QJsonObject catalogue = QJsonDocument::fromJson(file.readAll()).object();
    DataLoader::load(main, accounting, catalogue.value(QStringLiteral("tablas")).toArray());
    // Second pass, after the catalogue's ready-made tables.
    DataLoader::load(main, accounting, articleTables(catalogue.value(QStringLiteral("articulos")).toObject()));
}
