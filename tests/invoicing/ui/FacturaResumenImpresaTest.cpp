#include "invoicing/FacturacionDePrueba.h"

#include "printing/ReportRenderer.h"
#include "sales/impresion/InformeVenta.h"
#include "sales/documento/TiposDocumento.h"
#include "support/RenglonesImpresos.h"

namespace {

LineaVenta articulo(int codigo, const char *descripcion, double unidades, double precio, int tipo, double descuento = 0)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = QString::fromUtf8(descripcion);
    linea.unidades = Currency::fromDouble(unidades);
    linea.precio = Currency::fromDouble(precio);
    linea.pDescuento = Currency::fromDouble(descuento);
    linea.tipoImpuestoAplicado = tipo;
    return linea;
}

// Two delivery notes stored as the sales window stores them (numbered on from 1 in the order the
// cases run), invoiced together in each layout and printed on the program's invoice template:
//   the first: 22 at 3 % and 26.97 at 7 % (48.97), less 10 % (4.90) and 5 % (2.20), plus 2 % of
//   expenses (0.84): base 42.71;
//   the second: 10 at 3 %, less an amount of 1.00: base 9.00.
class FacturaResumenImpresaTest : public FacturacionTest
{
protected:
    void SetUp() override
    {
        FacturacionTest::SetUp();
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    }

    void albaranVentana(int cliente, QList<LineaVenta> lineas, double dto1, int tDto1, double dto2, double gdf)
    {
        DocumentoVenta nota;
        nota.tipoDoc = TipoDoc::AlbaranFacturable;
        CabeceraVenta &c = nota.cabecera;
        c.serie = 1;
        c.fecha = QDate(2026, 12, 10);
        c.almacen = 1;
        c.cliente = cliente;
        c.formaPago = 3;
        c.dto1 = Currency::fromDouble(dto1);
        c.tDto1 = tDto1;
        c.dto2 = Currency::fromDouble(dto2);
        c.gdf = Currency::fromDouble(gdf);
        nota.lineas = std::move(lineas);
        const ResultadoGrabacion grabado = grabar(nota);
        ASSERT_TRUE(grabado.correcto()) << grabado.mensaje.toStdString();
    }

    // The customer's two notes invoiced in its layout; answers the invoice printed.
    QStringList facturarEImprimir(int layout)
    {
        const int codigo = 10 + layout;
        cliente({.codigo = codigo, .tipoImpresion = layout});
        albaranVentana(codigo, {articulo(1, "Gofio", 10, 2.2, 1), articulo(2, "Queso", 3, 9.99, 2, 10)}, 10, CabeceraVenta::Porcentaje, 5, 2);
        albaranVentana(codigo, {articulo(3, "Mojo", 4, 2.5, 1)}, 1, CabeceraVenta::Importe, 0, 0);
        const GeneracionFacturas::Resultado resultado = facturar();
        EXPECT_TRUE(resultado.correcto()) << resultado.error.toStdString();
        if (resultado.facturas.size() != 1)
            return {};
        const ClaveVenta clave{2026, 1, resultado.facturas.front().numero, TipoDoc::Factura};
        return renglonesImpresos(ReportRenderer(QDate(2026, 12, 13)).render(InformeVenta::Preparar(db->main, *empresa, clave)));
    }
};

struct Caso
{
    int layout;
    QStringList renglones;   // printed in this order, among others; a row may end another
};

TEST_P(FacturaResumenImpresaTest, CadaPresentacionImprimeLineasYAjustesQueDanLaBase)
{
    const Caso casos[] = {
        // Each note's base on its line; the lines alone add up to the base.
        {0, {"Albarán 1/1 de 10/12/2026 42,71", "Albarán 1/2 de 10/12/2026 9,00", "Base imponible 51,71"}},
        // Each note's discounts beside its lines; the invoice's header carries their sum.
        {1, {"Albarán 1/3 de 10/12/2026", "DESCUENTO... 10,00 -4,90", "DESCUENTO... 5,00 -2,20", "Albarán 1/4 de 10/12/2026",
             "DESCUENTO... 10,00 -1,00", "Suma 58,97", "Descuento -5,90", "Descuento -2,20", "Gastos financieros 0,84",
             "Base imponible 51,71"}},
        // The notes' lines merged, their discounts and expenses added up.
        {3, {"Suma 58,97", "Descuento -5,90", "Descuento -2,20", "Gastos financieros 0,84", "Base imponible 51,71"}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.layout);
        const QStringList renglones = facturarEImprimir(caso.layout);
        const QString texto = renglones.join(QLatin1Char('\n'));
        qsizetype desde = 0;
        for (const QString &esperado : caso.renglones) {
            const auto en = std::find_if(renglones.begin() + desde, renglones.end(),
                                         [&](const QString &renglon) { return renglon == esperado || renglon.endsWith(QLatin1Char(' ') + esperado); });
            ASSERT_NE(en, renglones.end()) << esperado.toStdString() << "\n" << texto.toStdString();
            desde = en - renglones.begin() + 1;
        }
        if (caso.layout != 0)
            EXPECT_EQ(descuadreImpreso(renglones), QString()) << texto.toStdString();
    }
}

INSTANTIATE_ON_BOTH_ENGINES(FacturaResumenImpresaTest);

}
