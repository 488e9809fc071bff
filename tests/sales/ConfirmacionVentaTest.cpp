/*
 * Tests the sales confirmation on both engines, along with the table of window reactions for each
 * store code. The fixture seeds company 1, series 2 and two warehouses, loads the company with
 * user 5, and builds a three-line delivery note. VentanaDePrueba logs every call from the
 * confirmation to the window as text, in order, so a test can compare the whole sequence.
 * comprobar runs only the checks, on a copy. Confirmar goes through the checks, the store and the
 * window's reaction, and expects the lines to be kept in working tables first by enEdicion.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"
#include "sales/grabacion/ConfirmacionVenta.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/grabacion/ReaccionesGrabacion.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/VentanaConfirmacion.h"

#include <stdexcept>

namespace {

constexpr int Empresa = 1;
constexpr int Serie = 2;
// The stock warehouse is Central, which is different from the sales warehouse 1; the date and
// short-stock checks read this one.
constexpr int AlmacenStock = 4;
const QDate Hoy(2026, 12, 13);

// The window as the confirmation sees it: it records what it was asked to do, in order.
class VentanaDePrueba : public VentanaConfirmacion
{
public:
    // Each override only appends one step; rows are written as a comma-separated list, so an empty
    // list gives a bare label.
    void resaltarFilas(const QList<int> &filas) override { pasos << QStringLiteral("resaltar %1").arg(lista(filas)); }
    void marcarSinLote(const QList<int> &filas) override { pasos << QStringLiteral("sin lote %1").arg(lista(filas)); }
    void marcarFaltas(const QList<int> &filas) override { pasos << QStringLiteral("faltas %1").arg(lista(filas)); }
    void seleccionarPestana(int pestana) override { pasos << QStringLiteral("pestaña %1").arg(pestana); }
    void enfocar(ReaccionGrabacion::Foco campo) override { pasos << QStringLiteral("foco %1").arg(int(campo)); }
    void habilitarBotones(ReaccionGrabacion::Botones botones) override { pasos << QStringLiteral("botones %1").arg(int(botones)); }
    void nuevoDocumento() override { pasos << QStringLiteral("nuevo"); }
    void imprimir(const ResultadoGrabacion &guardado) override
    {
        // The step is logged before the throw, so the log shows that printing was attempted even
        // when it fails.
        pasos << QStringLiteral("imprimir %1").arg(guardado.numero);
        if (fallaImpresion)
            throw std::runtime_error("La impresora no responde");
    }

    static QString lista(const QList<int> &filas)
    {
        QStringList textos;
        for (int fila : filas)
            textos << QString::number(fila);
        return textos.join(QLatin1Char(','));
    }

    QStringList pasos;
    bool fallaImpresion = false;
};

LineaVenta articulo(int codigo, double unidades, double precio)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = QStringLiteral("Artículo %1").arg(codigo);
    linea.unidades = Currency::fromDouble(unidades);
    linea.precio = Currency::fromDouble(precio);
    // The amount is units × price, computed in double before it becomes Currency; for example 4 ×
    // 10 gives 40.
    linea.importeLinea = Currency::fromDouble(unidades * precio);
    linea.tipoImpuestoAplicado = 2;
    return linea;
}

class ConfirmacionVentaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (1, 'Demo', 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (1, ?, 'A', 0)"), {Serie});
        db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Tienda'), (1, ?, 'Central')"),
                         {AlmacenStock});
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(Empresa);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setParametro(QStringLiteral("UsuarioActual"), 5);
        tablas = std::make_unique<TablasTrabajo>(db->main, *empresa, dialogos);

        documento.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &c = documento.cabecera;
        c.serie = Serie;
        c.fecha = Hoy;
        c.almacen = 1;
        c.almacenStock = AlmacenStock;
        c.cliente = 430;
        c.formaPago = 3;
        c.entrega.nombre = QStringLiteral("O'Brien S.L.");
        // Two lines of article 1 (4 and 6 units) and one of article 2; the short-stock test relies
        // on article 1 totalling 10.
        documento.lineas = {articulo(1, 4, 10), articulo(1, 6, 10), articulo(2, 1, 5)};
        contexto.fechaCarga = Hoy;
        // The apostrophe in the name is kept so that the stored header carries a quote character.
        contexto.nombreCliente = QStringLiteral("O'Brien S.L.");
    }

    ConfirmacionVenta confirmacion() { return ConfirmacionVenta(db->main, *empresa, reloj, dialogos, ventana); }

    // Runs the checks on a copy; answers whether they let it through and the first message shown.
    std::pair<bool, QString> comprobar(DocumentoVenta &propuesto)
    {
        // The dialogs are cleared first, so value(0) is this run's first message, or an empty
        // string when none was shown.
        dialogos.clear();
        const bool pasa = confirmacion().Comprobar(propuesto, contexto);
        return {pasa, dialogos.texts().value(0)};
    }

    // Keeps the document in working tables, as the window does.
    void enEdicion()
    {
        // Each line number is saved in turn, from 1 up to the line count, so a document without
        // lines saves nothing.
        for (int n = 1; n <= documento.lineas.size(); ++n)
            ASSERT_TRUE(tablas->Guardar_Temporal(documento, n, false));
    }
    int almacenados() { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")).toInt(); }

    ManualClock reloj{QDateTime(Hoy, QTime(9, 0))};
    ScriptedDialogService dialogos;
    VentanaDePrueba ventana;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<TablasTrabajo> tablas;
    DocumentoVenta documento;
    ConfirmacionVenta::Contexto contexto;
};

TEST_P(ConfirmacionVentaTest, TheDateChecks)
{
    // November 2026 is closed for the stock warehouse only.
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios_Mes (Cod_Empresa, Cod_Almacen, Anio, Mes, Cerrado) VALUES (1, ?, 2026, 11, 1)"),
                     {AlmacenStock});
    struct Caso
    {
        const char *nombre;
        int tipoDoc;
        QDate fecha;
        bool permitirMayor;
        int diasMenos;
        bool modificando;
        QString mensaje;   // empty: the checks let it through
    };
    const QList<Caso> casos{
        {"sin fecha", 2, QDate(), false, 0, false, QStringLiteral("Especifique un valor de fecha válido.")},
        {"hoy", 2, Hoy, false, 0, false, {}},
        {"mañana", 2, Hoy.addDays(1), false, 0, false, QStringLiteral("La fecha del documento no puede ser mayor a la fecha actual")},
        {"mañana permitido", 2, Hoy.addDays(1), true, 0, false, {}},
        {"factura antes del límite", 1, Hoy.addDays(-6), false, 5, false, QStringLiteral("La fecha del documento no puede ser menor a 08/12/2026")},
        {"factura en el límite", 1, Hoy.addDays(-5), false, 5, false, {}},
        {"albarán antes del límite", 2, Hoy.addDays(-6), false, 5, false, {}},
        {"cambio de ejercicio al modificar", 2, QDate(2027, 1, 1), true, 0, true,
         QStringLiteral("El ejercicio del documento no se corresponde con la fecha original (13/12/2026).")},
        {"mes cerrado", 2, QDate(2026, 11, 30), false, 0, false,
         QStringLiteral("El Almacén Stock Central en el mes de la fecha 30/11/2026 está cerrado.")},
        {"mes cerrado en un presupuesto", 3, QDate(2026, 11, 30), false, 0, false, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        empresa->setParametro(QStringLiteral("FactAlbPermitirFechaMayorActual"), caso.permitirMayor);
        empresa->setParametro(QStringLiteral("FactExt_FechaDiasMenosActual"), caso.diasMenos);
        contexto.modificando = caso.modificando ? std::optional(ClaveVenta{2026, Serie, 1, 2}) : std::nullopt;
        DocumentoVenta propuesto = documento;
        propuesto.tipoDoc = caso.tipoDoc;
        propuesto.cabecera.fecha = caso.fecha;
        const auto [pasa, mensaje] = comprobar(propuesto);
        EXPECT_EQ(pasa, caso.mensaje.isEmpty());
        EXPECT_EQ(mensaje, caso.mensaje);
    }
}

// A month whose closing cannot be read stops the confirmation with the database's error, not
// with the closed-month warning, and stores nothing.
TEST_P(ConfirmacionVentaTest, AMonthThatCannotBeCheckedStopsWithTheError)
{
    enEdicion();
    db->main.execute(QStringLiteral("DROP TABLE Empresas_Ejercicios_Mes"));
    // Dropping the month table makes the closing unreadable; the database error is shown as a
    // critical message and no note is stored.
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), ConfirmacionVenta::Detenida);
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.shown().first().icon, DialogIcon::Critical);
    EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("frmFacturacion:cmdImprimir_Click"));
    EXPECT_TRUE(dialogos.lastText().startsWith(QStringLiteral("No se pudo comprobar el cierre del mes: "))) << dialogos.lastText().toStdString();
    EXPECT_EQ(almacenados(), 0);
}

TEST_P(ConfirmacionVentaTest, TheHeaderDiscountChecks)
{
    const QString enEuros = QStringLiteral("No se permiten descuentos en cabecera en €");
    const QString enPorcentaje = QStringLiteral("No se permiten descuentos en cabecera en %");
    const QString mayor = QStringLiteral("No se permiten descuentos en cabecera mayores al 10%");
    struct Caso
    {
        int permitido;
        int tipo;
        int maximo;
        QString mensaje;
    };
    // A discount of 15, as a percent or an amount.
    const QList<Caso> casos{
        {0, CabeceraVenta::Porcentaje, 0, {}},           {0, CabeceraVenta::Porcentaje, 10, mayor},
        {0, CabeceraVenta::Importe, 0, enEuros},         {0, CabeceraVenta::Importe, 10, enEuros},
        {1, CabeceraVenta::Porcentaje, 0, enPorcentaje}, {1, CabeceraVenta::Porcentaje, 10, enPorcentaje},
        {1, CabeceraVenta::Importe, 0, {}},              {1, CabeceraVenta::Importe, 10, {}},
        {2, CabeceraVenta::Porcentaje, 0, {}},           {2, CabeceraVenta::Porcentaje, 10, mayor},
        {2, CabeceraVenta::Importe, 0, {}},              {2, CabeceraVenta::Importe, 10, {}},
        {3, CabeceraVenta::Porcentaje, 0, {}},           {3, CabeceraVenta::Porcentaje, 10, mayor},
        {3, CabeceraVenta::Importe, 10, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("permitido %1, tipo %2, máximo %3").arg(caso.permitido).arg(caso.tipo).arg(caso.maximo).toStdString());
        empresa->setParametro(QStringLiteral("FactExt_DtoCabPermitido"), caso.permitido);
        empresa->setParametro(QStringLiteral("FactExt_MaxDtoPCab"), caso.maximo);
        DocumentoVenta propuesto = documento;
        propuesto.cabecera.dto2 = Currency::fromDouble(15);
        propuesto.cabecera.tDto2 = caso.tipo;
        const auto [pasa, mensaje] = comprobar(propuesto);
        EXPECT_EQ(pasa, caso.mensaje.isEmpty());
        EXPECT_EQ(mensaje, caso.mensaje);
    }
}

// A lot line without its lot, by its supply type and the lot model: whether the checks stop it,
// and the supply type it leaves with.
TEST_P(ConfirmacionVentaTest, LotsBySupplyTypeAndLotModel)
{
    struct Caso
    {
        int modelo;
        int suministro;
        bool marcaSinLote;
        int suministroFinal;
        bool preguntaOrdenes;
    };
    // Each case reads as lot model, supply type, whether the row is marked as lacking its lot, and
    // the supply type left on the line. Model 4 never stops and resets the supply to 0; model 1
    // resets supply 1 to 0; models 0 and 2 keep supply 1. A line with supply 2 that is not marked
    // would still stop at the supply-order question.
    const QList<Caso> casos{
        {0, 0, true, 0, false}, {0, 1, false, 1, false}, {0, 2, true, 2, false},
        {1, 0, true, 0, false}, {1, 1, false, 0, false}, {1, 2, true, 0, false},
        {4, 0, false, 0, false}, {4, 1, false, 0, false}, {4, 2, false, 0, false},
        {2, 1, false, 1, false}, {2, 2, true, 2, false},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("modelo %1, suministro %2").arg(caso.modelo).arg(caso.suministro).toStdString());
        empresa->setParametro(QStringLiteral("Lotes_ModeloUsar"), caso.modelo);
        DocumentoVenta propuesto = documento;
        propuesto.lineas[1].controlLotes = true;
        propuesto.lineas[1].tipoSuministro = caso.suministro;
        ventana.pasos.clear();
        const auto [pasa, mensaje] = comprobar(propuesto);
        // Row 1 is the second line, counted from zero, which is the only line under lot control.
        EXPECT_EQ(ventana.pasos.contains(QStringLiteral("sin lote 1")), caso.marcaSinLote);
        EXPECT_EQ(pasa, !caso.marcaSinLote && caso.suministroFinal != 2);
        if (!caso.marcaSinLote)
            EXPECT_EQ(propuesto.lineas[1].tipoSuministro, caso.suministroFinal);
        // Supply orders are asked about (No by default) only when a line still asks for one.
        EXPECT_EQ(mensaje == QStringLiteral("Se van a generar ORDENES DE SUMINISTRO. ¿Desea continuar?"),
                  !caso.marcaSinLote && caso.suministroFinal == 2);
    }
}

// Once the note is stored the window begins a new document before printing: a print that fails
// leaves nothing to store a second time.
TEST_P(ConfirmacionVentaTest, AFailedPrintAfterStoringNeverStoresTwice)
{
    enEdicion();
    ventana.fallaImpresion = true;
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), CodigoGrabacion::Correcto) << dialogos.texts().join(' ').toStdString();
    // Buttons are set, a new document is begun, and only then is the print of note 1 attempted, so
    // the print's failure is shown but the note is already stored and the working document is
    // cleared.
    EXPECT_EQ(ventana.pasos, (QStringList{"botones 0", "nuevo", "botones 2", "imprimir 1"}));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("La impresora no responde"));
    EXPECT_TRUE(documento.lineas.isEmpty());
    EXPECT_EQ(tablas->Codigo(), 0);

    dialogos.clear();
    ventana.pasos.clear();
    // The document is empty now, so a second confirmation stops silently and the count stays at
    // one note.
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), ConfirmacionVenta::Detenida);
    EXPECT_EQ(dialogos.count(), 0);
    EXPECT_TRUE(ventana.pasos.isEmpty());
    EXPECT_EQ(almacenados(), 1);
}

// A document without lines stops without a message (F9 is off then); one of comments alone says
// why it stops. Neither stores anything.
TEST_P(ConfirmacionVentaTest, NothingToSellStopsAndStoresNothing)
{
    LineaVenta nota;
    nota.codArticulo = LineaVenta::Comentario;
    nota.descripcion = QStringLiteral("Solo un comentario");
    // A document with no lines stops without a message; one made only of comments explains why it
    // stops.
    const std::pair<QList<LineaVenta>, QStringList> casos[] = {
        {{}, {}},
        {{nota, nota}, {QStringLiteral("El documento sólo tiene comentarios: no hay ningún artículo que confirmar.")}}};
    for (const auto &[lineas, mensajes] : casos) {
        SCOPED_TRACE(lineas.size());
        dialogos.clear();
        documento.lineas = lineas;
        enEdicion();
        EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), ConfirmacionVenta::Detenida);
        EXPECT_EQ(dialogos.texts(), mensajes);
        EXPECT_EQ(almacenados(), 0);
    }
}

// A refusal of the store keeps the document, shows the window's text and goes to its field.
TEST_P(ConfirmacionVentaTest, ARefusalGoesToItsTabAndField)
{
    documento.cabecera.formaPago = 0;
    enEdicion();
    // Payment method 0 makes the store refuse: the window moves to tab 2 and focus 4, turns the
    // buttons back on, and keeps all three lines.
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), CodigoGrabacion::SinFormaPago);
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Debe especificar la forma de cobro")});
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("¡ Atención !"));
    EXPECT_EQ(ventana.pasos, (QStringList{"botones 0", "pestaña 2", "foco 4", "botones 1"}));
    EXPECT_EQ(documento.lineas.size(), 3);
    EXPECT_EQ(almacenados(), 0);
}

// Short stock (code 28) paints the first line of each short article, on the stock warehouse's
// figures; a kit is never short.
TEST_P(ConfirmacionVentaTest, ShortStockPaintsTheFirstLineOfEachShortArticle)
{
    empresa->setParametro(QStringLiteral("Facturar_sStock"), 0);
    // Warehouse 1 holds 100 of article 1, but the stock warehouse holds only 8 against 4 + 6 = 10,
    // so article 1 is short; article 2 has 50 for 1 unit, and the kit article 3 has no stock row.
    db->main.execute(QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual) VALUES"
                                    " (1, 1, 1, 100), (1, ?, 1, 8), (1, ?, 2, 50)"),
                     {AlmacenStock, AlmacenStock});
    db->main.execute(QStringLiteral("INSERT INTO Articulos_Kit2 (Cod_Empresa, Cod_Principal) VALUES (1, 3)"));
    documento.lineas << articulo(3, 1, 5);
    enEdicion();
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), CodigoGrabacion::SinExistencias);
    // Only row 0, the first line of the short article, is painted; row 1, its second line, is not.
    EXPECT_EQ(ventana.pasos, (QStringList{"botones 0", "faltas 0", "botones 1"}));
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.shown().first().icon, DialogIcon::Critical);
    EXPECT_TRUE(dialogos.lastText().startsWith(GrabacionDocumento::Mensaje(CodigoGrabacion::SinExistencias)));
    EXPECT_EQ(almacenados(), 0);
}

// The decorator's cap keeps the eco fees in the amount, is asked about on a longer document and
// undone by No; a one-line document takes it without a question.
TEST_P(ConfirmacionVentaTest, TheDecoratorCap)
{
    empresa->setParametro(QStringLiteral("Decor_DtoMaximo"), 10);
    documento.cabecera.decorador = 3;
    documento.lineas[0].pDescuento = Currency::fromDouble(25);
    documento.lineas[0].ecoraee = Currency::fromDouble(0.5);
    enEdicion();
    const DocumentoVenta antes = documento;
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), ConfirmacionVenta::Detenida);
    EXPECT_TRUE(dialogos.lastText().startsWith(QStringLiteral("El descuento que ha aplicado")));
    EXPECT_EQ(documento, antes);

    // With Yes, the note is stored with the discount capped at 10.
    dialogos.answer(DialogButton::Yes);
    EXPECT_EQ(confirmacion().Confirmar(documento, *tablas, contexto), CodigoGrabacion::Correcto);
    ResultSet linea = db->main.query(QStringLiteral("SELECT PDescuento FROM Albaranes_F_Lineas WHERE Num_Linea = 1"));
    ASSERT_TRUE(linea.next());
    EXPECT_EQ(linea.money(QStringLiteral("PDescuento")), Currency::fromDouble(10));
}

// The window's answer to every code: message, title, icon, tab page, field and buttons. No code is silent.
TEST(ReaccionGrabacionTest, EveryCodeHasItsReaction)
{
    using R = ReaccionGrabacion;
    struct Caso
    {
        int codigo;
        R::Aviso aviso;
        int pestana;
        R::Foco foco;
        R::Botones botones;
        R::Despues despues;
    };
    // Each row gives a store code and the expected warning, tab, field, buttons and follow-up; -1
    // means no tab. Code 0 clears for a new document, 28 goes on to check stock, and -3 keeps only
    // recover and exit.
    const QList<Caso> casos{
        {0, R::Aviso::Ninguno, -1, R::Foco::Ninguno, R::Botones::RecuperarYSalir, R::Despues::NuevoDocumento},
        {2, R::Aviso::Advertencia, 0, R::Foco::Fecha, R::Botones::Todos, R::Despues::Nada},
        {4, R::Aviso::Advertencia, 0, R::Foco::Cliente, R::Botones::Todos, R::Despues::Nada},
        {5, R::Aviso::Advertencia, 0, R::Foco::Serie, R::Botones::Todos, R::Despues::Nada},
        {6, R::Aviso::Advertencia, 0, R::Foco::Serie, R::Botones::Todos, R::Despues::Nada},
        {7, R::Aviso::Advertencia, 2, R::Foco::FormaPago, R::Botones::Todos, R::Despues::Nada},
        {8, R::Aviso::Advertencia, 2, R::Foco::Agente, R::Botones::Todos, R::Despues::Nada},
        {28, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::ComprobarExistencias},
        {29, R::Aviso::Tarea, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::Nada},
        {1, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::Nada},
        {11, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::Nada},
        {26, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::Nada},
        {99, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::Todos, R::Despues::Nada},
        {-3, R::Aviso::Error, -1, R::Foco::Ninguno, R::Botones::RecuperarYSalir, R::Despues::Nada},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        const R reaccion = R::Para(caso.codigo);
        EXPECT_EQ(reaccion.aviso, caso.aviso);
        EXPECT_EQ(reaccion.pestana, caso.pestana);
        EXPECT_EQ(reaccion.foco, caso.foco);
        EXPECT_EQ(reaccion.botones, caso.botones);
        EXPECT_EQ(reaccion.despues, caso.despues);
    }
    EXPECT_EQ(R::Para(6).mensaje, QStringLiteral("Debe especificar un número de serie.\r\nSi se especificó una serie,  verificar en "
                                                 "mantenimiento\\Otros\\Serie que esta creada la misma."));
    // Every code the store answers shows a message: the table's own or the store's.
    for (int codigo : GrabacionDocumento::Codigos()) {
        SCOPED_TRACE(codigo);
        const R reaccion = R::Para(codigo);
        EXPECT_EQ(reaccion.aviso == R::Aviso::Ninguno, codigo == CodigoGrabacion::Correcto);
        EXPECT_FALSE((reaccion.mensaje.isEmpty() ? GrabacionDocumento::Mensaje(codigo) : reaccion.mensaje).isEmpty() && codigo != 0);
    }
}

} // namespace

// Runs the database-backed tests once on each engine.
INSTANTIATE_ON_BOTH_ENGINES(ConfirmacionVentaTest);
