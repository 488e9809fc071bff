/*
 * Tests EntradaEnCurso loading supplier orders into a new receipt. It checks the lines built from
 * what each order still has pending and the cost-change marks that hold confirmation back. It also
 * checks the units received written back to Pedidos_Proveedores_Lineas and the orders refused.
 * Receipts are made through nueva, which sets the date and a fresh document number, and results
 * are read through lineas and recibidas.
 */
#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/services/ManualClock.h"
#include "receipts/documento/EntradaEnCurso.h"
#include "receipts/lineas/SelectoresEntrada.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The lot dialog answers with the order's lot; nothing else is asked here.
class LoteDelPedido : public SelectoresEntrada
{
public:
    std::optional<LoteEntrada> Lote(int, Currency, const LoteEntrada &, bool) override
    {
        // Every lot question is answered with lot L-PED expiring 31/03/2027, whatever article or
        // units it is asked for.
        return LoteEntrada{QStringLiteral("L-PED"), QDate(2027, 3, 31), {}, {}};
    }
    // Serial and quality questions get an empty optional.
    std::optional<QStringList> NumerosSerie(const PeticionSeries &) override { return std::nullopt; }
    std::optional<QList<CualidadEntrada>> Cualidades(const MallaCualidades &, const QList<CualidadEntrada> &) override { return std::nullopt; }
};

// Supplier 7 orders, for warehouse 1 of tests/data/receipts, 10 of 1001 at 4,40 and 5 of 1002 at
// 1,20 (order 1), and 2 of 1002 (order 2); order 3 is another supplier's.
class PedidosEntradaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        db->main.execute(QStringLiteral("INSERT INTO Pedidos_Proveedores (Cod_Empresa, Codigo, Fecha, Cod_Almacen, Cod_Proveedor)"
                                        " VALUES (1, 1, '2026-12-01', 1, 7), (1, 2, '2026-12-02', 1, 7), (1, 3, '2026-12-02', 1, 9)"));
        // UnidadesRcv starts at 0 on every line; recibidas reads it back to follow what each
        // receipt received.
        db->main.execute(QStringLiteral(
            "INSERT INTO Pedidos_Proveedores_Lineas (Cod_Empresa, Codigo, Num_Linea, Cod_Articulo, Unidades, UnidadesRcv, CNetoCImp, CFraCImp,"
            " CInvCImp, TipoImpuesto) VALUES (1, 1, 1, 1001, 10, 0, 4.4, 4.4, 4.4, 3), (1, 1, 2, 1002, 5, 0, 1.2, 1.2, 1.2, 3),"
            " (1, 2, 1, 1002, 2, 0, 1.2, 1.2, 1.2, 3), (1, 3, 1, 1002, 1, 0, 1, 1, 1, 3)"));
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // 4,40 against 4,15 is within it; 1,20 against nothing is not.
        empresa->setParametro(QStringLiteral("UmbralDifCosto"), 0.5);
    }

    std::unique_ptr<EntradaEnCurso> nueva(int tipo = TipoEntrada::Compra)
    {
        // Each receipt is built for user 5 with the fixture's dialogs and lot selector. Its own
        // default header is kept except for the dates, the type and the document number.
        auto entrada = std::make_unique<EntradaEnCurso>(db->main, *empresa, 5, dialogos, selectores);
        DocumentoEntrada cabecera = entrada->Documento();
        cabecera.fecha = cabecera.fechaCont = QDate(2026, 12, 10);
        // F-1, F-2 and so on from the fixture's counter, so no two receipts share a document
        // number.
        cabecera.documento = QStringLiteral("F-%1").arg(++documentos);
        cabecera.tipo = tipo;
        entrada->TomarCabecera(cabecera);
        return entrada;
    }

    QStringList recibidas() const
    {
        QStringList filas;
        // One entry per order line as "order.line: received", sorted by order and line, for
        // example "1.1: 6".
        for (ResultSet f = db->main.query(QStringLiteral("SELECT Codigo, Num_Linea, UnidadesRcv FROM Pedidos_Proveedores_Lineas"
                                                         " WHERE Cod_Empresa = 1 ORDER BY Codigo, Num_Linea"));
             f.next();)
            filas << QStringLiteral("%1.%2: %3").arg(f.integer(QStringLiteral("Codigo"))).arg(f.integer(QStringLiteral("Num_Linea")))
                         .arg(f.money(QStringLiteral("UnidadesRcv")).toString());
        return filas;
    }

    static QStringList lineas(const EntradaEnCurso &entrada)
    {
        QStringList texto;
        // Each line shows article, units and order line, with " marcada" appended when
        // costeCambiado is set.
        for (const LineaEntrada &l : entrada.Documento().lineas)
            texto << QStringLiteral("%1 x %2 (pedido %3.%4)%5")
                         .arg(l.codArticulo)
                         .arg(l.unidades.toString())
                         .arg(l.codPedido)
                         .arg(l.numLineaPedido)
                         .arg(l.costeCambiado ? QStringLiteral(" marcada") : QString());
        return texto;
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    LoteDelPedido selectores;
    std::unique_ptr<clsEmpresa> empresa;
    int documentos = 0;
};

// Received in two receipts, the order knows what is still to come; fully received it cannot come
// again, but it can go back.
TEST_P(PedidosEntradaTest, AnOrderReceivedInTwoReceiptsKeepsItsPendingUnitsRight)
{
    auto primera = nueva();
    ASSERT_TRUE(primera->CargarPedidos({1})) << dialogos.lastText().toStdString();
    // The whole of order 1 comes in. Only 1002 is marked, since 1001's 4,40 is within the
    // threshold.
    EXPECT_EQ(lineas(*primera), (QStringList{QStringLiteral("1001 x 10 (pedido 1.1)"), QStringLiteral("1002 x 5 (pedido 1.2) marcada")}));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Se han producido cambios de costo. Debe revisar el Pvp para las líneas resaltadas. "
                                                  "Para ignorar cambios, pulse F8 sobre la línea resaltada."));
    EXPECT_EQ(primera->Documento().proveedor, 7);
    EXPECT_EQ(primera->Documento().clave.almacen, 1);

    // Only 6 of 1001 came: the line is changed before confirming.
    ASSERT_TRUE(primera->ModificarLinea(1));
    // The line's fields as typed: "6" units and "4,4" cost with a decimal comma.
    ASSERT_TRUE(primera->ConfirmarLinea({}, {QString(), QStringLiteral("6"), QStringLiteral("4,4"), QString()}).guardada)
        << dialogos.lastText().toStdString();
    dialogos.clear();
    EXPECT_FALSE(primera->Confirmar()) << "a marked line holds the receipt back";
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Hay líneas con cambio de costo para los que no se ha especificado cambio de Pvp. "
                                                  "Para ignorar cambios, pulse F8 sobre la línea resaltada."));
    primera->QuitarMarca(2);
    ASSERT_TRUE(primera->Confirmar()) << dialogos.lastText().toStdString();
    // Only order 1 moved: 6 of its 10 of 1001 and all 5 of 1002.
    EXPECT_EQ(recibidas(), (QStringList{QStringLiteral("1.1: 6"), QStringLiteral("1.2: 5"), QStringLiteral("2.1: 0"), QStringLiteral("3.1: 0")}));

    auto segunda = nueva();
    ASSERT_TRUE(segunda->CargarPedidos({1}));
    // 10 ordered less 6 received leaves 4. 1002, fully received, is not offered again.
    EXPECT_EQ(lineas(*segunda), QStringList{QStringLiteral("1001 x 4 (pedido 1.1)")});
    ASSERT_TRUE(segunda->Confirmar()) << dialogos.lastText().toStdString();
    EXPECT_EQ(recibidas().first(), QStringLiteral("1.1: 10"));

    auto otra = nueva();
    dialogos.clear();
    // With every line of order 1 received, the load is refused and no receipt is started.
    EXPECT_FALSE(otra->CargarPedidos({1}));
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("El pedido especificado ha sido recibido completamente"));
    EXPECT_FALSE(otra->EnCurso());

    // 1002's last purchase cost is the order's now: nothing to look at.
    auto devolucion = nueva(TipoEntrada::Devolucion);
    ASSERT_TRUE(devolucion->CargarPedidos({1}));
    // A return offers the full ordered units negated, not what is pending.
    EXPECT_EQ(lineas(*devolucion), (QStringList{QStringLiteral("1001 x -10 (pedido 1.1)"), QStringLiteral("1002 x -5 (pedido 1.2)")}));
}

TEST_P(PedidosEntradaTest, OrdersAreRefusedAsTheyShouldBe)
{
    auto entrada = nueva();
    ASSERT_TRUE(entrada->CargarPedidos({1, 2}));
    EXPECT_EQ(entrada->Pedidos(), (QList<int>{1, 2}));
    EXPECT_EQ(entrada->Documento().lineas.size(), 3);
    // Code of the held receipt, printed only if the final count fails.
    const int enEspera = entrada->Documento().clave.codigo;
    // The held receipt keeps orders 1 and 2, which the second case then finds.
    ASSERT_TRUE(entrada->Espera());

    struct Caso
    {
        const char *caso;
        QList<int> pedidos;
        QString mensaje;
    };
    const Caso casos[] = {
        {"an order no receipt can find", {99}, QStringLiteral("El número de pedido especificado no existe")},
        {"an order in a held receipt", {2}, QStringLiteral("Ya existe una compra en espera con el pedido: 2")},
        {"orders of two suppliers", {3, 1}, QStringLiteral("Los pedidos 3 y 1 son de proveedores o almacenes distintos: una entrada recibe los de uno solo.")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.caso);
        auto otra = nueva();
        dialogos.clear();
        EXPECT_FALSE(otra->CargarPedidos(caso.pedidos));
        EXPECT_EQ(dialogos.lastText(), caso.mensaje);
        EXPECT_FALSE(otra->EnCurso());
    }
    // The refused attempts add no working header, so only the held receipt's remains.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas_Temporal")).toInt(), 1) << enEspera;
}

INSTANTIATE_ON_BOTH_ENGINES(PedidosEntradaTest);

} // namespace
