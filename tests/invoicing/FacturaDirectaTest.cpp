/*
 * Saves one sales document first as an invoice and then as a billable note, and runs batch
 * invoicing over that note. It then compares the two invoices' base, taxes, total and per-rate tax
 * rows as text, and checks the boxes and weight on the batch invoice's lines.
 */
#include "invoicing/FacturacionDePrueba.h"

#include "sales/lineas/PreciosVenta.h"
#include "sales/documento/TiposDocumento.h"

namespace {

using FacturaDirectaTest = FacturacionTest;

// Every line gets 2 boxes and weight 1.25, which the last check looks for on the batch invoice's
// lines.
LineaVenta articulo(int codigo, double unidades, double precio, double descuento, int tipo)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = QStringLiteral("Artículo %1 d'oro").arg(codigo);
    linea.unidades = Currency::fromDouble(unidades);
    linea.precio = Currency::fromDouble(precio);
    linea.pDescuento = Currency::fromDouble(descuento);
    linea.tipoImpuestoAplicado = tipo;
    linea.bultos = 2;
    linea.peso = Currency::fromDouble(1.25);
    return linea;
}

// The same lines typed as an invoice in the sales window and delivered on a note that batch
// invoicing bills give the same base, taxes and total, per rate and in all.
TEST_P(FacturaDirectaTest, ABatchInvoiceHasTheCentsOfTheDirectInvoiceOfItsLines)
{
    // Print type 2 bills each note on its own invoice.
    cliente({.codigo = 430, .tipoImpresion = 2});
    DocumentoVenta documento;
    documento.tipoDoc = TipoDoc::Factura;
    CabeceraVenta &c = documento.cabecera;
    c.serie = 1;
    c.fecha = QDate(2026, 12, 10);
    c.almacen = 1;
    c.cliente = 430;
    c.formaPago = 3;
    c.dto1 = Currency::fromDouble(3.33);   // an amount shared among the rates
    c.tDto1 = CabeceraVenta::Importe;
    c.dto2 = Currency::fromDouble(2.5);
    c.portes = CabeceraVenta::Debidos;
    c.vPortes = Currency::fromDouble(6);
    c.tPortes = CabeceraVenta::Importe;
    // Lines fall under tax types 2 and 1, giving the two rate rows counted later.
    documento.lineas = {articulo(1, 3, 9.99, 5, 2), articulo(2, 7, 1.15, 0, 1), articulo(3, 1.5, 33.333, 12.5, 2)};
    // Each line's amount is set from its units, price and discount before either save.
    for (LineaVenta &linea : documento.lineas)
        linea.importeLinea = PreciosVenta::Calcular_Importe(linea.unidades, linea.precio, linea.pDescuento);

    const ResultadoGrabacion directa = grabar(documento);
    ASSERT_TRUE(directa.correcto()) << directa.mensaje.toStdString();
    // The same document is saved again with only its type changed.
    documento.tipoDoc = TipoDoc::AlbaranFacturable;
    const ResultadoGrabacion albaran = grabar(documento);
    ASSERT_TRUE(albaran.correcto()) << albaran.mensaje.toStdString();

    // Default criteria cover series 1, warehouse 1 and the note's date, so the one note yields the
    // one invoice expected.
    const GeneracionFacturas::Resultado resultado = facturar();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    ASSERT_EQ(resultado.facturas.size(), 1);
    const int lote = resultado.facturas.front().numero;
    EXPECT_EQ(lote, directa.numero + 1);   // one counter for both paths

    // Returns the header's base, taxes and total, then one type:base:amount entry per tax row
    // ordered by type, all as text for an exact cent comparison.
    const auto cifras = [&](int numero, int tipoDoc) {
        ResultSet f = db->main.query(QStringLiteral("SELECT ImporteB, Impuestos, Total FROM Facturas WHERE Serie = 1 AND Codigo = ? AND TipoDoc = ?"),
                                     {numero, tipoDoc});
        EXPECT_TRUE(f.next());
        QStringList texto{f.money(QStringLiteral("ImporteB")).toString(), f.money(QStringLiteral("Impuestos")).toString(),
                          f.money(QStringLiteral("Total")).toString()};
        ResultSet t = db->main.query(QStringLiteral("SELECT Tipo, Base, Importe FROM Facturas_Impuestos WHERE Serie = 1 AND Codigo = ? AND TipoDoc = ? ORDER BY Tipo"),
                                     {numero, tipoDoc});
        while (t.next())
            texto << QStringLiteral("%1:%2:%3").arg(t.integer(QStringLiteral("Tipo"))).arg(t.money(QStringLiteral("Base")).toString(),
                                                                                        t.money(QStringLiteral("Importe")).toString());
        return texto;
    };
    const QStringList esperadas = cifras(directa.numero, TipoDoc::Factura);
    EXPECT_EQ(esperadas.size(), 5);   // two rates
    // The batch invoice must give the same list, header and rate rows alike.
    EXPECT_EQ(cifras(lote, TipoDoc::Factura), esperadas);
    // The lines keep their boxes and weight.
    EXPECT_EQ(filas(QStringLiteral("Facturas_Lineas"), QStringLiteral("Codigo = %1 AND TipoDoc = 1 AND Bultos = 2 AND Peso = 1.25").arg(lote)), 3);
}

INSTANTIATE_ON_BOTH_ENGINES(FacturaDirectaTest);

} // namespace
