/*
 * Tests the header and line rules of a receipt, most of them driven by JSON cases in
 * tests/data/receipts: tax regime, discount and expense fields, dates, the header check, and
 * article checks on look-up and on confirming. It also covers how the supplier, the warehouse and
 * the article are loaded for the header and the lines. The free tests call static rules with no
 * database. The ReglasEntradaTest ones run on both engines against company 1, with the clock fixed
 * at 13/12/2026 and company parameters set case by case.
 */
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "receipts/cabecera/AlmacenEntrada.h"
#include "receipts/cabecera/FechasEntrada.h"
#include "receipts/cabecera/GastosCabeceraEntrada.h"
#include "receipts/cabecera/ProveedorEntrada.h"
#include "receipts/cabecera/RegimenEntrada.h"
#include "receipts/cabecera/ValidacionCabeceraEntrada.h"
#include "receipts/lineas/ArticuloEntrada.h"
#include "receipts/lineas/ComprobacionArticuloEntrada.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonArray casos(const char *fichero)
{
    // A file that cannot be opened fails the test, and the empty data parses to an empty array, so
    // the caller's loop then checks nothing.
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
    EXPECT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
    return QJsonDocument::fromJson(datos.readAll()).array();
}

// Supplier and warehouse on either side of the IVA territory, for a company that declares IGIC or not.
TEST(RegimenEntrada, TheRegimeFollowsTheSupplierAndTheWarehouse)
{
    for (const QJsonValue &valor : casos("regimen.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Each case gives the three flags and expects the regime and its text. Texto also takes
        // whether the warehouse is in IVA territory.
        const int regimen = RegimenEntrada::Determinar(caso.value(QStringLiteral("declaraIgic")).toBool(),
                                                       caso.value(QStringLiteral("proveedorIva")).toBool(),
                                                       caso.value(QStringLiteral("almacenIva")).toBool());
        EXPECT_EQ(regimen, caso.value(QStringLiteral("regimen")).toInt());
        EXPECT_EQ(RegimenEntrada::Texto(regimen, caso.value(QStringLiteral("almacenIva")).toBool()),
                  caso.value(QStringLiteral("texto")).toString());
    }
}

QJsonObject tabla(const char *fichero)
{
    QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
    EXPECT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
    // For case files that hold several named lists instead of one array.
    return QJsonDocument::fromJson(datos.readAll()).object();
}

// The discount and expense fields as the company's parameter, the proration basis and the currency leave them.
TEST(GastosCabeceraEntrada, EachFieldIsOfferedAsItsParameterBasisAndCurrencySay)
{
    const QJsonObject casosGastos = tabla("gastos-cabecera.json");
    for (const QJsonValue &valor : casosGastos.value(QStringLiteral("ofertas")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        const auto oferta = GastosCabeceraEntrada::Ofrecer(caso.value(QStringLiteral("permitido")).toInt(),
                                                           caso.value(QStringLiteral("porUnidades")).toBool(),
                                                           caso.value(QStringLiteral("divisaExtranjera")).toBool());
        EXPECT_EQ(oferta.campo, caso.value(QStringLiteral("campo")).toBool());
        EXPECT_EQ(oferta.tipoLibre, caso.value(QStringLiteral("tipoLibre")).toBool());
        EXPECT_EQ(oferta.tipo, caso.value(QStringLiteral("tipo")).toInt());
        EXPECT_EQ(oferta.aCero, caso.value(QStringLiteral("aCero")).toBool());
    }
    for (const QJsonValue &valor : casosGastos.value(QStringLiteral("descuentos")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Discount cases are offered with the per-units basis and foreign currency both off, so
        // only permitido varies.
        const auto oferta = GastosCabeceraEntrada::Ofrecer(caso.value(QStringLiteral("permitido")).toInt(), false, false);
        const auto descuento = GastosCabeceraEntrada::Descuento(*Currency::parse(caso.value(QStringLiteral("valor")).toString()),
                                                                caso.value(QStringLiteral("tipo")).toInt(), oferta);
        EXPECT_EQ(descuento.validacion.mensaje, caso.value(QStringLiteral("mensaje")).toString());
        // A case without "mensaje" expects acceptance: value() of a missing key converts to an
        // empty string, the message of an accepted validation.
        EXPECT_EQ(descuento.validacion.aceptada, !caso.contains(QStringLiteral("mensaje")));
        // A case without tipoGuardado expects 0, which toInt gives for a missing key.
        EXPECT_EQ(descuento.tipo, caso.value(QStringLiteral("tipoGuardado")).toInt());
    }
}

// Company 1 of tests/data/receipts/empresa.json: 2026 open, 2025 closed; today is 13/12/2026.
class ReglasEntradaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        // Only the company is loaded here; tests that need articles load articulos.json
        // themselves.
        DataLoader::load(db->main, db->accounting, casos("empresa.json"));
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};

TEST_P(ReglasEntradaTest, TheDateRulesInTheirOrder)
{
    for (const QJsonValue &valor : casos("fechas.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Compras_MinFecha is set on every case, to 1900-01-01 when the case gives none, so one
        // case's minimum does not carry over into the next.
        empresa->setParametro(QStringLiteral("Compras_MinFecha"),
                              QDate::fromString(caso.value(QStringLiteral("minima")).toString(QStringLiteral("1900-01-01")), Qt::ISODate));
        // Built anew on each case, after the parameter has been set.
        const FechasEntrada fechas(*empresa, reloj);
        const QString texto = caso.value(QStringLiteral("texto")).toString();
        // "campo" chooses the rule: the receipt date alone, or the accounting date checked against
        // the case's receipt date.
        const FechasEntrada::Resultado resultado = caso.value(QStringLiteral("campo")).toString() == QLatin1String("fecha")
            ? fechas.Fecha(texto)
            : fechas.FechaContable(texto, QDate::fromString(caso.value(QStringLiteral("fechaEntrada")).toString(), Qt::ISODate));
        const QString mensaje = caso.value(QStringLiteral("mensaje")).toString();
        EXPECT_EQ(resultado.validacion.aceptada, mensaje.isEmpty());
        EXPECT_EQ(resultado.validacion.mensaje, mensaje);
        EXPECT_EQ(resultado.validacion.titulo, caso.value(QStringLiteral("titulo")).toString());
        if (mensaje.isEmpty()) {
            // An accepted date must be the one its dd/MM/yyyy text names.
            EXPECT_EQ(resultado.fecha, QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")));
        }
    }
}

TEST_P(ReglasEntradaTest, TheHeaderIsCheckedBeforeItsFirstLine)
{
    const ValidacionCabeceraEntrada validacion(db->main, *empresa);
    // Supplier count before the cases, compared again after all of them.
    const int proveedores = db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Proveedores")).toInt();
    for (const QJsonValue &valor : casos("cabecera.json")) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        // Fields in order: date text, accounting date text, document number, supplier and
        // warehouse.
        const auto aviso = validacion.Validar({caso.value(QStringLiteral("fecha")).toString(), caso.value(QStringLiteral("fechaContable")).toString(),
                                               caso.value(QStringLiteral("documento")).toString(), caso.value(QStringLiteral("proveedor")).toInt(),
                                               caso.value(QStringLiteral("almacen")).toInt()});
        // No warning reads as an empty message and field, matching a case with neither key.
        EXPECT_EQ(aviso ? aviso->mensaje : QString(), caso.value(QStringLiteral("mensaje")).toString());
        EXPECT_EQ(aviso ? aviso->campo : QString(), caso.value(QStringLiteral("campo")).toString());
    }
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Proveedores")).toInt(), proveedores) << "a hostile document number is only text";
}

// An article is looked up and its line confirmed with the company's parameters as each case sets them.
TEST_P(ReglasEntradaTest, AnArticleComesInOnlyAsTheCompanyAllows)
{
    DataLoader::load(db->main, db->accounting, casos("articulos.json"));
    const QJsonObject tablaArticulos = tabla("articulo-entrada.json");
    const ComprobacionArticuloEntrada comprobacion(db->main, *empresa);
    // Sets a boolean parameter from a case field; a missing field sets false. Each case therefore
    // fixes every parameter of its phase instead of inheriting the previous case's.
    const auto poner = [this](const QJsonObject &caso, const char *campo, const char *parametro) {
        empresa->setParametro(QString::fromLatin1(parametro), caso.value(QString::fromLatin1(campo)).toBool());
    };
    for (const QJsonValue &valor : tablaArticulos.value(QStringLiteral("alBuscar")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        poner(caso, "sinAsociar", "PedProv_NoPermitirSinAsoc");
        poner(caso, "sinPvp", "ProhibirSinPVP_Compras");
        // Look-up takes article, supplier and warehouse; confirming takes article, warehouse,
        // units and whether serials were given.
        const auto aviso = comprobacion.AlBuscar(caso.value(QStringLiteral("articulo")).toInt(), caso.value(QStringLiteral("proveedor")).toInt(),
                                                 caso.value(QStringLiteral("almacen")).toInt());
        EXPECT_EQ(aviso ? aviso->mensaje : QString(), caso.value(QStringLiteral("mensaje")).toString());
    }
    for (const QJsonValue &valor : tablaArticulos.value(QStringLiteral("alConfirmar")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(caso.value(QStringLiteral("caso")).toString().toStdString());
        poner(caso, "unidadesCero", "ComprasPermitirArticulosUnidadesCero");
        const auto aviso = comprobacion.AlConfirmar(caso.value(QStringLiteral("articulo")).toInt(), caso.value(QStringLiteral("almacen")).toInt(),
                                                    *Currency::parse(caso.value(QStringLiteral("unidades")).toString()),
                                                    caso.value(QStringLiteral("series")).toBool());
        EXPECT_EQ(aviso ? aviso->mensaje : QString(), caso.value(QStringLiteral("mensaje")).toString());
    }
}

// A user in a group that lists suppliers buys only from those; the supplier's data and what the
// header says on taking it.
TEST_P(ReglasEntradaTest, TheSupplierAsTheHeaderTakesIt)
{
    const ProveedorEntrada proveedores(db->main, *empresa);
    // Permitido takes a user and a supplier.
    EXPECT_TRUE(proveedores.Permitido(5, 7));
    EXPECT_FALSE(proveedores.Permitido(5, 9)) << "group 1 lists supplier 7 only";
    EXPECT_TRUE(proveedores.Permitido(6, 7)) << "group 2 lists suppliers in another company only";
    EXPECT_TRUE(proveedores.Permitido(8, 9)) << "a user in no group";

    // Supplier 8 loads nothing.
    EXPECT_FALSE(proveedores.Cargar(8).has_value());
    const auto pastor = proveedores.Cargar(7);
    ASSERT_TRUE(pastor.has_value());
    EXPECT_EQ(ProveedorEntrada::Documento(*pastor), QStringLiteral("FACTURA"));
    EXPECT_FALSE(pastor->territorioIva);
    EXPECT_TRUE(ProveedorEntrada::AvisoBloqueo(*pastor).isEmpty());

    const auto norte = proveedores.Cargar(9);
    ASSERT_TRUE(norte.has_value());
    EXPECT_EQ(ProveedorEntrada::Documento(*norte), QStringLiteral("ALBARÁN"));
    EXPECT_TRUE(norte->territorioIva);
    EXPECT_EQ(ProveedorEntrada::AvisoBloqueo(*norte), QStringLiteral("El proveedor especificado está bloqueado.\nMOTIVO: Impagados"));
    // The account warning appears only once ComprasChkCtaProv is on, and its text names the
    // Raiz_Proveedores root.
    EXPECT_TRUE(proveedores.AvisoCuenta(*norte).isEmpty()) << "the company does not ask";
    empresa->setParametro(QStringLiteral("ComprasChkCtaProv"), true);
    empresa->setParametro(QStringLiteral("Raiz_Proveedores"), QStringLiteral("400"));
    EXPECT_EQ(proveedores.AvisoCuenta(*norte), QStringLiteral("El proveedor no tiene Cuenta Contable asociada.\r\nSe usará 400 + Código de Proveedor"));
    EXPECT_TRUE(proveedores.AvisoCuenta(*pastor).isEmpty());
}

// The warehouse as the header takes it, and the regime that the supplier and the warehouse give.
TEST_P(ReglasEntradaTest, TheWarehouseAndTheRegimeItGivesWithTheSupplier)
{
    const AlmacenEntrada almacenes(db->main, *empresa);
    // Warehouse 9 loads nothing.
    EXPECT_FALSE(almacenes.Cargar(9).has_value());
    const auto lasPalmas = almacenes.Cargar(1);
    const auto madrid = almacenes.Cargar(2);
    ASSERT_TRUE(lasPalmas && madrid);
    EXPECT_TRUE(AlmacenEntrada::AvisoBloqueo(*lasPalmas).isEmpty());
    EXPECT_EQ(AlmacenEntrada::AvisoBloqueo(*madrid), QStringLiteral("El almacén está bloqueado. No puede realizar operaciones"));
    EXPECT_EQ(AlmacenEntrada::Impuesto(*lasPalmas), QStringLiteral("IGIC"));
    EXPECT_EQ(AlmacenEntrada::Impuesto(*madrid), QStringLiteral("IVA"));
    EXPECT_EQ(lasPalmas->tarifaPromocion, 2);
    EXPECT_TRUE(lasPalmas->controlCaducidad);
    EXPECT_EQ(madrid->almacenConvenio, 1);

    const ProveedorEntrada proveedores(db->main, *empresa);
    const auto canario = proveedores.Cargar(7);
    const auto peninsular = proveedores.Cargar(9);
    ASSERT_TRUE(canario && peninsular);
    // For a company declaring IGIC: supplier 7, outside IVA territory, buying into the IGIC
    // warehouse gives ConImpuesto. Supplier 9, inside IVA territory, gives Importacion into the
    // IGIC warehouse and ConImpuesto into the IVA warehouse.
    EXPECT_EQ(RegimenEntrada::Determinar(true, canario->territorioIva, lasPalmas->iva), RegimenEntrada::ConImpuesto);
    EXPECT_EQ(RegimenEntrada::Determinar(true, peninsular->territorioIva, lasPalmas->iva), RegimenEntrada::Importacion);
    EXPECT_EQ(RegimenEntrada::Determinar(true, peninsular->territorioIva, madrid->iva), RegimenEntrada::ConImpuesto);
}

// The article as a receipt line takes it: in Las Palmas (IGIC, tariffs 1 and 2) and in Madrid (IVA).
TEST_P(ReglasEntradaTest, TheArticleAsTheLineTakesIt)
{
    DataLoader::load(db->main, db->accounting, casos("articulos.json"));
    const AlmacenEntrada almacenes(db->main, *empresa);
    const auto lasPalmas = almacenes.Cargar(1);
    const auto madrid = almacenes.Cargar(2);
    ASSERT_TRUE(lasPalmas && madrid);
    const ArticuloEntrada articulos(db->main, *empresa);
    // Article 999 loads nothing.
    EXPECT_FALSE(articulos.Cargar(999, 7, *lasPalmas).has_value());

    const auto queso = articulos.Cargar(1001, 7, *lasPalmas);
    ASSERT_TRUE(queso.has_value());
    EXPECT_EQ(queso->descripcion, QStringLiteral("Queso de cabra curado"));
    EXPECT_EQ(queso->unidadesPorCaja, *Currency::parse(QStringLiteral("6")));
    EXPECT_TRUE(queso->controlLotes && queso->controlCaducidad);
    EXPECT_EQ(queso->tipoImpuesto, 2) << "the IGIC type in an IGIC warehouse";
    // Stock, last purchase cost and average are those of warehouse 1, the ones the posting tests
    // start from.
    EXPECT_EQ(queso->stock, *Currency::parse(QStringLiteral("36")));
    EXPECT_EQ(queso->ultimoPrecioCompra, *Currency::parse(QStringLiteral("4.15")));
    EXPECT_EQ(queso->precioMedio, *Currency::parse(QStringLiteral("4.0125")));
    EXPECT_EQ(queso->pvp, *Currency::parse(QStringLiteral("9.95")));
    EXPECT_TRUE(queso->pvpPromocion.isZero());
    EXPECT_EQ(queso->ean, QStringLiteral("8410000001001")) << "the main bar code";
    EXPECT_EQ(queso->referencia, QStringLiteral("QC-1")) << "the principal reference before the others";
    EXPECT_TRUE(queso->relacionado && queso->referenciaPrincipal);

    // The same article in Madrid takes the IVA tax type and has no stock there.
    const auto quesoMadrid = articulos.Cargar(1001, 7, *madrid);
    ASSERT_TRUE(quesoMadrid.has_value());
    EXPECT_EQ(quesoMadrid->tipoImpuesto, 5) << "the IVA type in an IVA warehouse";
    EXPECT_TRUE(quesoMadrid->stock.isZero());

    const auto mojo = articulos.Cargar(1004, 7, *lasPalmas);
    ASSERT_TRUE(mojo.has_value());
    EXPECT_EQ(mojo->pvpPromocion, *Currency::parse(QStringLiteral("1.5")));

    const auto gofio = articulos.Cargar(1002, 7, *lasPalmas);
    ASSERT_TRUE(gofio.has_value());
    EXPECT_FALSE(gofio->relacionado) << "only another supplier has a reference of it";
    EXPECT_TRUE(gofio->referencia.isEmpty());
    EXPECT_TRUE(gofio->stock.isZero()) << "never in the warehouse";
    // Article 1002 loaded for supplier 9, who holds the only reference to it.
    const auto gofioNorte = articulos.Cargar(1002, 9, *lasPalmas);
    ASSERT_TRUE(gofioNorte.has_value());
    EXPECT_TRUE(gofioNorte->relacionado);
    EXPECT_FALSE(gofioNorte->referenciaPrincipal);
    EXPECT_EQ(gofioNorte->referencia, QStringLiteral("GM-9"));
}

INSTANTIATE_ON_BOTH_ENGINES(ReglasEntradaTest);

} // namespace
