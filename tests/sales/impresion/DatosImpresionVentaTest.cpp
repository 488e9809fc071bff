/*
 * Checks what DatosImpresionVenta::Leer reads to print a sale saved from the FacturaDePrueba
 * fixture: rows per line that also carry header, issuer and customer fields; one row per tax rate;
 * due-date rows; and the customer's copy count, all fetched in four statements. Further tests vary
 * the payment form, the customer's payment days, the pending-delivery note, a customer typed per
 * document, missing keys, and long or hostile texts. Each TEST_P runs on both engines, and a plain
 * table test checks MencionLegal's text for each tax regime.
 */
#include "sales/impresion/FacturaDePrueba.h"

#include "printing/ReportError.h"
#include "printing/TextoImpreso.h"
#include "sales/impresion/DatosImpresionVenta.h"
#include "support/TextosHostiles.h"

namespace {

class DatosImpresionVentaTest : public FacturaDePrueba
{
protected:
    // Reads column nombre of row fila. dinero turns the same value into Currency so that amounts
    // compare exactly against Currency::fromDouble.
    QVariant campo(const RowDataSource &filas, int fila, const char *nombre) const
    {
        return filas.value(fila, QString::fromLatin1(nombre));
    }
    Currency dinero(const RowDataSource &filas, int fila, const char *nombre) const
    {
        return Currency::fromVariant(campo(filas, fila, nombre));
    }
};

TEST_P(DatosImpresionVentaTest, UnaFacturaTraeEmisorDestinatarioLineasImpuestosYVencimientosConCuatroSentencias)
{
    const ClaveVenta clave = grabarFactura();
    // The counter is read after saving, so only Leer's statements are counted. Four holds with
    // four lines here and with five in the 30/60 test, so the count does not grow per line.
    const qint64 antes = db->main.statementCount();
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, clave);
    EXPECT_EQ(db->main.statementCount() - antes, 4);

    const RowDataSource &lineas = *datos.lineas;
    ASSERT_EQ(lineas.rowCount(), 4);
    // Header fields repeat on every line row, not only the first, so the report can read them from
    // any row.
    for (int fila = 0; fila < lineas.rowCount(); ++fila) {
        EXPECT_EQ(campo(lineas, fila, "Numero").toString(), QStringLiteral("2/1"));
        EXPECT_EQ(campo(lineas, fila, "Cliente_Nif").toString(), QStringLiteral("B38000001"));
    }
    EXPECT_EQ(campo(lineas, 0, "Titulo").toString(), QStringLiteral("FACTURA"));
    EXPECT_EQ(campo(lineas, 0, "Fecha").toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(campo(lineas, 0, "Empresa_Nombre").toString(), NombreEmpresa);
    EXPECT_EQ(campo(lineas, 0, "Empresa_Nif").toString(), QStringLiteral("B35123456"));
    EXPECT_EQ(campo(lineas, 0, "Empresa_Poblacion").toString(), QStringLiteral("35005 Las Palmas de Gran Canaria (Las Palmas)"));
    EXPECT_EQ(campo(lineas, 0, "Cliente_Nombre").toString(), QStringLiteral("Comercial Teide, S.L."));
    EXPECT_EQ(campo(lineas, 0, "Cliente_Direccion").toString(), QStringLiteral("C/ Castillo, 12"));
    // A town that is its own province is not repeated.
    EXPECT_EQ(campo(lineas, 0, "Cliente_Poblacion").toString(), QStringLiteral("38001 Santa Cruz de Tenerife"));
    EXPECT_EQ(campo(lineas, 0, "FormaPago").toString(), QStringLiteral("Recibo a 30 días"));
    EXPECT_EQ(campo(lineas, 0, "Impuesto").toString(), QStringLiteral("IGIC"));
    // A taxed sale without reverse charge carries an empty legal mention.
    EXPECT_EQ(campo(lineas, 0, "Mencion_Legal").toString(), QString());

    EXPECT_EQ(campo(lineas, 0, "Descripcion").toString(), QStringLiteral("Gofio de millo 'El Molino' 1 kg"));
    // Row 0 is 10 units at 2.20, which is 22.00, with no discount, so its PDescuento is null
    // rather than zero.
    EXPECT_EQ(dinero(lineas, 0, "Importe"), Currency::fromDouble(22));
    EXPECT_TRUE(campo(lineas, 0, "PDescuento").isNull());
    // 3 x 9.99 less 10 %.
    EXPECT_EQ(dinero(lineas, 1, "PDescuento"), Currency::fromDouble(10));
    EXPECT_EQ(dinero(lineas, 1, "Importe"), Currency::fromDouble(26.97));
    // Each article line prints the rate of the tax type it was stored with.
    EXPECT_EQ(dinero(lineas, 0, "PorcImpuesto"), Currency::fromDouble(7));
    EXPECT_EQ(dinero(lineas, 1, "PorcImpuesto"), Currency::fromDouble(3));
    // A comment is its text alone.
    EXPECT_EQ(campo(lineas, 2, "Descripcion").toString(), QStringLiteral("Entregado en mano"));
    for (const char *vacio : {"Articulo", "Unidades", "Precio", "Importe", "PorcImpuesto"})
        EXPECT_TRUE(campo(lineas, 2, vacio).isNull()) << vacio;

    // 22 + 10 at 7 %, 26.97 at 3 %.
    const RowDataSource &impuestos = *datos.impuestos;
    ASSERT_EQ(impuestos.rowCount(), 2);
    EXPECT_EQ(dinero(impuestos, 0, "Porcentaje"), Currency::fromDouble(7));
    EXPECT_EQ(dinero(impuestos, 0, "Base"), Currency::fromDouble(32));
    // 32 x 7 % is exactly 2.24, while 26.97 x 3 % is 0.8091, which rounds to 0.81.
    EXPECT_EQ(dinero(impuestos, 0, "Cuota"), Currency::fromDouble(2.24));
    EXPECT_EQ(dinero(impuestos, 1, "Porcentaje"), Currency::fromDouble(3));
    EXPECT_EQ(dinero(impuestos, 1, "Base"), Currency::fromDouble(26.97));
    EXPECT_EQ(dinero(impuestos, 1, "Cuota"), Currency::fromDouble(0.81));
    // ImporteB is the base, 32 + 26.97 = 58.97, and Total adds both quotas: 58.97 + 2.24 + 0.81 =
    // 62.02.
    EXPECT_EQ(dinero(lineas, 0, "ImporteB"), Currency::fromDouble(58.97));
    EXPECT_EQ(dinero(lineas, 0, "Total"), Currency::fromDouble(62.02));

    // Paid by receipt at 30 days: due 30 days after the invoice date, not on it.
    ASSERT_EQ(datos.vencimientos->rowCount(), 1);
    // 13/12/2026 plus 30 days is 18 days to the end of December and 12 more into January.
    EXPECT_EQ(campo(*datos.vencimientos, 0, "Vencimiento").toDate(), QDate(2027, 1, 12));
    EXPECT_EQ(campo(*datos.vencimientos, 0, "FormaPago").toString(), QStringLiteral("Recibo a 30 días"));
    EXPECT_EQ(dinero(*datos.vencimientos, 0, "Importe"), Currency::fromDouble(62.02));
    // The customer takes three copies of its invoices.
    EXPECT_EQ(datos.copiasCliente, 3);
}

// A 30/60 invoice prints two due dates on the customer's payment days, whose amounts add up to the
// invoice's total, still with four statements.
TEST_P(DatosImpresionVentaTest, UnaFactura30_60LlevaDosVencimientosEnLosDiasDePagoQueSumanElTotal)
{
    // Payment days 10 and 25 go to this customer only, and the WHERE leaves the other customer as
    // it was.
    db->main.execute(QStringLiteral("UPDATE Clientes SET DiaPago_1 = 10, DiaPago_2 = 25 WHERE Cod_Empresa = ? AND Codigo = ?"),
                     {Empresa, Cliente});
    factura.cabecera.formaPago = FormaPago3060;
    // One unit at 0.05 with tax type 1 raises the 7 % base to 32.05; its quota of 2.2435 still
    // rounds to 2.24.
    factura.lineas.append(VentaDePrueba::articulo(4, QStringLiteral("Aceite de oliva 1 l"), 1, 0.05, 1));
    const ClaveVenta clave = grabarFactura();
    const qint64 antes = db->main.statementCount();
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, clave);
    EXPECT_EQ(db->main.statementCount() - antes, 4);

    // 62.02 + 0.05 at 7 %: 62.07, which does not split into two equal halves.
    const Currency total = dinero(*datos.lineas, 0, "Total");
    EXPECT_EQ(total, Currency::fromDouble(62.07));
    const RowDataSource &vencimientos = *datos.vencimientos;
    ASSERT_EQ(vencimientos.rowCount(), 2);
    // 13/12/2026 + 30 days is 12/01/2027 and + 60 days 11/02/2027, each moved on to the 25th.
    EXPECT_EQ(campo(vencimientos, 0, "Vencimiento").toDate(), QDate(2027, 1, 25));
    EXPECT_EQ(campo(vencimientos, 1, "Vencimiento").toDate(), QDate(2027, 2, 25));
    // Halving 62.07 leaves a cent over, and the first instalment takes it: 31.04, then 31.03.
    EXPECT_EQ(dinero(vencimientos, 0, "Importe"), Currency::fromDouble(31.04));
    EXPECT_EQ(dinero(vencimientos, 1, "Importe"), Currency::fromDouble(31.03));
    EXPECT_EQ(dinero(vencimientos, 0, "Importe") + dinero(vencimientos, 1, "Importe"), total);
    for (int fila = 0; fila < vencimientos.rowCount(); ++fila)
        EXPECT_EQ(campo(vencimientos, fila, "FormaPago").toString(), QStringLiteral("Transferencia 30/60"));
}

// Cash makes no due dates of its own: the whole total falls due on the invoice date, whatever the
// customer's payment days.
TEST_P(DatosImpresionVentaTest, UnaFormaSinPlazosVenceEnteraEnLaFechaDeLaFactura)
{
    // This form is inserted with only a code and a name, and none of the instalment columns.
    db->main.execute(QStringLiteral("INSERT INTO Formas_Pago (Codigo, Nombre) VALUES (1, 'Contado')"));
    // This UPDATE has no WHERE, so every customer gets payment days 10 and 25, yet the due date
    // still stays on the invoice date.
    db->main.execute(QStringLiteral("UPDATE Clientes SET DiaPago_1 = 10, DiaPago_2 = 25"));
    factura.cabecera.formaPago = 1;
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, grabarFactura());
    ASSERT_EQ(datos.vencimientos->rowCount(), 1);
    EXPECT_EQ(campo(*datos.vencimientos, 0, "Vencimiento").toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(dinero(*datos.vencimientos, 0, "Importe"), dinero(*datos.lineas, 0, "Total"));
}

TEST_P(DatosImpresionVentaTest, LaNotaDePendienteLlevaSoloLasLineasPorEntregar)
{
    // The last argument asks for the pending-delivery note, which keeps only the fixture's fourth
    // line: article 3 with 2 units.
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, grabarFactura(), true);
    ASSERT_EQ(datos.lineas->rowCount(), 1);
    EXPECT_EQ(campo(*datos.lineas, 0, "Titulo").toString(), QStringLiteral("PENDIENTE DE ENTREGA"));
    EXPECT_EQ(campo(*datos.lineas, 0, "Articulo").toInt(), 3);
    EXPECT_EQ(dinero(*datos.lineas, 0, "Unidades"), Currency::fromDouble(2));
}

TEST_P(DatosImpresionVentaTest, UnClienteConDatosPorDocumentoEsQuienNombraElDocumento)
{
    // Customer 9 is stored with an empty name and NIF, so the delivery data typed on the document
    // fill the printed customer fields.
    factura.cabecera.cliente = ClienteVarios;
    factura.cabecera.entrega.nombre = QStringLiteral("María O'Shea Pérez");
    factura.cabecera.entrega.nif = QStringLiteral("42817365J");
    factura.cabecera.entrega.direccion = QStringLiteral("Plaza de Santa Ana, 1");
    factura.cabecera.entrega.cp = QStringLiteral("35001");
    factura.cabecera.entrega.localidad = QStringLiteral("Las Palmas de Gran Canaria");
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, grabarFactura());
    EXPECT_EQ(campo(*datos.lineas, 0, "Cliente_Nombre").toString(), QStringLiteral("María O'Shea Pérez"));
    EXPECT_EQ(campo(*datos.lineas, 0, "Cliente_Nif").toString(), QStringLiteral("42817365J"));
    // No province is typed, so the town prints without a province in parentheses.
    EXPECT_EQ(campo(*datos.lineas, 0, "Cliente_Poblacion").toString(), QStringLiteral("35001 Las Palmas de Gran Canaria"));
}

TEST_P(DatosImpresionVentaTest, UnDocumentoQueNoEstaOUnTipoQueNoSeGuardaLoDicen)
{
    const ClaveVenta clave = grabarFactura();
    // Three keys next to the saved one: the next code, the previous year, and the same number as a
    // facturable delivery note. Each must raise a ReportError whose message starts with the
    // missing-document text.
    for (const ClaveVenta &otra : {ClaveVenta{clave.ejercicio, clave.serie, clave.codigo + 1, clave.tipoDoc},
                                   ClaveVenta{clave.ejercicio - 1, clave.serie, clave.codigo, clave.tipoDoc},
                                   ClaveVenta{clave.ejercicio, clave.serie, clave.codigo, TipoDoc::AlbaranFacturable}}) {
        try {
            DatosImpresionVenta::Leer(db->main, *empresa, otra);
            // This line is reached only if Leer returned without throwing.
            ADD_FAILURE() << "se leyó un documento que no existe";
        } catch (const ReportError &error) {
            EXPECT_TRUE(error.message().startsWith(QStringLiteral("No existe el documento"))) << error.message().toStdString();
        }
    }
    // A key of this document kind must also throw, but here any ReportError message is accepted.
    EXPECT_THROW(DatosImpresionVenta::Leer(db->main, *empresa, {2026, 2, 1, TipoDoc::AlbaranServicioTecnico}), ReportError);
}

TEST_P(DatosImpresionVentaTest, LosTextosHostilesLleganComoSeGuardaron)
{
    // The hostile texts are read from the source tree, and an empty list would let the loops below
    // prove nothing.
    const QStringList hostiles = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(hostiles.isEmpty());
    // Every line becomes a comment holding one text, and the last text also goes into the
    // observations.
    factura.lineas.clear();
    for (const QString &texto : hostiles)
        factura.lineas.append(VentaDePrueba::comentario(texto));
    factura.cabecera.observ = hostiles.last();
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, grabarFactura());
    // There must be one row per text, so no text may be dropped, split or merged, and each must
    // read back unchanged.
    ASSERT_EQ(datos.lineas->rowCount(), hostiles.size());
    for (int fila = 0; fila < hostiles.size(); ++fila)
        EXPECT_EQ(campo(*datos.lineas, fila, "Descripcion").toString(), hostiles[fila]);
    EXPECT_EQ(campo(*datos.lineas, 0, "Observ").toString(), hostiles.last());
}

// A text longer than paper shows is read and printed cut, ending in "…"; one that fits is whole.
TEST_P(DatosImpresionVentaTest, LasObservacionesYDescripcionesLargasSeImprimenCortadas)
{
    const QString frase = QStringLiteral("Entregar en el almacén de O'Brien. ");
    // Ten more repetitions than would fit ensure that the text runs past LongitudMaxima.
    const QString largo = frase.repeated(TextoImpreso::LongitudMaxima / frase.size() + 10);
    const QString justo = largo.left(TextoImpreso::LongitudMaxima);
    // The cut keeps LongitudMaxima - 1 characters and adds the ellipsis, so it is exactly
    // LongitudMaxima long, the same length as justo, which stays whole.
    const QString cortado = largo.left(TextoImpreso::LongitudMaxima - 1) + QStringLiteral("…");
    factura.cabecera.observ = largo;
    factura.cabecera.observ2 = justo;
    factura.lineas = {VentaDePrueba::comentario(largo), VentaDePrueba::comentario(justo)};
    const DatosImpresionVenta datos = DatosImpresionVenta::Leer(db->main, *empresa, grabarFactura());
    ASSERT_EQ(datos.lineas->rowCount(), 2);
    EXPECT_EQ(campo(*datos.lineas, 0, "Observ").toString(), cortado);
    EXPECT_EQ(campo(*datos.lineas, 0, "Observ2").toString(), justo);
    EXPECT_EQ(campo(*datos.lineas, 0, "Descripcion").toString(), cortado);
    EXPECT_EQ(campo(*datos.lineas, 1, "Descripcion").toString(), justo);
}

// Runs every TEST_P above on both engines; MencionLegalTest below is a plain TEST that uses no
// database.
INSTANTIATE_ON_BOTH_ENGINES(DatosImpresionVentaTest);

// One row of the legal-mention table: the four numbers passed to MencionLegal and the text
// expected back.
struct Mencion
{
    int regimen;
    int modelo;
    int causa;
    int inversion;
    const char *texto;
};

TEST(MencionLegalTest, CadaRegimenLlevaSuTextoLegal)
{
    // Model 0 picks the IGIC texts and model 1 the IVA ones. Under ConImpuesto only reverse charge
    // gives a text. Causes 2 and 6 have texts of their own, while cause 8 gets the same general
    // exemption text as cause 0.
    const Mencion casos[] = {
        {RegimenImpuesto::ConImpuesto, 0, 0, 0, ""},
        {RegimenImpuesto::ConImpuesto, 1, 0, 1, "Inversión del sujeto pasivo (artículo 84.Uno.2º de la Ley 37/1992)."},
        {RegimenImpuesto::ConImpuesto, 0, 0, 1, "Inversión del sujeto pasivo (artículo 19.1.2º de la Ley 20/1991)."},
        {RegimenImpuesto::Exenta, 0, 0, 0, "Operación exenta del IGIC (artículo 10 de la Ley 20/1991)."},
        {RegimenImpuesto::Exenta, 1, 0, 0, "Operación exenta del IVA (artículo 20 de la Ley 37/1992)."},
        {RegimenImpuesto::Exenta, 0, 2, 0, "Operación exenta por el Art. 11 Ley 20/1991."},
        {RegimenImpuesto::Exenta, 0, 6, 0, "Operación exenta por el Art. 47 Ley 19/1994."},
        {RegimenImpuesto::Exenta, 0, 8, 0, "Operación exenta del IGIC (artículo 10 de la Ley 20/1991)."},
        {RegimenImpuesto::Exportacion, 0, 0, 0, "Exportación exenta del IGIC (artículo 11 de la Ley 20/1991)."},
        {RegimenImpuesto::Exportacion, 1, 0, 0, "Exportación exenta del IVA (artículo 21 de la Ley 37/1992)."},
    };
    // Failures print the regime, model and cause so the rows can be told apart.
    for (const Mencion &caso : casos)
        EXPECT_EQ(DatosImpresionVenta::MencionLegal(caso.regimen, caso.modelo, caso.causa, caso.inversion), QString::fromUtf8(caso.texto))
            << caso.regimen << "/" << caso.modelo << "/" << caso.causa;
}

}
