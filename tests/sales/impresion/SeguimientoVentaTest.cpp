/*
 * Checks what follows the storing of a sales document: which print jobs go out and with how many
 * copies, when labels, payment and supply orders are asked for, and how a failure ends the run.
 * Each test stores a document through the fixture and sets company parameters. It then calls
 * seguir, which builds a fresh SeguimientoVenta over the test's printer and recorder and runs
 * tras_grabar. The fake printer and the recorder keep what reached them, and the tests clear those
 * lists between runs before comparing them with the expected ones.
 */
#include "sales/impresion/FacturaDePrueba.h"

#include "printing/SalidaImpresora.h"
#include "sales/impresion/SeguimientoVenta.h"

namespace {

// What was sent to the printer, one entry per job; a printer name of "ausente" is not there.
class ImpresoraGrabada : public SalidaImpresora
{
public:
    // One recorded job holds the title and copies the printer was given, and the first text item
    // of the document's first page.
    struct Trabajo
    {
        QString titulo;
        int copias;
        QString primerTexto;
    };
    QString imprimir(const ReportDocument &documento, const QString &impresora, int copias, const QString &titulo) override
    {
        // A non-empty return is the error text shown to the clerk, and the job is then not
        // recorded, so a failed print leaves trabajos unchanged.
        if (impresora == QLatin1String("ausente"))
            return QStringLiteral("No se encuentra la impresora \"ausente\".");
        QString texto;
        // Only the first Text item is kept, because once texto is set the condition skips every
        // later item.
        for (const PageItem &item : documento.pages.first().items)
            if (item.kind == PageItem::Kind::Text && texto.isEmpty())
                texto = item.text;
        trabajos.append({titulo, copias, texto});
        return {};
    }
    QStringList titulos() const
    {
        QStringList resultado;
        for (const Trabajo &trabajo : trabajos)
            resultado << QStringLiteral("%1 x%2").arg(trabajo.titulo).arg(trabajo.copias);
        return resultado;
    }
    QList<Trabajo> trabajos;
};

// One object stands in for the labels, payment and supply services. It logs each call into pasos
// in call order, so a test can check both which services were reached and in what sequence.
class Registro : public SeguimientoVenta::Etiquetas, public SeguimientoVenta::Cobro, public SeguimientoVenta::Suministro
{
public:
    QString Imprimir(const ClaveVenta &clave, int etiquetas, int modelo) override
    {
        pasos << QStringLiteral("etiquetas %1 modelo %2 de %3").arg(etiquetas).arg(modelo).arg(clave.codigo);
        return {};
    }
    std::optional<SeguimientoVenta::Pago> Pedir(const ClaveVenta &clave, Currency anticipo, int pedido) override
    {
        pasos << QStringLiteral("cobro de %1 anticipo %2 pedido %3").arg(clave.codigo).arg(anticipo.toString()).arg(pedido);
        // pago starts empty, so by default no payment is taken and Registrar is never reached; a
        // test sets pago to send a payment on to the cash register.
        return pago;
    }
    QString Registrar(const ClaveVenta &, const SeguimientoVenta::Pago &registrado) override
    {
        // Only the first amount of the payment is logged. The return is errorCaja, where an empty
        // string means success and any text is the refusal shown to the clerk.
        pasos << QStringLiteral("caja %1").arg(registrado.importes[0].toString());
        return errorCaja;
    }
    void Mostrar(const ClaveVenta &clave) override { pasos << QStringLiteral("suministro de %1").arg(clave.codigo); }

    QStringList pasos;
    std::optional<SeguimientoVenta::Pago> pago;
    QString errorCaja;
};

class SeguimientoVentaTest : public FacturaDePrueba
{
protected:
    bool seguir(const SeguimientoVenta::Documento &documento)
    {
        // The same registro is passed for all three services. A new SeguimientoVenta is built on
        // every call, so nothing carries over between runs except the fakes, the database and the
        // company parameters.
        SeguimientoVenta seguimiento(db->main, *empresa, reloj, dialogos, {impresora, &registro, &registro, &registro});
        return seguimiento.tras_grabar(documento);
    }
    SeguimientoVenta::Documento grabado(int tipoDoc = TipoDoc::Factura)
    {
        // The type is set on the fixture's document before it is stored. The returned Documento
        // carries only the new key, with every other option at its default.
        factura.tipoDoc = tipoDoc;
        SeguimientoVenta::Documento documento;
        documento.clave = grabarFactura();
        return documento;
    }
    void parametro(const char *clave, const QVariant &valor) { empresa->setParametro(QString::fromLatin1(clave), valor); }

    ScriptedDialogService dialogos;
    ImpresoraGrabada impresora;
    Registro registro;
};

TEST_P(SeguimientoVentaTest, LasCopiasSonLasDelClienteOLasDelDocumentoEnUnSoloTrabajo)
{
    parametro("FactExt_ImprimirPdteEntrega", true);
    // Each case gives the document's copies, whether the client's count wins, and the client's
    // CopiasFactura. For example, 1 copy with delCliente and a client count of 3 prints the
    // invoice x3. A client count of 0 drops the invoice and leaves only the pending note.
    const struct
    {
        int copias;
        bool delCliente;
        int copiasCliente;
        QStringList trabajos;
    } casos[] = {
        {1, true, 3, {"Facturas 2/1 x3", "Pendiente de Entrega 2/1 x1"}},
        {2, false, 3, {"Facturas 2/1 x2", "Pendiente de Entrega 2/1 x1"}},
        {1, true, 0, {"Pendiente de Entrega 2/1 x1"}},
        // No copies prints nothing, not even the pending-delivery note.
        {0, true, 3, {}},
    };
    const SeguimientoVenta::Documento base = grabado();
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.trabajos.join(',').toStdString());
        // The client's count is written to the database before each run, so tras_grabar reads it
        // afresh every time.
        db->main.execute(QStringLiteral("UPDATE Clientes SET CopiasFactura = ? WHERE Codigo = ?"), {caso.copiasCliente, Cliente});
        impresora.trabajos.clear();
        // Every case starts from the same stored key, so the document is stored only once for the
        // whole loop.
        SeguimientoVenta::Documento documento = base;
        documento.copias = caso.copias;
        documento.copiasDelCliente = caso.delCliente;
        documento.pendienteEntrega = true;
        EXPECT_TRUE(seguir(documento)) << dialogos.texts().join('\n').toStdString();
        EXPECT_EQ(impresora.titulos(), caso.trabajos);
        // What is printed is the document itself, headed by the company.
        for (const ImpresoraGrabada::Trabajo &trabajo : impresora.trabajos)
            EXPECT_EQ(trabajo.primerTexto, NombreEmpresa);
    }
}

TEST_P(SeguimientoVentaTest, LaNotaDePendienteNecesitaLineasPendientesYElParametro)
{
    SeguimientoVenta::Documento documento = grabado();
    documento.pendienteEntrega = true;
    // The parameter is not set yet, so the pending flag on its own adds no note.
    ASSERT_TRUE(seguir(documento));
    EXPECT_EQ(impresora.titulos(), QStringList{QStringLiteral("Facturas 2/1 x3")});

    // With the parameter set but the flag cleared, still only the invoice prints, which shows the
    // note needs both.
    parametro("FactExt_ImprimirPdteEntrega", true);
    documento.pendienteEntrega = false;
    impresora.trabajos.clear();
    ASSERT_TRUE(seguir(documento));
    EXPECT_EQ(impresora.titulos(), QStringList{QStringLiteral("Facturas 2/1 x3")});
}

TEST_P(SeguimientoVentaTest, UnPresupuestoSigueLasCopiasDelClienteYNoTieneNotaDePendiente)
{
    parametro("FactExt_ImprimirPdteEntrega", true);
    SeguimientoVenta::Documento documento = grabado(TipoDoc::Presupuesto);
    documento.pendienteEntrega = true;
    // Even with the parameter and the flag set, a quote prints a single job of two copies and no
    // pending note.
    ASSERT_TRUE(seguir(documento)) << dialogos.texts().join('\n').toStdString();
    EXPECT_EQ(impresora.titulos(), QStringList{QStringLiteral("Presupuestos 2/1 x2")});
}

TEST_P(SeguimientoVentaTest, LasEtiquetasNecesitanCantidadYModelo)
{
    const SeguimientoVenta::Documento base = grabado();
    const struct
    {
        int etiquetas;
        int modelo;
        bool impresas;
    } casos[] = {{0, 0, false}, {4, 0, false}, {0, 2, false}, {4, 2, true}};
    for (const auto &caso : casos) {
        registro.pasos.clear();
        parametro("FactExterna_ModeloEtq", caso.modelo);
        SeguimientoVenta::Documento documento = base;
        documento.etiquetas = caso.etiquetas;
        ASSERT_TRUE(seguir(documento));
        EXPECT_EQ(registro.pasos, caso.impresas ? QStringList{QStringLiteral("etiquetas 4 modelo 2 de 1")} : QStringList())
            << caso.etiquetas << "/" << caso.modelo;
    }
}

TEST_P(SeguimientoVentaTest, ElCobroSeOfreceSoloEnFacturasYSoloUnPagoTomadoVaALaCaja)
{
    parametro("FactExt_HabilitarCobro", true);
    SeguimientoVenta::Documento documento = grabado();
    documento.copias = 0;   // payment follows whether or not the document printed
    documento.pedido = 77;
    documento.anticipoPedido = Currency::fromDouble(20);
    // pago is still empty here, so the payment is asked for with the order and the advance, and
    // nothing goes to the cash register.
    ASSERT_TRUE(seguir(documento));
    EXPECT_EQ(registro.pasos, QStringList{QStringLiteral("cobro de 1 anticipo 20 pedido 77")});

    registro.pasos.clear();
    // This payment holds a single amount of 62.02; only a payment that was actually taken produces
    // the "caja" step.
    registro.pago = SeguimientoVenta::Pago{{Currency::fromDouble(62.02)}, 1, 0};
    ASSERT_TRUE(seguir(documento));
    EXPECT_EQ(registro.pasos, (QStringList{QStringLiteral("cobro de 1 anticipo 20 pedido 77"), QStringLiteral("caja 62.02")}));

    // A delivery note never asks for payment; its supply orders are shown.
    registro.pasos.clear();
    // The delivery note is stored while FactExt_HabilitarCobro is still set, so skipping payment
    // here comes from its type alone.
    SeguimientoVenta::Documento albaran = grabado(TipoDoc::AlbaranFacturable);
    albaran.pedidosSuministro = true;
    ASSERT_TRUE(seguir(albaran));
    EXPECT_EQ(registro.pasos, QStringList{QStringLiteral("suministro de 1")});
}

TEST_P(SeguimientoVentaTest, UnFalloSeMuestraTerminaElSeguimientoYNoGrabaNada)
{
    parametro("FactExt_HabilitarCobro", true);
    parametro("FactExterna_ModeloEtq", 2);
    SeguimientoVenta::Documento documento = grabado();
    documento.etiquetas = 4;
    // Counts the rows of each table that storing touches, so the failures below can be shown to
    // add nothing.
    const auto filas = [this] {
        QStringList cuentas;
        for (const char *tabla : {"Facturas", "Facturas_Lineas", "Facturas_Impuestos", "Numeracion_Documentos", "Temp_FactExt"})
            cuentas << QString::fromLatin1(tabla) + QLatin1Char('=')
                           + db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabla)).toString();
        return cuentas;
    };
    const QStringList antes = filas();

    documento.impresora = QStringLiteral("ausente");
    // The printer fails first. The single dialog carries the printer's own text under the error
    // title. The labels are enabled by count 4 and model 2, yet they are never reached, and
    // neither is the payment.
    EXPECT_FALSE(seguir(documento));
    ASSERT_EQ(dialogos.texts().size(), 1);
    EXPECT_EQ(dialogos.texts().first(), QStringLiteral("No se encuentra la impresora \"ausente\"."));
    EXPECT_EQ(dialogos.shown().first().title, SeguimientoVenta::TituloError());
    EXPECT_TRUE(registro.pasos.isEmpty());

    // A template that is not in the company's folder is named.
    documento.impresora.clear();
    // The missing template's path is built from the company's ruta plus Rpt/Facturas.xml for an
    // invoice.
    empresa->setRuta(QStringLiteral("/no/existe"));
    EXPECT_FALSE(seguir(documento));
    ASSERT_EQ(dialogos.texts().size(), 2);
    EXPECT_TRUE(dialogos.texts().last().contains(QStringLiteral("/no/existe/Rpt/Facturas.xml"))) << dialogos.texts().last().toStdString();

    // A payment the cash register refuses is told.
    empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    // With the template folder restored, printing succeeds and the refused payment becomes the
    // failure reported.
    registro.pago = SeguimientoVenta::Pago{{Currency::fromDouble(62.02)}, 1, 0};
    registro.errorCaja = QStringLiteral("La caja está cerrada.");
    EXPECT_FALSE(seguir(documento));
    EXPECT_EQ(dialogos.texts().last(), QStringLiteral("La caja está cerrada."));
    // None of the three failed runs changed any of the row counts.
    EXPECT_EQ(filas(), antes);
}

// Runs each test once for each engine the macro covers.
INSTANTIATE_ON_BOTH_ENGINES(SeguimientoVentaTest);

}
