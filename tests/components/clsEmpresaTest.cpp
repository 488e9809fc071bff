/*
 * Tests ParametroValor, a text read as bool, number, amount or date, and clsEmpresa, the company
 * context. The fixture fills the main database with a fully populated company 1 and a sparse
 * company 2 whose rows must not leak into company 1. cargada builds and loads a clsEmpresa on the
 * shared ManualClock. The cases cover field reading, failed loads keeping the loaded company,
 * fiscal years, month closing read at call time, tax rates that follow the working date, and the
 * order in which parameter values win.
 */
#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"

#include <gtest/gtest.h>

namespace {

// Calls value() with no fallback, so every literal passed here must parse.
Currency amount(const char *text)
{
    return Currency::parse(QString::fromLatin1(text)).value();
}

// Dates are compared as ISO text so a failure prints a readable date.
std::string iso(const QDate &date)
{
    return date.toString(Qt::ISODate).toStdString();
}

TEST(ParametroValorTest, TextsReadAsBooleansAndNumbers)
{
    struct Case { const char *text; bool asBool; int asInt; double asDouble; const char *asCurrency; };
    const Case cases[] = {
        {"-1", true, -1, -1, "-1"},
        {"1", true, 1, 1, "1"},
        {"0", false, 0, 0, "0"},
        {"", false, 0, 0, "0"},
        {"True", true, 0, 0, "0"},
        {"true", true, 0, 0, "0"},
        {"Verdadero", true, 0, 0, "0"},
        {"S", true, 0, 0, "0"},
        {"false", false, 0, 0, "0"},
        {"N", false, 0, 0, "0"},
        {"2,5", true, 2, 2, "2"},
        {"2.5", true, 3, 2.5, "2.5"},
        {"-2.5", true, -3, -2.5, "-2.5"},
        {" 7 cajas", true, 7, 7, "7"},
        {"0.0", false, 0, 0, "0"},
        {"abc", false, 0, 0, "0"},
        {"99999999999", true, 0, 99999999999.0, "99999999999"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const ParametroValor valor(QString::fromUtf8(c.text));
        EXPECT_EQ(valor.texto().toStdString(), c.text);
        EXPECT_EQ(valor.isEmpty(), *c.text == '\0');
        EXPECT_EQ(valor.toBool(), c.asBool);
        EXPECT_EQ(valor.toInt(), c.asInt);
        EXPECT_DOUBLE_EQ(valor.toDouble(), c.asDouble);
        EXPECT_EQ(valor.toCurrency(), amount(c.asCurrency));
    }
}

TEST(ParametroValorTest, TextsReadAsDatesWithTheAbsentDateForAnythingElse)
{
    struct Case { const char *text; QDate date; };
    // Both ISO and day/month/year, with or without zeros, are read; an impossible day like 31/02
    // falls back to 1900-01-01, just as garbage and the empty text do.
    const Case cases[] = {
        {"2024-02-29", QDate(2024, 2, 29)}, {"29/02/2024", QDate(2024, 2, 29)}, {"1/7/2025", QDate(2025, 7, 1)},
        {"31/02/2024", QDate(1900, 1, 1)},  {"abc", QDate(1900, 1, 1)},         {"", QDate(1900, 1, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(iso(ParametroValor(QString::fromLatin1(c.text)).toDate()), iso(c.date));
    }
}

TEST(ParametroValorTest, ValuesBecomeTheTextsTheParameterTablesHold)
{
    struct Case { QVariant value; const char *text; };
    // true is stored as -1, an amount keeps all its decimals (2.675) and a null QVariant becomes
    // the empty text.
    const Case cases[] = {
        {true, "-1"}, {false, "0"}, {42, "42"}, {2.5, "2.5"},
        {QVariant::fromValue(amount("2.675")), "2.675"}, {QDate(2024, 2, 29), "2024-02-29"},
        {QStringLiteral("C:/Zelvorin"), "C:/Zelvorin"}, {QVariant(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParametroValor(c.value).texto().toStdString(), c.text);
    }
    EXPECT_TRUE(ParametroValor(true).toBool());
    EXPECT_EQ(ParametroValor(QDate(2024, 2, 29)).toDate(), QDate(2024, 2, 29));
}

// Company 1 with a value in every column, and company 2 whose rows must never show in company 1.
class clsEmpresaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        run("INSERT INTO Empresas (Codigo, Nombre_1, Ejercicio, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores, "
            "Almacen, Tarifa, Decimales, DecimalesPvp, IntegracionContable, ImpuestoDeducible, CostePUC, SistemaImpuesto, "
            "CuentaClientes, CuentaVentas, CuentaVentas2, CuentaVentasAdicional, ContabilizarVentas, AsociacionesPrecios, "
            "ModoCualidades, NombreCualidad1, NombreCualidad2, PromocionesAgrupadas, Ruta) "
            "VALUES (1, 'Distribuciones Teide', 2024, 11, 12, 13, 3, 4, 3, 2, 1, 0, 1, 0, 4300, '700', '701', '759', 1, 3, "
            "1, 'Talla', 'Color', 1, '/opt/zelvorin')");
        // Company 2 gives only a name and SistemaImpuesto 1, so its other columns take their
        // defaults and its tax systems swap.
        run("INSERT INTO Empresas (Codigo, Nombre_1, SistemaImpuesto) VALUES (2, 'Peninsular', 1)");
        // Company 2's only level is 2, so company 1's NombreNivel(2) being empty shows levels are
        // filtered by company.
        run("INSERT INTO Empresas_Niveles (Cod_Empresa, Nivel, Nombre) VALUES (1, 0, 'Familia'), (1, 1, 'Subfamilia'), (2, 2, 'Otra')");
        // Company 1's years go in out of order with 2022 closed; company 2's 2019 and 2024 are
        // both closed, so seeing either from company 1 would be a leak.
        run("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) "
            "VALUES (1, 2024, 0), (1, 2022, 1), (1, 2023, 0), (2, 2019, 1), (2, 2024, 1)");
        // IGIC (0) type 1 rises on 2024-07-01; IVA (1) type 1 stays; type 2 differs from type 1.
        run("INSERT INTO Impuestos_Tipos (Sistema, Tipo, Fecha_Desde, Porcentaje) VALUES "
            "(0, 1, '2020-01-01', 6.5), (0, 1, '2024-07-01', 7), (0, 2, '2020-01-01', 3), (1, 1, '2021-01-01', 21)");
        // Keys 1 to 3 have the default 'defecto'; key 4 is marked Runtime, and its stored value 7
        // must be ignored.
        run("INSERT INTO Empresas_Parametros (Id, Clave, Valor_Predeterminado, Runtime) VALUES "
            "(1, 'Gral_SoloDefecto', 'defecto', 0), (2, 'Gral_ConValor', 'defecto', 0), "
            "(3, 'Gral_Sustituido', 'defecto', 0), (4, 'UsuarioActual', '', 1)");
        // Company 1 stores values for keys 2, 3 and 4; company 2 stores one for key 1 only.
        run("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES "
            "(1, 2, 'empresa'), (1, 3, 'empresa'), (2, 1, 'de la empresa 2'), (1, 4, '7')");
    }

    void run(const char *sql) const { db->main.execute(QString::fromUtf8(sql)); }

    // Uses EXPECT rather than ASSERT because gtest's fatal assertions only work in void functions;
    // a failed load is recorded and the object still returned.
    clsEmpresa cargada(int codigo)
    {
        clsEmpresa empresa(db->main, clock);
        empresa.setCodigo(codigo);
        EXPECT_TRUE(empresa.Cargar()) << empresa.ultimoError().toStdString();
        return empresa;
    }

    // Starts one day before the IGIC rate rises on 2024-07-01; every context built by cargada
    // shares it, so clock.set moves their working date too.
    ManualClock clock{QDateTime(QDate(2024, 6, 30), QTime(12, 0))};
};

TEST_P(clsEmpresaTest, CargarReadsEveryFieldOfTheCompany)
{
    const clsEmpresa empresa = cargada(1);
    EXPECT_EQ(empresa.Codigo(), 1);
    EXPECT_EQ(empresa.Nombre(), QStringLiteral("Distribuciones Teide"));
    EXPECT_EQ(empresa.NombreNivel(0), QStringLiteral("Familia"));
    EXPECT_EQ(empresa.NombreNivel(1), QStringLiteral("Subfamilia"));
    EXPECT_EQ(empresa.NombreNivel(2), QString());
    EXPECT_EQ(empresa.Ejercicio(), 2024);
    EXPECT_EQ(empresa.EmpresaArticulos(), 11);
    EXPECT_EQ(empresa.EmpresaClientes(), 12);
    EXPECT_EQ(empresa.EmpresaProveedores(), 13);
    EXPECT_EQ(empresa.Almacen(), 3);
    EXPECT_EQ(empresa.Tarifa(), 4);
    EXPECT_EQ(empresa.Decimales(), 3);
    EXPECT_EQ(empresa.DecimalesPvp(), 2);
    EXPECT_EQ(empresa.IntegracionContable(), 1);
    EXPECT_FALSE(empresa.ImpuestoDeducible());
    EXPECT_TRUE(empresa.CostePUC());
    EXPECT_EQ(empresa.CuentaClientes(), 4300);
    EXPECT_EQ(empresa.CuentaVentas(), QStringLiteral("700"));
    EXPECT_EQ(empresa.CuentaVentas2(), QStringLiteral("701"));
    EXPECT_EQ(empresa.CuentaVentasAdicional(), QStringLiteral("759"));
    EXPECT_TRUE(empresa.ContabilizarVentas());
    EXPECT_EQ(empresa.AsociacionesPrecios(), 3);
    EXPECT_EQ(empresa.ModoCualidades(), 1);
    EXPECT_EQ(empresa.NombreCualidad(0), QStringLiteral("Talla"));
    EXPECT_EQ(empresa.NombreCualidad(1), QStringLiteral("Color"));
    EXPECT_EQ(empresa.NombreCualidad(2), QString());
    EXPECT_TRUE(empresa.PromocionesAgrupadas());
    EXPECT_EQ(empresa.Ruta(), QStringLiteral("/opt/zelvorin"));

    // Company 2 left Tarifa and ImpuestoDeducible unset, and the test expects -1 and true for
    // them.
    const clsEmpresa otra = cargada(2);
    EXPECT_EQ(otra.Tarifa(), -1);
    EXPECT_TRUE(otra.ImpuestoDeducible());
    EXPECT_EQ(otra.NombreNivel(0), QString());
}

TEST_P(clsEmpresaTest, AssignedRutaOutlivesReloading)
{
    clsEmpresa empresa = cargada(1);
    // A Ruta set in memory is expected to win over the stored one across Recargar.
    empresa.setRuta(QStringLiteral("/home/ana/zelvorin"));
    ASSERT_TRUE(empresa.Recargar());
    EXPECT_EQ(empresa.Ruta(), QStringLiteral("/home/ana/zelvorin"));
}

TEST_P(clsEmpresaTest, AFailedLoadAnswersFalseAndKeepsTheLoadedCompany)
{
    clsEmpresa empresa = cargada(1);
    empresa.setCodigo(99);
    // Loading an unknown code fails without touching the loaded company: the code and name are
    // still those of company 1.
    EXPECT_FALSE(empresa.Cargar());
    EXPECT_EQ(empresa.ultimoError(), QStringLiteral("La empresa 99 no existe."));
    EXPECT_EQ(empresa.Codigo(), 1);
    EXPECT_EQ(empresa.Nombre(), QStringLiteral("Distribuciones Teide"));

    run("DROP TABLE Impuestos_Tipos");
    EXPECT_FALSE(empresa.Recargar());
    // The error names the missing table, and the rates loaded before stay in place: type 1 still
    // reads 6.5.
    EXPECT_TRUE(empresa.ultimoError().contains(QStringLiteral("impuestos_tipos"), Qt::CaseInsensitive))
        << empresa.ultimoError().toStdString();
    EXPECT_EQ(empresa.PorcentajeImpuesto(1), amount("6.5"));

    // A month that cannot be checked is neither open nor closed: the caller gets the error.
    run("DROP TABLE Empresas_Ejercicios_Mes");
    // MesCerrado answers an optional, and gives no value, not false, when the closure table cannot
    // be read.
    EXPECT_EQ(empresa.MesCerrado(QDate(2024, 3, 1), 3), std::nullopt);
    EXPECT_TRUE(empresa.ultimoError().startsWith(QStringLiteral("No se pudo comprobar el cierre del mes: ")))
        << empresa.ultimoError().toStdString();
    EXPECT_TRUE(empresa.ultimoError().contains(QStringLiteral("empresas_ejercicios_mes"), Qt::CaseInsensitive))
        << empresa.ultimoError().toStdString();
}

TEST_P(clsEmpresaTest, FiscalYearsOfTheCompanyInAscendingOrder)
{
    const clsEmpresa empresa = cargada(1);
    // Ejercicio(i) lists company 1's years as text in ascending order, 2022 first; any index past
    // the end or below zero gives the empty text.
    const QStringList expected = {"2022", "2023", "2024", "", ""};
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(empresa.Ejercicio(i), expected[i]);
    }
    EXPECT_EQ(empresa.Ejercicio(-1), QString());

    struct Case { int year; int closed; };
    // EjercicioCerrado gives 1 only for the closed 2022; 2019, closed for company 2, and 2030,
    // which has no row, both give 0.
    for (const Case c : {Case{2022, 1}, Case{2023, 0}, Case{2024, 0}, Case{2019, 0}, Case{2030, 0}}) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(empresa.EjercicioCerrado(c.year), c.closed);
    }
}

TEST_P(clsEmpresaTest, MonthIsClosedForItsWarehouseOrForAll)
{
    // Warehouse 3 closes March; warehouse 0 closes May for every warehouse; April has an open row;
    // June is closed only in company 2 and July only in 2023.
    run("INSERT INTO Empresas_Ejercicios_Mes (Cod_Empresa, Cod_Almacen, Anio, Mes, Cerrado) VALUES "
        "(1, 3, 2024, 3, 1), (1, 0, 2024, 5, 1), (1, 3, 2024, 4, 0), (2, 3, 2024, 6, 1), (1, 3, 2023, 7, 1)");
    const clsEmpresa empresa = cargada(1);
    struct Case { QDate date; int warehouse; bool closed; };
    const Case cases[] = {
        {QDate(2024, 3, 1), 3, true},   {QDate(2024, 3, 31), 3, true},  {QDate(2024, 3, 15), 4, false},
        {QDate(2024, 5, 10), 3, true},  {QDate(2024, 5, 10), 8, true},  {QDate(2024, 4, 10), 3, false},
        {QDate(2024, 6, 10), 3, false}, {QDate(2024, 7, 10), 3, false}, {QDate(2023, 3, 10), 3, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(iso(c.date) + " almacén " + std::to_string(c.warehouse));
        // Worked cases: 2024-03-15 for warehouse 4 stays open because March is closed only for 3,
        // while 2024-05-10 is closed for both 3 and 8 through the warehouse 0 row.
        EXPECT_EQ(empresa.MesCerrado(c.date, c.warehouse), c.closed);
    }

    // Closing a month while the program runs takes effect at once.
    run("UPDATE Empresas_Ejercicios_Mes SET Cerrado = 1 WHERE Anio = 2024 AND Mes = 4");
    // The update made after loading is seen without reloading, so month closing is not cached by
    // Cargar.
    EXPECT_EQ(empresa.MesCerrado(QDate(2024, 4, 10), 3), true);
}

TEST_P(clsEmpresaTest, TaxRatesFollowTheWorkingDate)
{
    clsEmpresa empresa = cargada(1);
    // With no date set, the working date is the clock's date, and moving the clock across
    // 2024-07-01 moves the type 1 rate from 6.5 to 7.
    EXPECT_EQ(empresa.FechaTrabajo(), QDate(2024, 6, 30));
    EXPECT_EQ(empresa.PorcentajeImpuesto(1), amount("6.5"));
    clock.set(QDateTime(QDate(2024, 7, 1), QTime(0, 0)));
    EXPECT_EQ(empresa.PorcentajeImpuesto(1), amount("7"));

    struct Case { QDate date; const char *igic1; const char *igic2; const char *iva1; };
    // Before 2020-01-01 no IGIC type applies and the rate is 0; IVA type 1 starts in 2021, so
    // 2020-01-01 still gives 0 for it.
    const Case cases[] = {
        {QDate(2019, 12, 31), "0", "0", "0"},   {QDate(2020, 1, 1), "6.5", "3", "0"},
        {QDate(2024, 6, 30), "6.5", "3", "21"}, {QDate(2024, 7, 1), "7", "3", "21"},
        {QDate(2030, 1, 1), "7", "3", "21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(iso(c.date));
        empresa.setFechaTrabajo(c.date);
        EXPECT_EQ(empresa.PorcentajeImpuesto(1), amount(c.igic1));
        EXPECT_EQ(empresa.PorcentajeImpuesto(2), amount(c.igic2));
        EXPECT_EQ(empresa.PorcentajeImpuestoAlt(1), amount(c.iva1));
        // A type with no row gives a zero amount, not an error.
        EXPECT_EQ(empresa.PorcentajeImpuesto(9), Currency());
    }

    // Another window asks for its own date without moving this one's.
    empresa.setFechaTrabajo(QDate(2024, 6, 30));
    // PorcentajeImpuestoEn takes the system, the type and its own date, and leaves the working
    // date and the rates it gives untouched.
    EXPECT_EQ(empresa.PorcentajeImpuestoEn(0, 1, QDate(2024, 7, 1)), amount("7"));
    EXPECT_EQ(empresa.PorcentajeImpuestoEn(1, 1, QDate(2024, 7, 1)), amount("21"));
    EXPECT_EQ(empresa.FechaTrabajo(), QDate(2024, 6, 30));
    EXPECT_EQ(empresa.PorcentajeImpuesto(1), amount("6.5"));

    // Under IVA the systems swap.
    clsEmpresa peninsular = cargada(2);
    peninsular.setFechaTrabajo(QDate(2024, 7, 1));
    // Company 2 uses system 1, so its main rate is IVA 21 and its alternative is IGIC 7.
    EXPECT_EQ(peninsular.PorcentajeImpuesto(1), amount("21"));
    EXPECT_EQ(peninsular.PorcentajeImpuestoAlt(1), amount("7"));
}

TEST_P(clsEmpresaTest, ParametersTakeTheRunTimeValueThenTheCompanyValueThenTheDefault)
{
    clsEmpresa empresa = cargada(1);
    empresa.setParametro(QStringLiteral("Gral_Sustituido"), QStringLiteral("en memoria"));
    empresa.setParametro(QStringLiteral("Solo_Runtime"), true);

    struct Case { const char *key; const char *value; };
    // Worked precedence: Gral_Sustituido has a company value, but the memory value wins.
    // Gral_ConValor takes the company value, Gral_SoloDefecto falls to the default, and a key set
    // only in memory answers its text, -1 for true. Keys are matched with their case, so a
    // lower-case key finds nothing.
    const Case cases[] = {
        {"Gral_SoloDefecto", "defecto"},   // company 2's value does not apply
        {"Gral_ConValor", "empresa"},
        {"Gral_Sustituido", "en memoria"},
        {"Solo_Runtime", "-1"},
        {"UsuarioActual", ""},             // a run-time key ignores what an earlier run left stored
        {"gral_convalor", ""},
        {"No_Existe", ""},
    };
    const auto expectParameters = [&cases](const clsEmpresa &context) {
        for (const Case &c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_EQ(context.Parametro(QString::fromLatin1(c.key)).texto().toStdString(), c.value);
        }
    };
    expectParameters(empresa);

    // Reloading rereads what is stored and keeps what was set in memory.
    run("UPDATE Empresas_Parametros_Valores SET Valor = 'cambiado' WHERE Cod_Empresa = 1 AND IdPrm = 3");
    ASSERT_TRUE(empresa.Recargar());
    expectParameters(empresa);

    // Nothing set in memory reaches the database or another context on the same company.
    const clsEmpresa login = cargada(1);
    EXPECT_EQ(login.Parametro(QStringLiteral("Gral_Sustituido")).texto(), QStringLiteral("cambiado"));
    EXPECT_TRUE(login.Parametro(QStringLiteral("Solo_Runtime")).isEmpty());
    EXPECT_FALSE(login.Parametro(QStringLiteral("Solo_Runtime")).toBool());
}

INSTANTIATE_ON_BOTH_ENGINES(clsEmpresaTest);

}
