/*
 * Checks the sales-document query against stored data. The fixture loads the document headers on
 * top of the customer fixture. Each test then builds a FiltroDocumentos and reads the listed
 * documents back through ConsultaDocumentosVenta::Definitivos. The cases come from JSON files:
 * busquedas.json pairs a filter with the names of the documents it lists, in order, and
 * filtros.json pairs raw field texts with a parsed filter or an error message.
 */
#include "sales/ClientesDePrueba.h"

#include "platform/schema/DataLoader.h"
#include "sales/consulta/ConsultaDocumentosVenta.h"
#include "sales/consulta/ModeloDocumentosVenta.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A failed open is a non-fatal failure naming the file; the read then yields an empty array, so a
// loop over its cases runs no case. A file whose top level is not an array also yields an empty
// array.
QJsonArray leerJson(const char *fichero)
{
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/consulta/") + QLatin1String(fichero));
    EXPECT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
    return QJsonDocument::fromJson(datos.readAll()).array();
}

QDate fecha(const QJsonValue &valor)
{
    // An absent or non-string value reads as an empty text, which gives a null QDate, so a case
    // can leave either end of a date range out.
    return QDate::fromString(valor.toString(), Qt::ISODate);
}

// A listed document as the cases name it: family:year/series/number.
QString nombre(const DocumentoListado &documento)
{
    const DocumentoElegido &c = documento.clave;
    return QStringLiteral("%1:%2/%3/%4").arg(c.tipoDoc).arg(c.ejercicio).arg(c.serie).arg(c.codigo);
}

// The stored headers of tests/data/sales/consulta/documentos.json, of several families and two
// companies, for the customers of clientes.json.
class ConsultaDocumentosVentaTest : public ClientesTest
{
protected:
    void SetUp() override
    {
        ClientesTest::SetUp();
        // The headers are written in one transaction and committed before any test queries them.
        Transaction carga = db->main.transaction();
        DataLoader::load(db->main, db->accounting, leerJson("documentos.json"));
        carga.commit();
    }

    QList<DocumentoListado> buscar(const FiltroDocumentos &filtro) const
    {
        // Each call builds a fresh query on the main database for the fixture's company.
        return ConsultaDocumentosVenta(db->main, *empresa).Definitivos(filtro);
    }
};

// Every case of busquedas.json: a filter and the documents it lists, in order.
TEST_P(ConsultaDocumentosVentaTest, CadaFiltroListaSusDocumentosEnOrden)
{
    for (const QJsonValue &valor : leerJson("busquedas.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const QJsonObject f = caso.value(QStringLiteral("filtro")).toObject();
        FiltroDocumentos filtro;
        // Fields a case leaves out read as 0, an empty text or a null date; only the limit falls
        // back to LimitePredeterminado when it is absent.
        filtro.tipoDoc = f.value(QStringLiteral("tipoDoc")).toInt();
        filtro.cliente = f.value(QStringLiteral("cliente")).toInt();
        filtro.serie = f.value(QStringLiteral("serie")).toInt();
        filtro.desde = fecha(f.value(QStringLiteral("desde")));
        filtro.hasta = fecha(f.value(QStringLiteral("hasta")));
        filtro.texto = f.value(QStringLiteral("texto")).toString();
        filtro.limite = f.value(QStringLiteral("limite")).toInt(FiltroDocumentos::LimitePredeterminado);
        QStringList listados;
        for (const DocumentoListado &documento : buscar(filtro))
            listados << nombre(documento);
        QStringList esperados;
        for (const QJsonValue &documento : caso.value(QStringLiteral("documentos")).toArray())
            esperados << documento.toString();
        // Comparing the whole lists checks the count and the order as well as the members.
        EXPECT_EQ(listados, esperados);
    }
}

// A row carries what the list shows and what retrieval and printing need: the key with the stored
// kind, the customer's name (empty for a code without a record), base, total and operation.
TEST_P(ConsultaDocumentosVentaTest, UnaFilaLlevaLaClaveYLoQueLaListaMuestra)
{
    // Designated initializers leave the other filter fields at their defaults. Customer 1 has a
    // single invoice, a credit note, so its base and total are negative.
    const QList<DocumentoListado> facturas = buscar({.tipoDoc = TipoDoc::Factura, .cliente = 1});
    ASSERT_EQ(facturas.size(), 1);
    const DocumentoListado &abono = facturas.first();
    EXPECT_EQ(abono.clave, DocumentoElegido::Definitivo(TipoDoc::Factura, 2026, 1, 16, TipoDoc::Factura));
    EXPECT_EQ(abono.fecha, QDate(2026, 12, 11));
    EXPECT_EQ(abono.nombreCliente, QStringLiteral("Supermercado La Isleta"));
    EXPECT_EQ(abono.importe, *Currency::parse(u"-50"));
    EXPECT_EQ(abono.total, *Currency::parse(u"-53.5"));
    EXPECT_EQ(abono.operacion, OperacionVenta::Abono);
    EXPECT_EQ(ModeloDocumentosVenta::NombreTipo(abono), QStringLiteral("F.Rect. - Abono"));

    // Customer 99 has no record, so its row keeps an empty name and still carries its kind.
    const QList<DocumentoListado> sinFicha = buscar({.cliente = 99});
    ASSERT_EQ(sinFicha.size(), 1);
    EXPECT_EQ(sinFicha.first().nombreCliente, QString());
    EXPECT_EQ(ModeloDocumentosVenta::NombreTipo(sinFicha.first()), QStringLiteral("Albaran"));
}

INSTANTIATE_ON_BOTH_ENGINES(ConsultaDocumentosVentaTest);

// The fields of the list read as a filter, or refused with why: every case of filtros.json.
TEST(FiltroDocumentosTest, LosCamposSeLeenComoFiltroOSeRechazanDiciendoPorQue)
{
    for (const QJsonValue &valor : leerJson("filtros.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const auto campo = [&caso](const char *nombre) { return caso.value(QLatin1String(nombre)).toString(); };
        QString error;
        const std::optional<FiltroDocumentos> filtro
            = FiltroDocumentos::Leer(TipoDoc::Factura, campo("serie"), campo("cliente"), campo("desde"), campo("hasta"), campo("texto"), error);
        // A case with "error" must give no filter and exactly that message; the filter's fields
        // are not checked then.
        if (caso.contains(QStringLiteral("error"))) {
            EXPECT_FALSE(filtro.has_value());
            EXPECT_EQ(error, campo("error"));
            continue;
        }
        // ASSERT ends the test at the first case that fails to parse, printing the refusal text.
        ASSERT_TRUE(filtro.has_value()) << error.toStdString();
        EXPECT_EQ(error, QString());
        const QJsonObject esperado = caso.value(QStringLiteral("filtro")).toObject();
        EXPECT_EQ(filtro->tipoDoc, TipoDoc::Factura);
        EXPECT_EQ(filtro->serie, esperado.value(QStringLiteral("serie")).toInt());
        EXPECT_EQ(filtro->cliente, esperado.value(QStringLiteral("cliente")).toInt());
        EXPECT_EQ(filtro->desde, fecha(esperado.value(QStringLiteral("desde"))));
        EXPECT_EQ(filtro->hasta, fecha(esperado.value(QStringLiteral("hasta"))));
        EXPECT_EQ(filtro->texto, esperado.value(QStringLiteral("texto")).toString());
    }
}

} // namespace
