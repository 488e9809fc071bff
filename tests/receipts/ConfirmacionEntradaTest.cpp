/*
 * Runs each case of confirmacion.json through ConfirmacionEntrada::Comprobar on a fixture whose
 * schema and company, article and window data load once in SetUp. Per case, its SQL runs in a
 * transaction, the company is loaded with a fixed clock, and its parameters and scripted dialog
 * answers are set. The document is built from the case's header and checked with callbacks that
 * record costing and saved lines. The outcome, last dialog text, optional title and saved lines
 * are then compared with the case.
 */
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "receipts/grabacion/ConfirmacionEntrada.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Reads a JSON array from the receipts data folder. If the file cannot be opened, the file name is
// reported and an empty array comes back.
QJsonArray leer(const char *fichero)
{
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
    EXPECT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
    return QJsonDocument::fromJson(datos.readAll()).array();
}

// The value must be amount text that Currency::parse accepts.
Currency cifra(const QJsonValue &valor) { return *Currency::parse(valor.toString()); }

// Each case of tests/data/receipts/confirmacion.json on a purchase from supplier 7 into warehouse 1
// of 12 of article 1001 and 3 of 1002: the data it changes, the parameters it sets, the answers it
// gives; then whether the receipt passes and the last message said.
class ConfirmacionEntradaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json"})
            DataLoader::load(db->main, db->accounting, leer(fichero));
    }

    // Header fields left out of a case take the defaults given here: supplier 7, document "F-77",
    // Importe discount and GFF types, and zero amounts. The GDF type is always Importe.
    DocumentoEntrada documento(const QJsonObject &cabecera, bool impuestoCero) const
    {
        DocumentoEntrada d;
        d.clave = {1, 2026, 1, 1};
        d.proveedor = cabecera.value(QStringLiteral("proveedor")).toInt(7);
        d.documento = cabecera.value(QStringLiteral("documento")).toString(QStringLiteral("F-77"));
        d.fecha = QDate(2026, 12, 10);
        d.tipoDto = cabecera.value(QStringLiteral("tipoDto")).toInt(TipoValorEntrada::Importe);
        // Amounts are read as text, so a missing one becomes "0" before parsing.
        d.descuento = cifra(cabecera.value(QStringLiteral("descuento")).toString(QStringLiteral("0")));
        d.tipoGDF = TipoValorEntrada::Importe;
        d.gdf = cifra(cabecera.value(QStringLiteral("gdf")).toString(QStringLiteral("0")));
        d.tipoGFF = cabecera.value(QStringLiteral("tipoGFF")).toInt(TipoValorEntrada::Importe);
        d.gff = cifra(cabecera.value(QStringLiteral("gff")).toString(QStringLiteral("0")));
        for (const auto &[articulo, unidades] : {std::pair{1001, 12}, std::pair{1002, 3}}) {
            LineaEntrada linea;
            linea.codArticulo = articulo;
            // Currency holds fixed-point raw values, so whole units are multiplied by Scale; 12
            // becomes 12 × Scale raw, which is 12 units.
            linea.unidades = Currency::fromRaw(qint64(unidades) * Currency::Scale);
            // Tax type 0 for a case marked "impuestoCero", otherwise 3 on both lines.
            linea.impuesto = impuestoCero ? 0 : 3;
            d.lineas << linea;
        }
        return d;
    }
};

TEST_P(ConfirmacionEntradaTest, EachCheckStopsOrAsksAsItsCaseSays)
{
    for (const QJsonValue &valor : leer("confirmacion.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Each case gets its own transaction, opened before its SQL runs.
        Transaction deshacer = db->main.transaction();
        for (const QJsonValue &sql : caso.value(QStringLiteral("sql")).toArray())
            db->main.execute(sql.toString());
        // A fixed "now" makes every date-dependent check see the same moment on each run.
        ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
        clsEmpresa empresa(db->main, reloj);
        empresa.setCodigo(1);
        // An ASSERT here ends the whole test at the first case whose company fails to load,
        // showing the company's last error.
        ASSERT_TRUE(empresa.Cargar()) << empresa.ultimoError().toStdString();
        const QJsonObject parametros = caso.value(QStringLiteral("parametros")).toObject();
        for (auto p = parametros.begin(); p != parametros.end(); ++p)
            empresa.setParametro(p.key(), p.value().toVariant());
        ScriptedDialogService dialogos;
        for (const QJsonValue &respuesta : caso.value(QStringLiteral("respuestas")).toArray())
            dialogos.answer(respuesta.toString() == QLatin1String("Yes") ? DialogButton::Yes : DialogButton::No);

        DocumentoEntrada entrada = documento(caso.value(QStringLiteral("cabecera")).toObject(), caso.value(QStringLiteral("impuestoCero")).toBool());
        bool costeada = false;
        QStringList guardadas;
        ConfirmacionEntrada::Contexto contexto{
            .proveedor = {.codigo = entrada.proveedor, .factura = true, .territorioIva = caso.value(QStringLiteral("proveedorIva")).toBool()},
            .almacen = {.codigo = 1, .nombre = QStringLiteral("Las Palmas")},
            .usuario = 5,
            .recalcularCostos = [&costeada](DocumentoEntrada &) { costeada = true; },
            .guardarLineas = [&guardadas](DocumentoEntrada &d) {
                // Records each line as "code | units", plus " | hijo code | units" when the line
                // has a child article. It returns true, so saving never fails.
                for (const LineaEntrada &l : d.lineas)
                    guardadas << QStringLiteral("%1 | %2").arg(l.codArticulo).arg(l.unidades.toString())
                                     + (l.codArticuloHijo ? QStringLiteral(" | hijo %1 | %2").arg(l.codArticuloHijo).arg(l.unidadesHijo.toString())
                                                          : QString());
                return true;
            }};
        const bool pasa = ConfirmacionEntrada(db->main, empresa, dialogos).Comprobar(entrada, contexto);

        // "pasa" defaults to whether the case has no message. A case giving both a message and
        // "pasa": true expects a warning that still lets the receipt through.
        EXPECT_EQ(pasa, caso.value(QStringLiteral("pasa")).toBool(!caso.contains(QStringLiteral("mensaje"))));
        // A case with no message expects no dialog text at all.
        EXPECT_EQ(dialogos.lastText(), caso.value(QStringLiteral("mensaje")).toString());
        if (caso.contains(QStringLiteral("titulo"))) {
            EXPECT_EQ(dialogos.shown().last().title, caso.value(QStringLiteral("titulo")).toString());
        }
        if (pasa) {
            EXPECT_TRUE(costeada) << "the receipt is costed again before it is posted";
        }
        QStringList esperadas;
        for (const QJsonValue &linea : caso.value(QStringLiteral("lineasGuardadas")).toArray())
            esperadas << linea.toString();
        // With no "lineasGuardadas", the case expects nothing saved.
        EXPECT_EQ(guardadas, esperadas);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(ConfirmacionEntradaTest);

} // namespace
