/*
 * Tests the stock reads behind the line pickers, and how EntradaLinea uses the pickers when a line
 * is committed. It covers the picking-location routine, location and lot picking, the PIN check on
 * returns beyond the invoiced quantity, associated articles and kit composition. The fixture
 * extends LineasTest with an AutorizacionPin. Its selecciones() helper rebuilds entradaLinea with
 * the given rules and choices, wiring in the scripted pickers, the stock reads and that
 * authorisation.
 */
#include "sales/LineasDePrueba.h"

#include "components/cipher/PasswordHash.h"
#include "platform/database/Routines.h"
#include "sales/cabecera/AutorizacionPin.h"
#include "sales/documento/TiposDocumento.h"

namespace {

// The reads behind the pickers, and the pickers of the line commit: lots, locations, the returns
// check with its PIN.
class SeleccionesLineaTest : public LineasTest
{
protected:
    void SetUp() override
    {
        LineasTest::SetUp();
        // Registers ExistenciasLinea's routines before any test calls them by name, as the first
        // test does with FN_DEVUBICACIONARTICULO.
        ExistenciasLinea::registrarRutinas();
        autorizacion = std::make_unique<AutorizacionPin>(db->main, *empresa, dialogos);
    }
    void TearDown() override
    {
        // Released before the base fixture tears down, because it was built on that fixture's db,
        // empresa and dialogos.
        autorizacion.reset();
        LineasTest::TearDown();
    }

    void selecciones(EntradaLinea::Reglas reglas, EntradaLinea::Selecciones selecciones)
    {
        // Whatever the caller passed for these three is overwritten, so every test gets the
        // scripted pickers and this fixture's stock reads and authorisation.
        selecciones.selectores = &selectores;
        selecciones.existencias = existencias.get();
        selecciones.autorizacion = autorizacion.get();
        // A fresh EntradaLinea replaces the previous one, so rules from an earlier call do not
        // carry over to lines typed afterwards.
        entradaLinea = std::make_unique<EntradaLinea>(documento, *tablas, dialogos, reglas);
        entradaLinea->usarSelecciones(selecciones);
    }
    void sql(const char *texto) { db->main.execute(QString::fromUtf8(texto)); }

    std::unique_ptr<AutorizacionPin> autorizacion;
};

TEST_P(SeleccionesLineaTest, ThePickingLocationIsARoutineCalledByName)
{
    const auto ubicacion = [&](int articulo) {
        // Calls the routine by name with named parameters, always for company 1 and warehouse 1.
        return db->main.call(QStringLiteral("FN_DEVUBICACIONARTICULO"), {{QStringLiteral("Cod_Empresa"), 1},
                                                                          {QStringLiteral("Cod_Almacen"), 1},
                                                                          {QStringLiteral("Cod_Articulo"), articulo}})
            .toString();
    };
    // With no location set anywhere, the routine returns empty text.
    EXPECT_EQ(ubicacion(100), QString());
    sql("UPDATE Almacen_Articulos SET Ubic1 = 'B', Ubic2 = '04' WHERE Cod_Empresa = 1 AND Cod_Almacen = 1 AND Cod_Articulo = 100");
    // The stock row's Ubic1 and Ubic2 come back joined by a hyphen.
    EXPECT_EQ(ubicacion(100), QStringLiteral("B-04"));
    // The location with most stock wins over the stock row's.
    sql("INSERT INTO Almacen_Ubicaciones (Cod_Empresa, Cod_Almacen, Cod_Articulo, Ubic1, Ubic2, Ubic3, Ubic4, Ubic5, Stock) VALUES "
        "(1, 1, 100, 'A', '01', '3', '', '', 5), (1, 1, 100, 'C', '', '', '', '', 40), (1, 2, 100, 'Z', '', '', '', '', 90)");
    // Among warehouse 1's rows, C with 40 beats A with 5. Warehouse 2's row with 90 is in another
    // warehouse and does not count.
    EXPECT_EQ(ubicacion(100), QStringLiteral("C"));

    // The computed location is that same C, carrying the whole 7 units asked for.
    const std::optional<UbicacionLinea> calculada = existencias->UbicacionCalculada(1, 100, importe("7"));
    ASSERT_TRUE(calculada.has_value());
    EXPECT_EQ(calculada->ubic, (std::array<QString, 5>{QStringLiteral("C"), {}, {}, {}, {}}));
    EXPECT_EQ(calculada->unidades, importe("7"));
    const std::optional<QList<UbicacionDisponible>> todas = existencias->Ubicaciones(1, 100);
    ASSERT_TRUE(todas.has_value());
    // Only warehouse 1's two rows are listed, and the second one is the A row, the only one whose
    // Ubic2 is 01.
    ASSERT_EQ(todas->size(), 2);
    EXPECT_EQ(todas->at(1).ubic[1], QStringLiteral("01"));
}

TEST_P(SeleccionesLineaTest, LocationsArePickedOrComputedForLocationControlledWarehouses)
{
    sql("INSERT INTO Almacen_Ubicaciones (Cod_Empresa, Cod_Almacen, Cod_Articulo, Ubic1, Ubic2, Ubic3, Ubic4, Ubic5, Stock) VALUES "
        "(1, 1, 100, 'A', '01', '', '', '', 5)");
    // In a location-controlled warehouse without a computed-location rule, the clerk picks the
    // location.
    selecciones({}, {.almacenConUbicaciones = true});
    const UbicacionLinea elegida{{QStringLiteral("A"), QStringLiteral("01")}, importe("2")};
    selectores.ubicaciones.enqueue(QList<UbicacionLinea>{elegida});
    ASSERT_TRUE(teclear(100, "2"));
    EXPECT_EQ(documento.lineas[0].ubicaciones, (QList<UbicacionLinea>{elegida}));
    // The picker was offered the single A/01 row.
    EXPECT_EQ(selectores.ubicacionesMostradas.first().size(), 1);

    // Cancelled: no line.
    EXPECT_FALSE(teclear(200, "1"));
    EXPECT_EQ(documento.lineas.size(), 1);

    // With ubicacionCalculada, no picker is shown. The count stays at 2: the first line plus the
    // cancelled one.
    selecciones({.ubicacionCalculada = true}, {.almacenConUbicaciones = true});
    ASSERT_TRUE(teclear(200, "3"));
    EXPECT_EQ(selectores.ubicacionesMostradas.size(), 2);
    EXPECT_EQ(documento.lineas[1].ubicaciones.size(), 1);
    // All 3 units go to the one computed location.
    EXPECT_EQ(documento.lineas[1].ubicaciones[0].unidades, importe("3"));
    coinciden();
}

TEST_P(SeleccionesLineaTest, LotsAreOfferedEarliestExpiryFirstForTheSignedQuantity)
{
    selecciones({}, {.almacenConLotes = true});
    // An Abono makes the line a return, so the lot is asked for with a negative quantity.
    documento.cabecera.tipo = OperacionVenta::Abono;
    // loteB is expected second in the list, after loteA, because lots are offered earliest expiry
    // first.
    const LoteDisponible loteB{12, QStringLiteral("L-B"), QDate(2027, 6, 1), {}, {}, importe("20")};
    selectores.lotes.enqueue(loteB);
    ASSERT_TRUE(teclear(101, "2"));
    ASSERT_EQ(selectores.lotesMostrados.size(), 1);
    EXPECT_EQ(selectores.lotesMostrados.first(), (QList<LoteDisponible>{loteA(), loteB}));
    // The 2 typed on an Abono reaches the picker as −2.
    EXPECT_EQ(selectores.unidadesLote.first(), importe("-2"));
    EXPECT_EQ(documento.lineas[0].codLote, 12);
    EXPECT_EQ(documento.lineas[0].caducidad, QDate(2027, 6, 1));

    // "Lotes_ModeloUsar" 4: no lot is asked and the line keeps none.
    selecciones({.sinLotes = true}, {.almacenConLotes = true});
    ASSERT_TRUE(teclear(101, "1"));
    // Still one list shown: the second line never reached the lot picker.
    EXPECT_EQ(selectores.lotesMostrados.size(), 1);
    EXPECT_FALSE(documento.lineas[1].llevaLote());
    EXPECT_EQ(documento.lineas[1].codLote, 0);
    coinciden();
}

// A return beyond what was invoiced needs a user's password as PIN.
TEST_P(SeleccionesLineaTest, ReturnsBeyondTheInvoicedLineNeedAUsersPin)
{
    // Stores user 7, alias Jefa, with the hash of the PIN as typed and the hash of its lowercase
    // form.
    db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas) VALUES (7, 'Jefa', ?, ?)"),
                     {PasswordHash::hash(QStringLiteral("Pin-2468")), PasswordHash::hash(QStringLiteral("pin-2468"))});
    sql("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Cliente, Fecha) VALUES (1, 2026, 1, 40, 2, 1, '2026-11-02')");
    sql("INSERT INTO Albaranes_F_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Num_Linea, Cod_Articulo, Unidades, Precio, Descuento) "
        "VALUES (1, 2026, 1, 40, 2, 3, 100, 2, 2.5, 0)");
    selecciones({.checkDevoluciones = true}, {});
    const QString pregunta = QStringLiteral("No está permitido devolver un importe ó número de artículos mayor al facturado.\n"
                                            "¿Tiene un PIN de seguridad para autorizar?");
    struct Caso
    {
        const char *nombre;
        const char *unidades;
        std::optional<QString> pin;   // none: the user answers No to the question
        bool confirmada;
    };
    // Returning 2 stays within the 2 invoiced. Returning 3 goes beyond them and needs a Yes to the
    // question and the right PIN. The case-changed PIN is refused.
    const QList<Caso> casos{
        {"dentro de lo facturado", "-2", std::nullopt, true},
        {"más de lo facturado, sin PIN", "-3", std::nullopt, false},
        {"más de lo facturado, PIN erróneo", "-3", QStringLiteral("pin-2468"), false},
        {"más de lo facturado, PIN de un usuario", "-3", QStringLiteral("Pin-2468"), true},
    };
    // Set once before the loop, so all four cases run under the same value.
    empresa->setParametro(QStringLiteral("Seg_UsuariosContraseñaSegura"), -1);
    const OrigenDevolucion origen{2026, 1, 40, 2, 3};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const qsizetype antes = documento.lineas.size();
        dialogos.clear();
        // Each case queues its own invoiced line, 2 units worth 5, so every return has one to
        // pick.
        selectores.devoluciones.enqueue(LineaFacturada{origen, QDate(2026, 11, 2), importe("2"), importe("5")});
        if (caso.pin) {
            // The answers are queued in the order they are asked: Yes to the question, then the
            // alias (typed in lowercase), then the PIN.
            dialogos.answer(DialogButton::Yes);
            dialogos.answerInput(QStringLiteral("jefa"));
            dialogos.answerInput(*caso.pin);
        }
        EXPECT_EQ(teclear(100, caso.unidades), caso.confirmada);
        // A refused return adds no line; an accepted one adds exactly one.
        EXPECT_EQ(documento.lineas.size(), antes + (caso.confirmada ? 1 : 0));
        if (caso.confirmada) {
            EXPECT_EQ(documento.lineas.last().origen, origen);
        }
        if (QString::fromLatin1(caso.unidades) == QStringLiteral("-3")) {
            // Beyond the invoiced quantity, the first dialog text must be the question.
            EXPECT_EQ(dialogos.texts().value(0), pregunta);
        }
        for (const auto &mostrado : dialogos.shown()) {
            if (mostrado.kind == ScriptedDialogService::Shown::Kind::Input && mostrado.prompt.startsWith(QStringLiteral("PIN"))) {
                // Any input whose prompt starts with PIN must hide what is typed.
                EXPECT_TRUE(mostrado.secret);
            }
        }
    }
    // The first time, the picker offered one invoiced line worth 5.
    EXPECT_EQ(selectores.facturadasMostradas.first().size(), 1);
    EXPECT_EQ(selectores.facturadasMostradas.first().first().importe, importe("5"));
    // A sale is no return: nothing is asked.
    documento.cabecera.tipo = OperacionVenta::Venta;
    EXPECT_TRUE(teclear(100, "1"));
    // The sale reaches no return picker, so the four lists from the four cases are all there are.
    EXPECT_EQ(selectores.facturadasMostradas.size(), 4);
    coinciden();
}

TEST_P(SeleccionesLineaTest, AnAddedLineBringsItsAssociatedArticle)
{
    // Article 100's associated article is 200, and article 100 gets a weight of 1.5.
    sql("UPDATE Articulos SET ArticuloAsociado = 200, Peso = 1.5 WHERE Cod_Empresa = 1 AND Codigo = 100");
    // Article 101's associated code is not in the catalogue.
    sql("UPDATE Articulos SET ArticuloAsociado = 999 WHERE Cod_Empresa = 1 AND Codigo = 101");
    // A discount on article 200's rate, which the associated line is expected not to carry.
    sql("UPDATE Articulos_Tarifas SET Dto = 10 WHERE Cod_Empresa = 1 AND Cod_Articulo = 200");
    // The associated article is looked up through entradaArticulo with the test's context.
    selecciones({}, {.asociado = [this](int articulo) { return entradaArticulo->Asociado(articulo, contexto); }});

    ASSERT_TRUE(teclear(100, "3"));
    ASSERT_EQ(documento.lineas.size(), 2);
    const LineaVenta &asociada = documento.lineas[1];
    EXPECT_EQ(asociada.codArticulo, 200);
    // The associated line takes the 3 units typed for article 100.
    EXPECT_EQ(asociada.unidades, importe("3"));
    // Its weight is the 1.5 set above on article 100.
    EXPECT_EQ(asociada.peso, importe("1.5"));
    EXPECT_TRUE(asociada.pDescuento.isZero());
    // 3 units make 12. Together with the 7.50 of article 100's three units, the total is 19.5.
    EXPECT_EQ(asociada.importeLinea, importe("12"));
    EXPECT_EQ(documento.totales.importe, importe("19.5"));
    coinciden();

    // A change brings no second associated line; an associated article that does not exist, none.
    ASSERT_TRUE(teclear(100, "4", 1));
    ASSERT_TRUE(teclear(101, "1"));
    EXPECT_EQ(documento.lineas.size(), 3);
    // The missing associated article of 101 shows no dialog.
    EXPECT_EQ(dialogos.count(), 0);
    coinciden();
}

TEST_P(SeleccionesLineaTest, AKitsCompositionComesByFamilyAndDescription)
{
    // Kit 201 has three components in company 1 and one in company 2, which must not appear.
    sql("INSERT INTO Articulos_Kit2_Lineas (Cod_Empresa, Cod_Principal, Cod_Articulo, Unidades) VALUES "
        "(1, 201, 200, 1), (1, 201, 100, 6), (1, 201, 101, 0.5), (2, 201, 100, 9)");
    const std::optional<QList<ComponenteKit>> kit = existencias->Kit(201);
    ASSERT_TRUE(kit.has_value());
    // Ordered by family and then by description, not by component code or by insertion order.
    EXPECT_EQ(*kit, (QList<ComponenteKit>{{101, QStringLiteral("AGUA CON GAS 1 L"), importe("0.5")},
                                         {100, QStringLiteral("AGUA MINERAL 1,5 L"), importe("6")},
                                         {200, QStringLiteral("ATÚN EN ACEITE"), importe("1")}}));
    // An article with no composition gives an empty list, not nullopt.
    EXPECT_EQ(existencias->Kit(100), QList<ComponenteKit>{});
}

INSTANTIATE_ON_BOTH_ENGINES(SeleccionesLineaTest);

}
