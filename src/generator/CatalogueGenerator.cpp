/*
 * Fills a database that has no articles with a synthetic catalogue: suppliers, then articles with
 * bar codes, supplier references and kits, then prices, stock and lots, then customers with phones
 * and agreed prices. Each entity's values come from a DeterministicRandom seeded by its kind and
 * index, so the same index always draws the same values, and an article can be computed again from
 * its code alone when a customer's agreement needs its price. generate checks refusal first, then
 * runs the steps in one transaction in the order the later steps rely on.
 */
#include "generator/CatalogueGenerator.h"

#include "generator/BulkInsert.h"
#include "generator/DeterministicRandom.h"
#include "generator/Gtin.h"
#include "generator/SyntheticNames.h"
#include "generator/TaxNumber.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "platform/types/Currency.h"

#include <algorithm>

namespace {

// Seeds of the entities' random sources: an article's numbers never depend on a customer's.
enum Kind : quint64 { ArticleKind = 1, CustomerKind, CustomerIdentityKind, SupplierKind, AgreementKind };

constexpr int kitEvery = 500;            // every 500th article is a kit of the three before it
constexpr int familyGroup = 25;          // customers 25, 50 ... are parents of the next three
constexpr int childrenPerParent = 3;
constexpr int agreementEvery = 10;       // every tenth customer has agreed prices

// An amount in cents, ready to bind.
QVariant cents(qint64 value)
{
    // Converts cents to the Currency's raw units, with Scale / 100 raw units to a cent.
    return QVariant::fromValue(Currency::fromRaw(value * (Currency::Scale / 100)));
}

QStringList columns(const char *list)
{
    // The column lists must be separated by single spaces; a double space would give an empty
    // column name.
    return QString::fromLatin1(list).split(QLatin1Char(' '));
}

// An article as the generator sees it, computed from its code alone.
struct Article
{
    int code = 0;
    int family = 0;              // 1-based, as in Familias_1
    const SyntheticFamily *kind = nullptr;
    int brand = 0;               // 1-based, as in Marcas
    QString description;
    qint64 costCents = 0;
    qint64 priceCents = 0;       // first tariff: the same formula as addPricesAndStock's SQL
    int unitsPerBox = 1;
    bool lots = false;
    bool kit = false;
    // The article's source after the draws made in article(); addArticles goes on drawing from it.
    // Changing the order or the number of draws in article() therefore changes every later value
    // of that article.
    DeterministicRandom random{0};   // what is left of its random source, for the rest of its rows
};

Article article(int code)
{
    Article a;
    a.code = code;
    a.random = DeterministicRandom(ArticleKind, code);
    const auto &families = SyntheticNames::families();
    a.family = a.random.below(int(families.size())) + 1;
    a.kind = &families.at(a.family - 1);
    a.brand = a.random.below(int(SyntheticNames::brands().size())) + 1;
    a.kit = code % kitEvery == 0 && code > 3;
    a.description = a.kit ? QStringLiteral("Lote surtido %1 %2").arg(a.kind->name.toLower()).arg(code / kitEvery)
                          : SyntheticNames::article(a.random, *a.kind, SyntheticNames::brands().at(a.brand - 1));
    a.costCents = a.random.between(a.kind->minCostCents, a.kind->maxCostCents);
    // Example: cost 1000 cents and code 45 give 45 % 41 = 4 and 1000 * 124 / 100 = 1240 cents. The
    // integer division must keep matching firstTariffCents in addPricesAndStock.
    a.priceCents = a.costCents * (120 + code % 41) / 100;
    a.unitsPerBox = a.random.pick(a.kind->unitsPerBox);
    // chance(60) is drawn only for an expiring kind that is not a kit, so other articles' later
    // draws start one step earlier.
    a.lots = a.kind->expires && !a.kit && a.random.chance(60);
    return a;
}

// The legal identity of a customer, which its children share when invoiced through it.
struct Identity
{
    QString name;
    QString taxNumber;
};

Identity identity(int index)
{
    // The identity has its own seed, apart from the customer's source, so a child asking for its
    // parent's index gets exactly the parent's name and tax number without replaying the parent's
    // draws.
    DeterministicRandom random(CustomerIdentityKind, index);
    if (random.chance(30))
        return {SyntheticNames::personName(random), TaxNumber::person(random.between(10000000, 79999999))};
    return {SyntheticNames::companyName(random), TaxNumber::company(random.chance(80) ? u'B' : u'A', random.pick(QList<int>{35, 38}), index)};
}

// Nine digits: the area's prefix, then groups of three or two and two pairs ("928 41 27 03", "91 412 70 33").
QString phone(DeterministicRandom &random, const SyntheticTown &town)
{
    // The first group fills the nine digits: the three-digit prefix "928" leaves 2 digits, drawn
    // below 100, giving "928 41 27 03". The prefix "91" leaves 3, drawn below 1000.
    const int firstGroup = 5 - int(town.phonePrefix.size());
    return QStringLiteral("%1 %2 %3 %4")
        .arg(town.phonePrefix)
        .arg(random.below(firstGroup == 2 ? 100 : 1000), firstGroup, 10, QLatin1Char('0'))
        .arg(random.below(100), 2, 10, QLatin1Char('0'))
        .arg(random.below(100), 2, 10, QLatin1Char('0'));
}

// The town a customer is given, as the customers' loop draws it.
const SyntheticTown &customerTown(int index)
{
    // Replays the first two draws of addCustomers' loop, the trade and then the town, so it gives
    // the town that loop picks for the same index. It must change together with that loop.
    DeterministicRandom random(CustomerKind, index);
    SyntheticNames::customerTrade(random);
    return random.pick(SyntheticNames::towns());
}

int zone(const SyntheticTown &town)
{
    // Peninsula towns are zone 3, the province of Las Palmas zone 1, and every other town zone 2.
    return town.peninsula ? 3 : town.province == QLatin1String("Las Palmas") ? 1 : 2;
}

} // namespace

CatalogueGenerator::CatalogueGenerator(Connection connection, QDate today) : m_connection(std::move(connection)), m_today(today)
{
}

QString CatalogueGenerator::refusal(const CatalogueSize &size) const
{
    constexpr int largest = 9999999;   // article codes fill seven digits of the bar codes
    // Each of the three counts must lie in 0 to 9999999; a count of 0 just skips that entity.
    if (std::min({size.articles, size.customers, size.suppliers}) < 0 || std::max({size.articles, size.customers, size.suppliers}) > largest)
        return QStringLiteral("Las cantidades a generar deben ir de 0 a 9.999.999.");
    if (const QString schemaProblem = SchemaUpgrader(m_connection, MainSchema::steps()).compatibilityProblem(); !schemaProblem.isEmpty())
        return schemaProblem;
    // The count covers articles of every company, not only the one to be filled.
    if (m_connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Articulos")).toLongLong() > 0)
        return QStringLiteral("La base de datos ya tiene artículos: el generador sólo llena una base de datos sin catálogo. No se ha cambiado nada.");
    return {};
}

GeneratedCatalogue CatalogueGenerator::generate(const CatalogueSize &size) const
{
    // A refusal throws before any transaction is opened, so nothing has been written.
    if (const QString problem = refusal(size); !problem.isEmpty())
        throw DatabaseError(problem);

    // Every step below runs inside this transaction, which is committed only after ANALYZE.
    Transaction transaction = m_connection.transaction();
    GeneratedCatalogue made;
    made.company = GeneratorCompany::prepare(m_connection, m_today);
    const GeneratorCompany &company = made.company;
    // New codes continue after the highest code already in the company; COALESCE makes an empty
    // table start at 1.
    const int firstSupplier = m_connection.scalar(QStringLiteral("SELECT COALESCE(MAX(Codigo), 0) + 1 FROM Proveedores WHERE Cod_Empresa = ?"),
                                                  {company.suppliersCompany}).toInt();
    const int firstCustomer = m_connection.scalar(QStringLiteral("SELECT COALESCE(MAX(Codigo), 0) + 1 FROM Clientes WHERE Cod_Empresa = ?"),
                                                  {company.customersCompany}).toInt();
    // Suppliers come first because the articles' references pick among them, and the articles come
    // before the customers, whose agreements point at article codes.
    addSuppliers(company, firstSupplier, size.suppliers, made);
    addArticles(company, size, firstSupplier, made);
    addCustomers(company, firstCustomer, size.customers, size.articles, made);
    // Fresh statistics, so that the engines plan the look-ups for tables of this size.
    m_connection.execute(QStringLiteral("ANALYZE"));
    transaction.commit();
    return made;
}

void CatalogueGenerator::addSuppliers(const GeneratorCompany &company, int first, int count, GeneratedCatalogue &made) const
{
    BulkInsert suppliers(m_connection, QStringLiteral("Proveedores"),
                         columns("Cod_Empresa Codigo Nombre Nombre_Comercial Nif Direccion Cp Localidad Provincia Pais Telefono "
                                 "TerritorioIva Cta_Proveedor Cod_FPago TipoDoc FAlta"));
    // Seeds use the 1-based index, not the code, so the same index draws the same supplier
    // whatever code it is given.
    for (int index = 1; index <= count; ++index) {
        DeterministicRandom random(SupplierKind, index);
        const int code = first + index - 1;
        const QString name = SyntheticNames::supplierName(random);
        const SyntheticTown &town = random.pick(SyntheticNames::towns());
        // The trade name is the name up to its first comma. The account is "400" followed by the
        // code padded to five digits, so code 7 gives "40000007"; a longer code simply lengthens
        // it.
        suppliers.add({company.suppliersCompany, code, name, name.section(QLatin1Char(','), 0, 0),
                       TaxNumber::company(random.chance(70) ? u'B' : u'A', town.postcode / 1000, code), SyntheticNames::street(random),
                       town.postcode, town.name, town.province, QStringLiteral("España"), phone(random, town), town.peninsula,
                       QStringLiteral("400%1").arg(code, 5, 10, QLatin1Char('0')), random.between(1, company.paymentForms), 1,
                       m_today.addDays(-random.between(0, 3650))});
    }
    made.suppliers = suppliers.finish();
}

void CatalogueGenerator::addArticles(const GeneratorCompany &company, const CatalogueSize &size, int firstSupplier,
                                     GeneratedCatalogue &made) const
{
    const int empresa = company.articlesCompany;
    BulkInsert articles(m_connection, QStringLiteral("Articulos"),
                        columns("Cod_Empresa Codigo Descripcion Desc_Ticket Familia_1 Marca UMedida TipoImpuesto TipoImpuesto2 "
                                "PU_Compra DF_PU_Compra UxCaja Peso RAEE Control_Lotes Control_Caducidad BajoPedido BloqueadoVenta FAlta"));
    BulkInsert barcodes(m_connection, QStringLiteral("Articulos_CBarras"), columns("Cod_Empresa Cod_Barras Cod_Articulo Principal"));
    BulkInsert references(m_connection, QStringLiteral("Articulos_Ref"), columns("Cod_Empresa Cod_Articulo Cod_Prov Ref Principal"));
    BulkInsert kits(m_connection, QStringLiteral("Articulos_Kit2"), columns("Cod_Empresa Cod_Principal"));
    BulkInsert kitLines(m_connection, QStringLiteral("Articulos_Kit2_Lineas"), columns("Cod_Empresa Cod_Principal Cod_Articulo Unidades"));

    for (int code = 1; code <= size.articles; ++code) {
        Article a = article(code);
        DeterministicRandom &random = a.random;
        // The cost fills both purchase-price columns, the lot flag fills both the lot and the
        // expiry control, and the weight is drawn between 5 and 2500 cents.
        articles.add({empresa, code, a.description, a.description.left(30).toUpper(), a.family, a.brand, 1, a.kind->igicType,
                      a.kind->ivaType, cents(a.costCents), cents(a.costCents), a.unitsPerBox, cents(random.between(5, 2500)),
                      cents(a.kind->ecoFeeCents), a.lots, a.lots, random.chance(2), random.chance(1), m_today.addDays(-random.between(0, 3650))});

        // The brand stands for the maker; some boxes carry their own code.
        const QString unitCode = Gtin::spanishUnit(100 + a.brand, code);
        barcodes.add({empresa, unitCode, code, true});
        // The 40 % box draw is made only when a box holds more than one unit, so single-unit
        // articles skip that draw.
        if (a.unitsPerBox > 1 && random.chance(40))
            barcodes.add({empresa, Gtin::box(unitCode), code, false});
        // The reference's supplier is drawn among the suppliers made in this run, codes
        // firstSupplier to firstSupplier + suppliers - 1; with no suppliers there are no
        // references.
        if (size.suppliers > 0)
            references.add({empresa, code, firstSupplier + random.below(size.suppliers),
                            QStringLiteral("%1-%2").arg(a.kind->name.left(3).toUpper()).arg(random.between(1000, 99999)), true});

        // A kit's lines point at the three codes before it, which exist because kits are only
        // codes that are multiples of 500.
        if (a.kit) {
            kits.add({empresa, code});
            for (int part = 1; part <= 3; ++part)
                kitLines.add({empresa, code, code - part, random.between(1, 3)});
        }
    }
    made.articles = articles.finish();
    made.barcodes = barcodes.finish();
    references.finish();
    kits.finish();
    kitLines.finish();
    // The prices and stock are made by SQL that reads Articulos, so this call must follow
    // finish(), which sends the last batch of articles.
    addPricesAndStock(company, made);
}

// Prices, stock and lots follow from the articles' rows and codes, so the database makes them
// itself, a table at a time: no values to send, and the same integer arithmetic on both engines.
void CatalogueGenerator::addPricesAndStock(const GeneratorCompany &company, GeneratedCatalogue &made) const
{
    const int articles = company.articlesCompany;
    // The cost in cents is read back from the stored PU_Compra, so the SQL starts from the same
    // integer that article() used.
    const QString costCents = QStringLiteral("CAST(ROUND(a.PU_Compra * 100) AS INTEGER)");
    const QString firstTariffCents = costCents + QStringLiteral(" * (120 + a.Codigo % 41) / 100");
    int percent = 100;   // each further tariff 10 % cheaper, but never at cost
    // The tariffs get 100 %, 90 %, 80 % … of the first-tariff price. When that is not above cost,
    // one cent over cost is used: cost 1000 and first price 1240 give 992 at 80 %, which becomes
    // 1001, that is 10.01.
    for (int tariff : company.tariffs) {
        const QString cents = QStringLiteral("%1 * %2 / 100").arg(firstTariffCents).arg(percent);
        made.prices += m_connection.execute(
            QStringLiteral("INSERT INTO Articulos_Tarifas (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Pvp, Fecha_Modificacion) "
                           "SELECT a.Cod_Empresa, ?, a.Codigo, CASE WHEN %1 > %2 THEN %1 ELSE %2 + 1 END / 100.0, ? "
                           "FROM Articulos a WHERE a.Cod_Empresa = ?").arg(cents, costCents),
            {tariff, m_today, articles});
        percent -= 10;
    }

    const int firstLot = m_connection.scalar(QStringLiteral("SELECT COALESCE(MAX(Codigo), 0) + 1 FROM Almacen_Lotes WHERE Cod_Empresa = ?"),
                                             {company.code}).toInt();
    for (int w = 0; w < company.warehouses.size(); ++w) {
        // An article is out of stock when (code + w) % 13 is 0, so code 12 has stock in the first
        // warehouse but none in the second. Otherwise the stock is 1 up to 600 in the first
        // warehouse and 1 up to 120 in the others, with Stock_Minimo set to the units per box.
        const int warehouse = company.warehouses.at(w);
        // One article in thirteen is out of stock; the first warehouse holds up to 600 units, the others 120.
        made.stockRows += m_connection.execute(
            QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual, Stock_Minimo, PU_Compra, P_Medio) "
                           "SELECT ?, ?, a.Codigo, CASE WHEN (a.Codigo + ?) % 13 = 0 THEN 0 ELSE 1 + ((a.Codigo % 65521) * 30011 % 65521 + ?) % ? END, "
                           "a.UxCaja, a.PU_Compra, a.PU_Compra FROM Articulos a WHERE a.Cod_Empresa = ?"),
            {company.code, warehouse, w, w * 104729, w == 0 ? 600 : 120, articles});
        // Articles with lots split each warehouse's stock in two: an older lot and a newer one.
        const QString units = QStringLiteral("CAST(s.Stock_Actual AS INTEGER)");
        // The halves are floor(stock / 2) and the rest, so stock 7 gives lots of 3 and 4, expiring
        // 60 and 300 days out plus the warehouse's index. Stock of 1 is left out by the query,
        // since it would leave an empty first half.
        const struct { const char *suffix; QString stock; int daysLeft; } halves[] = {
            {"A", units + QStringLiteral(" / 2"), 60}, {"B", units + QStringLiteral(" - ") + units + QStringLiteral(" / 2"), 300}};
        // The lot code is firstLot + article * 4 + an offset of 0 or 1 in the first warehouse and
        // 2 or 3 in the others. The lot name is "L", the year's last two digits, a dash, the
        // article code and A or B.
        for (int half = 0; half < 2; ++half)
            made.lots += m_connection.execute(
                QStringLiteral("INSERT INTO Almacen_Lotes (Cod_Empresa, Codigo, Cod_Almacen, Cod_Articulo, Lote, Caducidad, Stock) "
                               "SELECT s.Cod_Empresa, ? + s.Cod_Articulo * 4 + ?, s.Cod_Almacen, s.Cod_Articulo, "
                               "CAST(? AS VARCHAR(10)) || CAST(s.Cod_Articulo AS VARCHAR(10)) || CAST(? AS VARCHAR(2)), ?, %1 "
                               "FROM Almacen_Articulos s JOIN Articulos a ON a.Cod_Empresa = ? AND a.Codigo = s.Cod_Articulo "
                               "WHERE s.Cod_Empresa = ? AND s.Cod_Almacen = ? AND a.Control_Lotes = 1 AND s.Stock_Actual > 1").arg(halves[half].stock),
                {firstLot, qMin(w, 1) * 2 + half, QStringLiteral("L%1-").arg(m_today.year() % 100), QString::fromLatin1(halves[half].suffix),
                 m_today.addDays(halves[half].daysLeft + w), articles, company.code, warehouse});
    }
}

void CatalogueGenerator::addCustomers(const GeneratorCompany &company, int first, int count, int articleCount, GeneratedCatalogue &made) const
{
    const int empresa = company.customersCompany;
    BulkInsert customers(m_connection, QStringLiteral("Clientes"),
                         columns("Cod_Empresa Codigo Nombre Nombre_Comercial Nif Direccion Cp Localidad Provincia Pais Tipo_Venta "
                                 "Cta_Cliente Vendedor Padre Facturar_Padre Cod_FPago DiaCierre_1 DiaCierre_2 Zona Ruta Transportista "
                                 "TerritorioIva Tarifa1 Tarifa2 RiesgoMaximo PorcIncremento FAlta"));
    BulkInsert phones(m_connection, QStringLiteral("Clientes_Telefonos"), columns("Cod_Empresa Cod_Cliente Codigo Numero"));
    BulkInsert agreements(m_connection, QStringLiteral("Clientes_Convenios"),
                          columns("Cod_Empresa Cod_Cliente Cod_Articulo Familia_1 FechaI Cod_Tarifa Pvp Dto Nombre"));
    // Hospitality customers get the second tariff, or the first when there is only one; value()
    // answers 0 when there are no tariffs.
    const int hospitalityTariff = company.tariffs.value(1, company.tariffs.value(0));
    const QDate yearStart(m_today.year(), 1, 1);

    for (int index = 1; index <= count; ++index) {
        DeterministicRandom random(CustomerKind, index);
        const int code = first + index - 1;
        // Indexes 25, 50 … are parents, and the three indexes after each are its children: 51 to
        // 53 have offsets 1 to 3 and belong to 50, whose code is code - offset. Indexes 1 to 3
        // have no parent before them, so they are not children.
        const int offset = index % familyGroup;
        const bool child = index > familyGroup && offset >= 1 && offset <= childrenPerParent;
        const bool parent = offset == 0;
        const Identity own = identity(child ? index - offset : index);
        // These two draws, the trade and then the town, must stay first and in this order, since
        // customerTown replays them to find a parent's town.
        const SyntheticTrade trade = SyntheticNames::customerTrade(random);
        const SyntheticTown &ownTown = random.pick(SyntheticNames::towns());
        // A branch invoiced through its head office is in the head office's tax area, so that its
        // notes are taxed as the head office's invoices are.
        const SyntheticTown &town = child ? customerTown(index - offset) : ownTown;
        // Parents close on days 15 and 31. Other customers close on day 31 with a 15 % chance,
        // otherwise on 0; parents skip that draw.
        const int closingDay = parent ? 15 : random.chance(15) ? 31 : 0;
        // Peninsula customers all go on the last route, and the others on routes 1 to routes - 1.
        // The risk limit is drawn for 30 % of customers, between 3,000.00 and 30,000.00 in steps
        // of 1,000.00; the others get 0.
        customers.add({empresa, code, own.name, trade.name, own.taxNumber, SyntheticNames::street(random), town.postcode, town.name,
                       town.province, QStringLiteral("España"), random.between(1, 2), QStringLiteral("430%1").arg(code, 5, 10, QLatin1Char('0')),
                       random.between(1, company.agents), child ? code - offset : 0, child, random.between(1, company.paymentForms),
                       closingDay, parent ? 31 : 0, zone(town), town.peninsula ? company.routes : random.between(1, company.routes - 1),
                       random.between(1, company.carriers), town.peninsula, trade.hospitality ? hospitalityTariff : company.tariffs.value(0),
                       0, cents(random.chance(30) ? random.between(3, 30) * 100000 : 0), random.chance(10) ? random.between(1, 5) : 0,
                       m_today.addDays(-random.between(0, 3650))});
        phones.add({empresa, code, 0, phone(random, town)});

        // Every tenth customer gets three article agreements and one family agreement when
        // articles exist. They are drawn from a source of their own, so the customers' own draws
        // are the same with or without them.
        if (index % agreementEvery == 0 && articleCount > 0) {
            DeterministicRandom agreed(AgreementKind, index);
            const QString name = QStringLiteral("Convenio %1 %2").arg(trade.name).arg(m_today.year());
            for (int n = 0; n < 3; ++n) {
                const Article a = article(agreed.between(1, articleCount));
                // The agreed price is 85 % of the article's first-tariff price, computed again
                // through article(): 1240 cents gives 1054.
                agreements.add({empresa, code, a.code, 0, yearStart, 0, cents(a.priceCents * 85 / 100), 0, name});
            }
            // Article 0 with a family makes this an agreement on the whole family, with a discount
            // of 5 and no price.
            agreements.add({empresa, code, 0, agreed.between(1, int(SyntheticNames::families().size())), yearStart, 0, 0, 5, name});
        }
    }
    made.customers = customers.finish();
    phones.finish();
    made.agreements = agreements.finish();
}
