/*
 * Checks that SeleccionAlbaranes counts each customer's pending notes, base and total in one
 * database statement. The cases come from a JSON file, each naming its criteria and the expected
 * counts. The test then checks that those counts match what a run reads through Clientes and
 * Albaranes. It runs on both database engines. A second test checks the header text that
 * InformeRecuentoAlbaranes builds from a set of criteria.
 */
#include "invoicing/FacturacionDePrueba.h"

#include "components/utilities/clsUtilidades.h"
#include "invoicing/InformeRecuentoAlbaranes.h"
#include "invoicing/SeleccionAlbaranes.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Formats with two decimals through the program's own number formatting, so the amounts compare as
// the strings written in the JSON cases.
QString importe(Currency valor) { return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), 2); }

// A parent (1) billing one child (7) and not another (8), and a customer of zone 5 (20).
class RecuentoAlbaranesTest : public FacturacionTest
{
protected:
    void SetUp() override
    {
        FacturacionTest::SetUp();
        cliente({.codigo = 1});
        cliente({.codigo = 7, .padre = 1, .facturarPadre = true});
        // Same parent as 7 but without facturarPadre, to contrast with it.
        cliente({.codigo = 8, .padre = 1});
        cliente({.codigo = 20, .zona = 5});
        albaran({.cliente = 1});
        // The only note with an explicit line: 3 × 10.5 = 31.50 before tax.
        albaran({.cliente = 7, .lineas = {{.unidades = 3, .precio = 10.5}}});
        albaran({.cliente = 8});
        albaran({.cliente = 20});
        // Customer 20 gets two notes, so a case whose criteria keep zone 5 counts 2 for it.
        albaran({.cliente = 20});
    }
};

// The count of each case's criteria, in one statement, as "customer:notes:base:total"; and it
// tells what a run would take: the same customers, each with the notes the run reads for it.
TEST_P(RecuentoAlbaranesTest, OneStatementCountsWhatTheRunWouldInvoice)
{
    QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/invoicing/recuentos.json"));
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    // An unreadable or malformed file yields an empty array; the next assert stops it from passing
    // with no cases.
    const QJsonArray casos = QJsonDocument::fromJson(fichero.readAll()).array();
    ASSERT_FALSE(casos.isEmpty());
    for (const QJsonValue &valor : casos) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso[QStringLiteral("caso")].toString().toStdString());
        const QJsonObject dados = caso[QStringLiteral("criterios")].toObject();
        // The fixture's criteria are the base. A missing clienteI or clienteF keeps its default
        // through toInt's fallback, while a missing hijos or diaCierre becomes false or 0.
        CriteriosFacturacion k = criterios();
        k.clienteI = dados[QStringLiteral("clienteI")].toInt(k.clienteI);
        k.clienteF = dados[QStringLiteral("clienteF")].toInt(k.clienteF);
        k.incluirClientesHijos = dados[QStringLiteral("hijos")].toBool();
        k.diaCierre = dados[QStringLiteral("diaCierre")].toInt();
        for (const QJsonValue &zona : dados[QStringLiteral("excluirZonas")].toArray())
            k.excluirZonas << zona.toInt();

        const SeleccionAlbaranes seleccion(db->main, *empresa, k);
        // The difference in the statement counter proves that Recuentos issues exactly one
        // statement, however many customers it returns.
        const qint64 antes = db->main.statementCount();
        const QList<SeleccionAlbaranes::Recuento> recuentos = seleccion.Recuentos();
        EXPECT_EQ(db->main.statementCount() - antes, 1);
        QStringList obtenidos;
        for (const SeleccionAlbaranes::Recuento &r : recuentos)
            obtenidos << QStringLiteral("%1:%2:%3:%4").arg(r.cliente).arg(r.albaranes).arg(importe(r.importeB), importe(r.total));
        QStringList esperados;
        for (const QJsonValue &fila : caso[QStringLiteral("recuentos")].toArray())
            esperados << fila.toString();
        EXPECT_EQ(obtenidos, esperados);

        QStringList predichos;
        QStringList leidos;
        for (const SeleccionAlbaranes::Recuento &r : recuentos)
            predichos << QStringLiteral("%1:%2").arg(r.cliente).arg(r.albaranes);
        for (const ClienteFacturacion &c : seleccion.Clientes())
            leidos << QStringLiteral("%1:%2").arg(c.cliente).arg(seleccion.Albaranes(c.cliente).size());
        EXPECT_EQ(predichos, leidos);
    }
}

INSTANTIATE_ON_BOTH_ENGINES(RecuentoAlbaranesTest);

// The report's header names every criterion; open ends and chains read as the user typed them.
TEST(InformeRecuentoAlbaranesTest, TheCriterionNamesEveryRange)
{
    // Unset limits print "(sin límite)", an unset route start prints 0, the chain {4, 2} prints
    // "4.2", and dates print as dd-MM-yyyy.
    CriteriosFacturacion k;
    k.clienteI = 10;
    k.clienteF = 20;
    k.diaCierre = 15;
    k.fechaI = QDate(2026, 12, 1);
    k.fechaF = QDate(2026, 12, 13);
    k.zonaI = 3;
    k.cadenaI = {4, 2};
    k.cadenaF = {5};
    EXPECT_EQ(InformeRecuentoAlbaranes::Criterio(k),
              QStringLiteral("Cliente: 10 / 20  Dia Cierre: 15  Fecha: 01-12-2026 / 13-12-2026  Zona: 3 / (sin límite)  "
                             "Ruta: 0 / (sin límite)  Cadena: 4.2 / 5  "));
}

} // namespace
