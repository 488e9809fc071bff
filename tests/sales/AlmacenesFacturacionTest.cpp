/*
 * Tests the header helpers a sales window relies on: `AlmacenesFacturacion`,
 * `EstimadorCodigoFamilia` and `PortesCabecera`. The fixture loads ventana.json and then changes
 * the warehouses. It gives warehouse 1 location control and an increment, and adds a rival
 * warehouse 1 in company 2 and a blocked warehouse 3. Company 1 is then loaded over the manual
 * clock, and the tests read it through the shared `empresa`. Each test runs once per engine.
 */
#include "support/TestDatabase.h"
#include "sales/cabecera/AlmacenesFacturacion.h"
#include "sales/cabecera/EstimadorCodigoFamilia.h"
#include "sales/cabecera/PortesCabecera.h"
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Company 1 of tests/data/sales/ventana.json: warehouse 1 in the Canaries, warehouse 2 under IVA
// with its sales invoicing blocked; company 2 has a warehouse 1 of its own.
class AlmacenesFacturacionTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/ventana.json"));
        ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
        DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        // Location initials are set for levels 1 and 3 only. The doubled quote is SQL escaping, so
        // level 3 reads back as 0'3 below.
        db->main.execute(QStringLiteral("UPDATE Almacenes SET ControlUbicacion = -1, Ubic_Ini_Ubic1 = 'A', Ubic_Ini_Ubic3 = '0''3', "
                                        "Porc_Incremento_Albaran = 4.5 WHERE Cod_Empresa = 1 AND Codigo = 1"));
        // Company 2's warehouse 1 has tax type 1 and a 30 increment, values that would only show
        // if a look-up ignored the company. Warehouse 3 is company 1's own but blocked.
        db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre, TipoImpuesto, Porc_Incremento_Albaran, Bloqueado) "
                                        "VALUES (2, 1, 'Otra empresa', 1, 30, 0), (1, 3, 'Cerrado', 0, 0, -1)"));
        // Built over the main database and the fixed clock; `Cargar` must succeed before any test
        // uses `*empresa`.
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    }

    void TearDown() override
    {
        // Released before the base teardown, since it was built over `db->main`.
        empresa.reset();
        EngineTest::TearDown();
    }

    // A fixed clock keeps the company load independent of the machine's time.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
};

TEST_P(AlmacenesFacturacionTest, WarehousesAndSeriesAreCheckedWithinTheCompany)
{
    AlmacenesFacturacion almacenes(db->main, *empresa);
    EXPECT_TRUE(almacenes.validarAlmacen(1).aceptada);
    EXPECT_EQ(almacenes.almacen().tipoImpuesto, 0);
    // Warehouse 3 is refused for its block even though it is in the right company; unknown
    // warehouse 9 is refused too.
    EXPECT_EQ(almacenes.validarAlmacen(3).mensaje, QStringLiteral("El almacén está bloqueado. No puede realizar operaciones"));
    EXPECT_FALSE(almacenes.validarAlmacen(9).aceptada);

    // The invoicing block is a separate check: warehouse 2 passes `validarAlmacen` rules but fails
    // this one, with its number in the message.
    EXPECT_TRUE(almacenes.validarAlmacenStock(1).aceptada);
    const Validacion bloqueado = almacenes.validarAlmacenStock(2);
    EXPECT_FALSE(bloqueado.aceptada);
    EXPECT_EQ(bloqueado.mensaje, QStringLiteral("Facturación bloqueada para almacén 2"));

    EXPECT_EQ(almacenes.tipoImpuesto(2), 1);
    EXPECT_EQ(almacenes.tipoImpuesto(9), 0) << "an unknown warehouse reads as IGIC";
    // Company 1's warehouse 1 was set to 4.5 and company 2's to 30, so getting 4.5 shows the
    // look-up filters by company.
    EXPECT_EQ(almacenes.incrementoAlbaran(1), *Currency::parse(u"4.5")) << "never another company's warehouse 1";

    const ControlUbicacion control = almacenes.controlUbicacion(1);
    EXPECT_TRUE(control.activo);
    // Always five levels; levels with no initial come back as empty strings.
    EXPECT_EQ(control.iniciales, (std::array<QString, 5>{"A", "", "0'3", "", ""}));
    EXPECT_FALSE(almacenes.controlUbicacion(9).activo);

    EXPECT_TRUE(almacenes.validarSerie(2).aceptada);
    EXPECT_FALSE(almacenes.validarSerie(7).aceptada);
}

TEST_P(AlmacenesFacturacionTest, TheEstimateFollowsTheHighestNumberOfItsYearAndSeries)
{
    const QString insertar = QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc) VALUES (?, ?, ?, ?, 0)");
    // Rows are company, year, series, code. Series 1 of 2026 tops at 7, giving 8. Series 3 has no
    // rows, giving 1. Series 2 tops at 40, giving 41. The 2025 row and company 2's 500 must not
    // count.
    for (const QVariantList &fila : {QVariantList{1, 2026, 1, 7}, QVariantList{1, 2026, 1, 3}, QVariantList{1, 2026, 2, 40},
                                     QVariantList{1, 2025, 1, 90}, QVariantList{2, 2026, 1, 500}})
        db->main.execute(insertar, fila);
    const EstimadorCodigoFamilia albaranes(db->main, 1, QStringLiteral("Albaranes_F"));
    EXPECT_EQ(albaranes.Siguiente(1, 1, 2026), 8);
    EXPECT_EQ(albaranes.Siguiente(3, 1, 2026), 1);
    EXPECT_EQ(EstimadorCodigo::Texto(albaranes.Siguiente(2, 1, 2026)), QStringLiteral("Código Estimado: 41"));
    // An empty table name gives no estimate at all, and `Texto` of no estimate is an empty string.
    EXPECT_EQ(EstimadorCodigoFamilia(db->main, 1, QString()).Siguiente(1, 1, 2026), std::nullopt) << "kind 6 keeps no family";
    EXPECT_TRUE(EstimadorCodigo::Texto(std::nullopt).isEmpty());
}

TEST_P(AlmacenesFacturacionTest, WithTransportTheCompanyProposesCarriageAndCarrier)
{
    // Parameters are set before `conTransporte` reads them; "2.5" is stored with a point and
    // proposed as "2,50".
    empresa->setParametro(QStringLiteral("AlbPorcPorteDefecto"), QStringLiteral("2.5"));
    empresa->setParametro(QStringLiteral("FactExt_TranspDF"), 4);
    const PortesCabecera::Estado con = PortesCabecera::conTransporte(true, *empresa);
    EXPECT_EQ(con.portes, PortesCabecera::Debidos);
    EXPECT_EQ(con.valor, QStringLiteral("2,50"));
    EXPECT_EQ(con.tipo, TipoImporte::Porcentaje);
    EXPECT_EQ(con.transportista, 4);
    // Without transport the company's parameters are not used: paid carriage, zero euros, no
    // carrier.
    const PortesCabecera::Estado sin = PortesCabecera::conTransporte(false, *empresa);
    EXPECT_EQ(sin.portes, PortesCabecera::Pagados);
    EXPECT_EQ(sin.valor, QStringLiteral("0,00"));
    EXPECT_EQ(sin.tipo, TipoImporte::Euros);
    EXPECT_EQ(sin.transportista, 0) << "\"---\"";
}

INSTANTIATE_ON_BOTH_ENGINES(AlmacenesFacturacionTest);

} // namespace
