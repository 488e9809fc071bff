/*
 * Finds or creates the company that generated rows belong to, then adds only what the database
 * lacks for it: tax rates, a fiscal year, series, warehouses, tariffs and the code tables. prepare
 * calls the helpers in a fixed order. Tax rates come first, then the company, whose three
 * catalogue fields decide which company owns articles, customers and suppliers. Tariffs and
 * families are then filed under the articles company, agents under the customers company, and the
 * rest under the company itself or with no company column. addMissing reads the codes already
 * present and inserts the others in one BulkInsert, so running prepare again keeps every earlier
 * row.
 */
#include "generator/GeneratorCompany.h"

#include "generator/BulkInsert.h"
#include "generator/SyntheticNames.h"

#include <QSet>

#include <optional>

namespace {

// One row to add. values follows the columns list given to addMissing, in that order, after
// Cod_Empresa (when a company is given) and the code.
struct CodeRow
{
    int code;
    QVariantList values;   // the row after its key columns
};

// Returns the first column of each result row as an int, in query order, or an empty list when the
// query returns no rows.
QList<int> codes(const Connection &connection, const QString &sql, const QVariantList &params = {})
{
    QList<int> found;
    ResultSet rows = connection.query(sql, params);
    while (rows.next())
        found << rows.value(0).toInt();
    return found;
}

// Adds the rows whose code the table does not hold yet (within the company when one is given).
void addMissing(const Connection &connection, const QString &table, const QString &codeColumn, const QStringList &columns,
                const QList<CodeRow> &rows, std::optional<int> company = std::nullopt)
{
    // When a company is given, the lookup of existing codes and every inserted row are both scoped
    // to it. For company 1, the row {3, {"Cervezas"}} becomes the values {1, 3, "Cervezas"} under
    // Cod_Empresa, Codigo, Nombre.
    const QString companyFilter = company ? QStringLiteral(" WHERE Cod_Empresa = ?") : QString();
    const QList<int> existing = codes(connection, QStringLiteral("SELECT %1 FROM %2%3").arg(codeColumn, table, companyFilter),
                                      company ? QVariantList{*company} : QVariantList{});
    const QSet<int> present(existing.begin(), existing.end());
    QStringList allColumns = company ? QStringList{QStringLiteral("Cod_Empresa"), codeColumn} : QStringList{codeColumn};
    allColumns += columns;
    BulkInsert insert(connection, table, allColumns);
    for (const CodeRow &row : rows) {
        // Rows are matched by code alone. An existing row with the same code but another name is
        // neither changed nor duplicated.
        if (present.contains(row.code))
            continue;
        QVariantList values = company ? QVariantList{*company, row.code} : QVariantList{row.code};
        insert.add(values + row.values);
    }
    insert.finish();
}

// Codes follow list positions from 1: {"Unidad", "Kilogramo"} gives {1, {"Unidad"}} and {2,
// {"Kilogramo"}}. Reordering a list therefore changes which name each code gets.
QList<CodeRow> named(const QStringList &names)
{
    QList<CodeRow> rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append({i + 1, {names.at(i)}});
    return rows;
}

// The literal is read as UTF-8 so that accented names survive, and it is cut at each '|'.
QStringList split(const char *list)
{
    return QString::fromUtf8(list).split(QLatin1Char('|'));
}

void addTaxRatesWhenNone(const Connection &connection)
{
    // Any rate at all, even a single one, means the whole set below is skipped.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Impuestos_Tipos")).toInt() > 0)
        return;
    // system 0 holds the IGIC rates and system 1 the IVA rates. SyntheticFamily's igicType and
    // ivaType point at these type numbers.
    struct Rate { int system; int type; const char *percent; const char *name; };
    const Rate rates[] = {{0, 0, "0", "IGIC exento"}, {0, 1, "7", "IGIC general"}, {0, 2, "3", "IGIC reducido"},
                          {0, 3, "0", "IGIC tipo cero"}, {0, 4, "9.5", "IGIC incrementado"}, {0, 5, "15", "IGIC especial incrementado"},
                          {0, 6, "20", "IGIC especial del tabaco"}, {1, 0, "0", "IVA exento"}, {1, 1, "21", "IVA general"},
                          {1, 2, "10", "IVA reducido"}, {1, 3, "4", "IVA superreducido"}};
    BulkInsert insert(connection, QStringLiteral("Impuestos_Tipos"),
                      {QStringLiteral("Sistema"), QStringLiteral("Tipo"), QStringLiteral("Fecha_Desde"), QStringLiteral("Porcentaje"), QStringLiteral("Nombre")});
    for (const Rate &rate : rates)
        insert.add({rate.system, rate.type, QDate(1900, 1, 1), QString::fromLatin1(rate.percent), QString::fromUtf8(rate.name)});
    insert.finish();
}

int firstCompanyOrNew(const Connection &connection, const QDate &today)
{
    // MIN returns NULL only when Empresas has no rows. Otherwise the lowest existing code is used
    // and nothing is inserted.
    const QVariant first = connection.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas"));
    if (!first.isNull())
        return first.toInt();
    // The new company is code 1 and names itself in every catalogue field, its warehouse and its
    // tariff. Its fiscal year is today's year.
    connection.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Nombre_2, CIF, Direccion, Poblacion, Provincia, CodPostal, "
                                      "FormaPago, Ejercicio, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores, Almacen, Tarifa) "
                                      "VALUES (1, ?, ?, ?, ?, ?, ?, ?, 1, ?, 1, 1, 1, 1, 1)"),
                       {QStringLiteral("Distribuciones de Prueba Volumen, S.L."), QStringLiteral("Prueba de volumen"), QStringLiteral("B35999991"),
                        QStringLiteral("C/ Diego Vega Sarmiento, 12"), QStringLiteral("Las Palmas de Gran Canaria"), QStringLiteral("Las Palmas"),
                        QStringLiteral("35014"), today.year()});
    return 1;
}

} // namespace

GeneratorCompany GeneratorCompany::prepare(const Connection &connection, const QDate &today)
{
    GeneratorCompany company;
    // Tax rates are not filed under any company, so they are added before the company is known.
    addTaxRatesWhenNone(connection);
    company.code = firstCompanyOrNew(connection, today);
    {
        ResultSet row = connection.query(QStringLiteral("SELECT Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores FROM Empresas WHERE Codigo = ?"),
                                         {company.code});
        // The company was just found or created, so this row exists.
        row.next();
        // A company that keeps its own catalogue may leave these at 0.
        auto orOwn = [&](const QString &field) { return row.integer(field) > 0 ? row.integer(field) : company.code; };
        company.articlesCompany = orOwn(QStringLiteral("Empresa_Articulos"));
        company.customersCompany = orOwn(QStringLiteral("Empresa_Clientes"));
        company.suppliersCompany = orOwn(QStringLiteral("Empresa_Proveedores"));
    }

    // The fiscal year is added only when the company has no year at all. A company that holds only
    // an earlier year gets no year for today.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Ejercicios WHERE Cod_Empresa = ?"), {company.code}).toInt() == 0)
        connection.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio) VALUES (?, ?)"), {company.code, today.year()});
    // Series and warehouses are added only when the company has none. A company with a single
    // warehouse keeps just that one.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Series WHERE Cod_Empresa = ?"), {company.code}).toInt() == 0)
        addMissing(connection, QStringLiteral("Series"), QStringLiteral("Codigo"), {QStringLiteral("Nombre"), QStringLiteral("TipoImpuesto")},
                   {{1, {QStringLiteral("General"), 1}}, {2, {QStringLiteral("Sin impuestos"), 2}}}, company.code);
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Almacenes WHERE Cod_Empresa = ?"), {company.code}).toInt() == 0)
        addMissing(connection, QStringLiteral("Almacenes"), QStringLiteral("Codigo"),
                   {QStringLiteral("Nombre"), QStringLiteral("Abrev"), QStringLiteral("TipoImpuesto"), QStringLiteral("Tarifa")},
                   {{1, {QStringLiteral("Almacén central"), QStringLiteral("CEN"), 0, 1}},
                    {2, {QStringLiteral("Almacén de la península"), QStringLiteral("PEN"), 1, 1}}},
                   company.code);
    // Keeps the two lowest codes. The list has one entry when the company has only one warehouse.
    company.warehouses = codes(connection, QStringLiteral("SELECT Codigo FROM Almacenes WHERE Cod_Empresa = ? ORDER BY Codigo"), {company.code}).mid(0, 2);

    // Tariffs are counted and added under the articles company, because that company's articles
    // are the ones priced.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Tarifas WHERE Cod_Empresa = ?"), {company.articlesCompany}).toInt() == 0)
        addMissing(connection, QStringLiteral("Tarifas"), QStringLiteral("Cod_Tarifa"),
                   {QStringLiteral("Nombre"), QStringLiteral("Decimales"), QStringLiteral("BackColor")},
                   {{1, {QStringLiteral("General"), 2, 0}}, {2, {QStringLiteral("Hostelería"), 3, 0xCCE5FF}}}, company.articlesCompany);
    company.tariffs = codes(connection, QStringLiteral("SELECT Cod_Tarifa FROM Tarifas WHERE Cod_Empresa = ? ORDER BY Cod_Tarifa"),
                            {company.articlesCompany}).mid(0, 2);

    // These tables get no count check: addMissing adds whichever codes 1..n are absent. A table
    // already holding codes 1 to 3 receives only the names from 4 on.
    QStringList families;
    for (const SyntheticFamily &family : SyntheticNames::families())
        families << family.name;
    addMissing(connection, QStringLiteral("Familias_1"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(families), company.articlesCompany);
    addMissing(connection, QStringLiteral("Marcas"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(SyntheticNames::brands()));
    addMissing(connection, QStringLiteral("Unidades_Medida"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")},
               named(split("Unidad|Kilogramo|Litro|Caja|Pack")));
    // Zones follow the islands, in the order of SyntheticTown's provinces; the last is the peninsula.
    addMissing(connection, QStringLiteral("Zonas"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")},
               named(split("Las Palmas|Santa Cruz de Tenerife|Península")));
    const QStringList routes = split("Lunes capital|Martes norte|Miércoles sur|Jueves islas menores|Viernes hostelería|Semanal península");
    addMissing(connection, QStringLiteral("Rutas"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(routes));
    const QStringList agents = split("Nayra Santana|Yeray Cabrera|Pino Quintana|Acorán Medina|Elena Bolaños");
    addMissing(connection, QStringLiteral("Agentes"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(agents), company.customersCompany);
    const QStringList paymentForms = split("Contado|Recibo a 30 días|Transferencia 30/60");
    addMissing(connection, QStringLiteral("Formas_Pago"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(paymentForms));
    const QStringList carriers = split("Reparto propio|Transportes Insulares|Naviera de carga Atlántico");
    addMissing(connection, QStringLiteral("Agencias_Transporte"), QStringLiteral("Codigo"), {QStringLiteral("Nombre")}, named(carriers));
    // The counts are list sizes. After each addMissing every code from 1 to that size is present,
    // whether it was inserted now or already there.
    company.routes = int(routes.size());
    company.agents = int(agents.size());
    company.paymentForms = int(paymentForms.size());
    company.carriers = int(carriers.size());
    return company;
}
