/*
 * Two suites check receipt costing. One turns each data folder into a parameterised case: it
 * builds ParametrosCostes, CostesEntrada and a DocumentoEntrada from entrada.json, then compares
 * only what esperado.json names. The other loads a company into a database and reads
 * ParametrosCostes before and after parameters are set. The importesLinea table of member pointers
 * both fills lines from the files and compares them back, so one entry adds a field to both
 * directions. Amounts are always compared as Currency text.
 */
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "platform/services/ManualClock.h"
#include "receipts/costes/CostesEntrada.h"
#include "receipts/costes/ModoCostoEntrada.h"
#include "receipts/costes/TotalesEntrada.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <utility>
#include <vector>

namespace {

// Every folder under tests/data/receipts/costes is a receipt costed as the window costs it:
// entrada.json gives the company's costing parameters, the tax regime and rates, the header and
// the lines; esperado.json the figures worked out by hand (its "nota" shows the arithmetic). Each
// case is taken through the same steps: its lines confirmed (unless "confirmar" is false: lines
// kept with costs of their own), the header's adjustments and the sales-price proposal as the
// typed header gives them, the recompute of every line ("forzado" as at confirmation), then the
// grid's totals, cells and titles per cost mode and the F6 cycle. Only what esperado.json names
// is compared.
const QString Carpeta = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/costes");

// Open and parse errors are reported with the path but do not stop the case. A failed read yields
// an empty object.
QJsonObject leer(const QString &ruta)
{
    QFile fichero(ruta);
    EXPECT_TRUE(fichero.open(QIODevice::ReadOnly)) << ruta.toStdString();
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(fichero.readAll(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << ruta.toStdString() << ": " << error.errorString().toStdString();
    return documento.object();
}

// A value that does not parse is reported and taken as a default Currency, so the case goes on to
// its other checks.
Currency dinero(const QJsonValue &valor)
{
    const std::optional<Currency> leido = Currency::parse(valor.toString());
    EXPECT_TRUE(leido.has_value()) << "no es un importe: " << valor.toString().toStdString();
    return leido.value_or(Currency());
}

// Amounts are compared as their shortest text, which is one per amount and reads well when they differ.
QString texto(Currency importe)
{
    return importe.toString();
}

// The expected side is parsed and printed again, so any spelling that parse accepts matches the
// computed amount's text.
QString texto(const QJsonValue &valor)
{
    return dinero(valor).toString();
}

// The amounts of a line a case gives or expects, by their names in the files.
const std::vector<std::pair<QString, Currency LineaEntrada::*>> importesLinea = {
    {QStringLiteral("unidades"), &LineaEntrada::unidades},
    {QStringLiteral("precio"), &LineaEntrada::precio},
    {QStringLiteral("pDescuento"), &LineaEntrada::pDescuento},
    {QStringLiteral("descuento"), &LineaEntrada::descuento},
    {QStringLiteral("importe"), &LineaEntrada::importe},
    {QStringLiteral("importeCargado"), &LineaEntrada::importeCargado},
    {QStringLiteral("cuotaImpuesto"), &LineaEntrada::cuotaImpuesto},
    {QStringLiteral("precioG"), &LineaEntrada::precioG},
    {QStringLiteral("netoSinImp"), &LineaEntrada::netoSinImp},
    {QStringLiteral("costoFra"), &LineaEntrada::costoFra},
    {QStringLiteral("costoFraSinImp"), &LineaEntrada::costoFraSinImp},
    {QStringLiteral("costoInv"), &LineaEntrada::costoInv},
    {QStringLiteral("costoInvSinImp"), &LineaEntrada::costoInvSinImp},
    {QStringLiteral("cpBase"), &LineaEntrada::cpBase},
    {QStringLiteral("puCompra"), &LineaEntrada::puCompra},
};

// Decimals and deductible tax keep ParametrosCostes's own defaults when absent. The other flags
// and numbers fall to false or 0, and the threshold is replaced only when given.
ParametrosCostes parametros(const QJsonObject &p)
{
    ParametrosCostes v;
    v.decimales = p.value(QStringLiteral("decimales")).toInt(v.decimales);
    v.impuestoDeducible = p.value(QStringLiteral("impuestoDeducible")).toBool(v.impuestoDeducible);
    v.contabilizaIgicCompras = p.value(QStringLiteral("contabilizaIgicCompras")).toBool();
    v.tipoConvProv = p.value(QStringLiteral("tipoConvProv")).toInt();
    v.mostrarCostoSinImp = p.value(QStringLiteral("mostrarCostoSinImp")).toBool();
    v.pvpSiempre = p.value(QStringLiteral("pvpSiempre")).toBool();
    if (p.contains(QStringLiteral("umbralDifCosto")))
        v.umbralDifCosto = dinero(p.value(QStringLiteral("umbralDifCosto")));
    v.calcPvpSoloAlmPD = p.value(QStringLiteral("calcPvpSoloAlmPD")).toBool();
    v.almacen = p.value(QStringLiteral("almacen")).toInt();
    return v;
}

// Keys are tax type numbers written as text and converted with toInt. Each maps to its rate.
QHash<int, Currency> porcentajes(const QJsonObject &p)
{
    QHash<int, Currency> tasas;
    for (auto it = p.begin(); it != p.end(); ++it)
        tasas.insert(it.key().toInt(), dinero(it.value()));
    return tasas;
}

// Only the amounts a line names are set; the rest keep LineaEntrada's defaults. The tax type is 0
// when absent, and every difference gives its units and cost.
LineaEntrada linea(const QJsonObject &l)
{
    LineaEntrada linea;
    for (const auto &[nombre, campo] : importesLinea) {
        if (l.contains(nombre))
            linea.*campo = dinero(l.value(nombre));
    }
    linea.impuesto = l.value(QStringLiteral("impuesto")).toInt();
    for (const QJsonValue &d : l.value(QStringLiteral("diferencias")).toArray())
        linea.diferencias << DiferenciaEntrada{.unidades = dinero(d[QStringLiteral("unidades")]), .costo = dinero(d[QStringLiteral("costo")])};
    return linea;
}

// The warehouse defaults to 1, and absent header amounts are a default Currency. The counter-value
// is only replaced when given, so otherwise the document's own default holds.
DocumentoEntrada documento(const QJsonObject &entrada)
{
    const QJsonObject c = entrada.value(QStringLiteral("cabecera")).toObject();
    const auto importe = [&c](const char *campo) { return c.contains(QLatin1String(campo)) ? dinero(c.value(QLatin1String(campo))) : Currency(); };
    DocumentoEntrada d;
    d.clave.almacen = c.value(QStringLiteral("almacen")).toInt(1);
    d.importe = importe("importe");
    d.tipoDto = c.value(QStringLiteral("tipoDto")).toInt();
    d.descuento = importe("descuento");
    d.tipoGDF = c.value(QStringLiteral("tipoGDF")).toInt();
    d.gdf = importe("gdf");
    d.tipoGFF = c.value(QStringLiteral("tipoGFF")).toInt();
    d.gff = importe("gff");
    d.prorrateo = c.value(QStringLiteral("prorrateo")).toInt();
    if (c.contains(QStringLiteral("contravalor")))
        d.contravalor = importe("contravalor");
    for (const QJsonValue &l : entrada.value(QStringLiteral("lineas")).toArray())
        d.lineas << linea(l.toObject());
    return d;
}

// Only members the expected line names are compared. The member's name goes with a failure to show
// which one differs.
void compararLinea(const LineaEntrada &real, const QJsonObject &esperada)
{
    for (const auto &[nombre, campo] : importesLinea) {
        if (esperada.contains(nombre)) {
            EXPECT_EQ(texto(real.*campo), texto(esperada.value(nombre))) << nombre.toStdString();
        }
    }
}

// Folder names, sorted by name, become the parameters. They are listed when the suite is
// registered, so a folder added later needs a new run to be seen.
std::vector<std::string> casos()
{
    std::vector<std::string> nombres;
    for (const QString &nombre : QDir(Carpeta).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        nombres.push_back(nombre.toStdString());
    return nombres;
}

class CostesEntradaCaso : public ::testing::TestWithParam<std::string>
{
};

TEST_P(CostesEntradaCaso, GivesTheFiguresWorkedOutByHand)
{
    const QString carpeta = Carpeta + u'/' + QString::fromStdString(GetParam());
    const QJsonObject entrada = leer(carpeta + QStringLiteral("/entrada.json"));
    const QJsonObject esperado = leer(carpeta + QStringLiteral("/esperado.json"));
    // A case without its worked arithmetic stops here.
    ASSERT_FALSE(esperado.value(QStringLiteral("nota")).toString().isEmpty()) << "cada caso muestra su aritmética";

    const ParametrosCostes p = parametros(entrada.value(QStringLiteral("parametros")).toObject());
    const CostesEntrada costes(p, entrada.value(QStringLiteral("regimen")).toInt(), porcentajes(entrada.value(QStringLiteral("porcentajes")).toObject()));
    DocumentoEntrada d = documento(entrada);
    // "confirmar" defaults to true. Lines are confirmed one by one before the header adjustments
    // read them.
    if (entrada.value(QStringLiteral("confirmar")).toBool(true)) {
        for (LineaEntrada &l : d.lineas)
            CostesEntrada::Calcular_Linea(l);
    }

    // Adjustments are taken before Recalcular_Costos changes the document, so the proposal sees
    // the header and lines as typed and confirmed.
    const AjustesCabeceraEntrada ajustes = AjustesCabeceraEntrada::Calcular_Porcentajes_Cabecera(d);
    if (esperado.contains(QStringLiteral("cabecera"))) {
        const QJsonObject c = esperado.value(QStringLiteral("cabecera")).toObject();
        // p1 and p2 are written as text and compared as doubles within a few units in the last
        // place.
        EXPECT_DOUBLE_EQ(ajustes.P1(), c.value(QStringLiteral("p1")).toString().toDouble());
        EXPECT_DOUBLE_EQ(ajustes.P2(), c.value(QStringLiteral("p2")).toString().toDouble());
        EXPECT_EQ(ajustes.FaltaImporte(), c.value(QStringLiteral("faltaImporte")).toBool());
    }
    if (esperado.contains(QStringLiteral("propuesta"))) {
        const QJsonArray propuestas = esperado.value(QStringLiteral("propuesta")).toArray();
        // One proposal per line is required, in line order.
        ASSERT_EQ(propuestas.size(), d.lineas.size());
        // The supplier's cambioPvp is 0 when the case gives no supplier.
        const int cambioPvp = entrada.value(QStringLiteral("proveedor")).toObject().value(QStringLiteral("cambioPvp")).toInt();
        for (int i = 0; i < d.lineas.size(); ++i) {
            SCOPED_TRACE("propuesta de la línea " + std::to_string(i + 1));
            const Currency costo = costes.Costo_Propuesta(ajustes, d.lineas.at(i));
            EXPECT_EQ(texto(costo), texto(propuestas.at(i)[QStringLiteral("costo")]));
            // The proposal is judged from the proposed cost, the line's own puCompra and the
            // document's warehouse.
            EXPECT_EQ(costes.Proponer_Pvp(costo, d.lineas.at(i).puCompra, d.clave.almacen, cambioPvp),
                      propuestas.at(i)[QStringLiteral("proponer")].toBool());
        }
    }

    // Recalcular_Costos changes d in place and returns the tax table. "forzado" defaults to false.
    const TablaImpuestosEntrada tabla = costes.Recalcular_Costos(d, entrada.value(QStringLiteral("forzado")).toBool());
    if (esperado.contains(QStringLiteral("importe"))) {
        EXPECT_EQ(texto(d.importe), texto(esperado.value(QStringLiteral("importe"))));
    }
    if (esperado.contains(QStringLiteral("lineas"))) {
        const QJsonArray lineas = esperado.value(QStringLiteral("lineas")).toArray();
        ASSERT_EQ(lineas.size(), d.lineas.size());
        for (int i = 0; i < d.lineas.size(); ++i) {
            SCOPED_TRACE("línea " + std::to_string(i + 1));
            compararLinea(d.lineas.at(i), lineas.at(i).toObject());
        }
    }
    if (esperado.contains(QStringLiteral("impuestos"))) {
        // "type: base quota" per type of the table.
        QStringList reales;
        // The two lists are compared in order. QJsonObject yields its keys sorted as text, so "10"
        // comes before "3", and the table's types must come out in that same order.
        for (auto it = tabla.Tipos().begin(); it != tabla.Tipos().end(); ++it)
            reales << QStringLiteral("%1: %2 %3").arg(it.key()).arg(texto(it->base), texto(it->cuota));
        QStringList esperados;
        const QJsonObject impuestos = esperado.value(QStringLiteral("impuestos")).toObject();
        for (auto it = impuestos.begin(); it != impuestos.end(); ++it)
            esperados << QStringLiteral("%1: %2 %3").arg(it.key(), texto(it.value()[QStringLiteral("base")]), texto(it.value()[QStringLiteral("cuota")]));
        EXPECT_EQ(reales, esperados);
    }

    // Mode numbers are the keys. A listed mode checks all six totals, so each must be given.
    const QJsonObject totales = esperado.value(QStringLiteral("totales")).toObject();
    for (auto it = totales.begin(); it != totales.end(); ++it) {
        SCOPED_TRACE("totales del modo " + it.key().toStdString());
        // Totals are rounded by the parameters' decimals, not by any figure on the document.
        const TotalesEntrada t = TotalesEntrada::Calcular_Total(d, it.key().toInt(), p.decimales);
        const QJsonObject e = it.value().toObject();
        EXPECT_EQ(texto(t.unidades), texto(e.value(QStringLiteral("unidades"))));
        EXPECT_EQ(texto(t.total), texto(e.value(QStringLiteral("total"))));
        EXPECT_EQ(texto(t.totalDivisa), texto(e.value(QStringLiteral("totalDivisa"))));
        EXPECT_EQ(texto(t.totalBase), texto(e.value(QStringLiteral("totalBase"))));
        EXPECT_EQ(texto(t.totalBaseDivisa), texto(e.value(QStringLiteral("totalBaseDivisa"))));
        EXPECT_EQ(texto(t.diferencias), texto(e.value(QStringLiteral("diferencias"))));
    }
    const QJsonObject celdas = esperado.value(QStringLiteral("celdas")).toObject();
    for (auto it = celdas.begin(); it != celdas.end(); ++it) {
        const QJsonArray filas = it.value().toArray();
        // Each listed mode needs one row of cells per line.
        ASSERT_EQ(filas.size(), d.lineas.size());
        for (int i = 0; i < d.lineas.size(); ++i) {
            SCOPED_TRACE("celdas del modo " + it.key().toStdString() + ", línea " + std::to_string(i + 1));
            const QJsonObject e = filas.at(i).toObject();
            // Currency cells are worked from the document's counter-value.
            const ModoCostoEntrada::Celdas real = ModoCostoEntrada::Celdas_Linea(it.key().toInt(), d.lineas.at(i), d.contravalor, p.decimales);
            EXPECT_EQ(texto(real.costo), texto(e.value(QStringLiteral("costo"))));
            EXPECT_EQ(texto(real.costoDivisa), texto(e.value(QStringLiteral("costoDivisa"))));
            EXPECT_EQ(texto(real.importe), texto(e.value(QStringLiteral("importe"))));
            EXPECT_EQ(texto(real.importeDivisa), texto(e.value(QStringLiteral("importeDivisa"))));
        }
    }
    // Titles depend only on the mode, whether currency is shown and its symbol. An absent "vista"
    // means no currency and an empty symbol.
    const QJsonObject vista = entrada.value(QStringLiteral("vista")).toObject();
    const QJsonObject titulos = esperado.value(QStringLiteral("titulos")).toObject();
    for (auto it = titulos.begin(); it != titulos.end(); ++it) {
        SCOPED_TRACE("títulos del modo " + it.key().toStdString());
        const QJsonObject e = it.value().toObject();
        const ModoCostoEntrada::Titulos reales = ModoCostoEntrada::Titulos_Costos(
            it.key().toInt(), vista.value(QStringLiteral("conDivisa")).toBool(), vista.value(QStringLiteral("simbolo")).toString());
        // Titles are compared as plain text, not as amounts.
        EXPECT_EQ(reales.costo, e.value(QStringLiteral("costo")).toString());
        EXPECT_EQ(reales.costoDivisa, e.value(QStringLiteral("costoDivisa")).toString());
        EXPECT_EQ(reales.importe, e.value(QStringLiteral("importe")).toString());
        EXPECT_EQ(reales.importeDivisa, e.value(QStringLiteral("importeDivisa")).toString());
    }
    if (esperado.contains(QStringLiteral("ciclo"))) {
        // F6 from mode 0 until it comes back to 0.
        QStringList ciclo;
        int modo = ModoCostoEntrada::Precio;
        // Every step is recorded, including the final return to Precio. If Siguiente gives 1, 2,
        // then Precio, the list is 1, 2, 0. The size check stops a cycle that never returns after
        // seven steps.
        do {
            modo = ModoCostoEntrada::Siguiente(modo, p.mostrarCostoSinImp);
            ciclo << QString::number(modo);
        } while (modo != ModoCostoEntrada::Precio && ciclo.size() <= 6);
        QStringList esperados;
        for (const QJsonValue &m : esperado.value(QStringLiteral("ciclo")).toArray())
            esperados << QString::number(m.toInt());
        EXPECT_EQ(ciclo, esperados);
    }
}

// Hyphens in folder names become underscores, since test names may only hold letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Casos, CostesEntradaCaso, ::testing::ValuesIn(casos()), [](const auto &info) {
    std::string nombre = info.param;
    std::replace(nombre.begin(), nombre.end(), '-', '_');
    return nombre;
});

// The costing reads the company once: its decimals and deductible tax from the company's row, the
// rest from its parameters, whose catalogue defaults hold until the company sets them.
class ParametrosCostesTest : public EngineTest
{
protected:
    // The parameter catalogue is installed so unset parameters read its defaults. The one company
    // row sets warehouse 4, 3 decimals and no deductible tax.
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        ParameterCatalogue::install(db->main);
        DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(R"([
            {"tabla": "Empresas", "filas": [{"Codigo": 1, "Nombre_1": "Distribuciones Uno", "Almacen": 4, "Decimales": 3, "ImpuestoDeducible": 0}]}
        ])").array());
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    }

    // The clock is a member, so it exists before SetUp hands it to the company.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};

TEST_P(ParametrosCostesTest, TheCompanysRowAndParametersAreReadOnce)
{
    // Decimals, deductible tax and warehouse come from the row. The threshold of 0.01 and the
    // false flags are catalogue defaults.
    const ParametrosCostes porDefecto = ParametrosCostes::leer(*empresa);
    EXPECT_EQ(porDefecto.decimales, 3);
    EXPECT_FALSE(porDefecto.impuestoDeducible);
    EXPECT_EQ(porDefecto.almacen, 4);
    EXPECT_EQ(texto(porDefecto.umbralDifCosto), QStringLiteral("0.01"));
    EXPECT_FALSE(porDefecto.contabilizaIgicCompras || porDefecto.mostrarCostoSinImp || porDefecto.pvpSiempre || porDefecto.calcPvpSoloAlmPD);
    EXPECT_EQ(porDefecto.tipoConvProv, 0);

    // Parameters are set under their catalogue keys, and leer is called again. porDefecto is a
    // separate value, so it keeps the first reading.
    for (const char *clave : {"ContabilizaIgicCompras", "Compras_GridMostrarCostosinImp", "Entradas_PvpSiempre", "Compras_CalcPVPSoloAlmPD"})
        empresa->setParametro(QString::fromLatin1(clave), true);
    empresa->setParametro(QStringLiteral("TipoConvProv"), 2);
    // The threshold is set as text and read back as the amount 0.25.
    empresa->setParametro(QStringLiteral("UmbralDifCosto"), QStringLiteral("0.25"));
    const ParametrosCostes leidos = ParametrosCostes::leer(*empresa);
    EXPECT_TRUE(leidos.contabilizaIgicCompras);
    EXPECT_TRUE(leidos.mostrarCostoSinImp);
    EXPECT_TRUE(leidos.pvpSiempre);
    EXPECT_TRUE(leidos.calcPvpSoloAlmPD);
    EXPECT_EQ(leidos.tipoConvProv, 2);
    EXPECT_EQ(texto(leidos.umbralDifCosto), QStringLiteral("0.25"));
}

INSTANTIATE_ON_BOTH_ENGINES(ParametrosCostesTest);

} // namespace
