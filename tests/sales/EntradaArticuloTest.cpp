/*
 * Tests EntradaArticulo, which loads an article, typed by code or bar code, into a sales line. It
 * fills the line from the article and its price, asks questions through a scripted dialog stub,
 * and returns a Resultado: loaded, cancelled, blocked, empty, unknown or to be created. The
 * fixture builds a new EntradaArticulo for each entry, wired to its articles, stock, dialogs and
 * selectors, with rules read from the company and prices taken from the fixture's price query.
 * Tests change the database with SQL and company parameters before entering, then check the line,
 * the result and the texts and titles of the dialogs shown.
 */
#include "sales/LineasDePrueba.h"

#include "sales/documento/TiposDocumento.h"

namespace {

using Resultado = EntradaArticulo::Resultado;

const QString Atencion = QStringLiteral("¡ Atención !");

class EntradaArticuloTest : public LineasTest
{
protected:
    // Each entry goes through nueva, so the rules are read from the company again and take in a
    // parameter set just before, such as TallaColorUnica or the pending-orders warning.
    Resultado entrar(int articulo, LineaVenta &entrada) { return nueva().Entrar(articulo, contexto, entrada); }
    EntradaArticulo &nueva()
    {
        // The previous instance held here is destroyed on the next call, so a reference from nueva
        // serves only the entry made with it.
        entradaArticulo = std::make_unique<EntradaArticulo>(
            *articulos,
            [this](const ConsultaPrecio &consulta, QString &error) {
                // The price callback returns the query's result and writes the query's last error
                // into error, whether or not a price came back.
                std::optional<PrecioVenta> precio = precios->Consultar(consulta);
                error = precios->ultimoError();
                return precio;
            },
            *existencias, dialogos, selectores, EntradaArticulo::Reglas::leer(*empresa));
        return *entradaArticulo;
    }
    Resultado entrar(int articulo)
    {
        // For tests that check only the result and the dialogs, the filled line is discarded.
        LineaVenta entrada;
        return entrar(articulo, entrada);
    }
    void sql(const char *texto) { db->main.execute(QString::fromUtf8(texto)); }
};

TEST_P(EntradaArticuloTest, AnArticleComesPricedWithItsDataAndTheTypedQuantity)
{
    // Units per box, weight and serial-number control are set so the test can see that each is
    // copied into the line.
    sql("UPDATE Articulos SET UxCaja = 12, Peso = 1.5, Control_NSeries = 1 WHERE Cod_Empresa = 1 AND Codigo = 100");
    sql("UPDATE Articulos_Tarifas SET Dto = 10 WHERE Cod_Empresa = 1 AND Cod_Articulo = 100");
    contexto.incrementoDocumento = importe("10");
    LineaVenta entrada;
    entrada.unidades = importe("3");

    // The typed 3 units survive loading, the tariff's Dto becomes the line's discount, and the
    // amount must equal PreciosVenta::Calcular_Importe of 3, 2.75 and 10. No dialog is shown.
    ASSERT_EQ(entrar(100, entrada), Resultado::Cargado);

    EXPECT_EQ(entrada.codArticulo, 100);
    EXPECT_EQ(entrada.descripcion, QStringLiteral("AGUA MINERAL 1,5 L"));
    EXPECT_EQ(entrada.uxCaja, importe("12"));
    EXPECT_EQ(entrada.peso, importe("1.5"));
    EXPECT_TRUE(entrada.controlNSerie);
    EXPECT_EQ(entrada.unidades, importe("3"));
    EXPECT_EQ(entrada.precio, importe("2.75"));
    EXPECT_EQ(entrada.pDescuento, importe("10"));
    EXPECT_EQ(entrada.importeLinea, PreciosVenta::Calcular_Importe(importe("3"), importe("2.75"), importe("10")));
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(EntradaArticuloTest, AnArticleWithoutDescriptionKeepsTheOneItsLineHad)
{
    // A tariff price is added for 201, so the entry loads and the only thing under test is the
    // empty description.
    sql("UPDATE Articulos SET Descripcion = '' WHERE Cod_Empresa = 1 AND Codigo = 201");
    sql("INSERT INTO Articulos_Tarifas (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Pvp) VALUES (1, 1, 201, 3)");
    LineaVenta cambiada;
    cambiada.codArticulo = 201;
    cambiada.descripcion = QStringLiteral("Atún en lata de 3 kg");
    // The line already held article 201, so its own description is kept.
    ASSERT_EQ(entrar(201, cambiada), Resultado::Cargado);
    EXPECT_EQ(cambiada.descripcion, QStringLiteral("Atún en lata de 3 kg"));

    LineaVenta otra;
    otra.codArticulo = 100;
    otra.descripcion = QStringLiteral("AGUA MINERAL 1,5 L");
    // This line held article 100, so it takes 201's empty description instead of keeping its own.
    ASSERT_EQ(entrar(201, otra), Resultado::Cargado);
    EXPECT_TRUE(otra.descripcion.isEmpty());
}

// The quality dimensions of an article: none, the one size and colour, or the matrix picker.
TEST_P(EntradaArticuloTest, QualitiesComeFromTheMatrixOrAreTheOneSizeAndColour)
{
    // Quality 1 has sizes S and M and quality 2 has the colour Rojo; article 200 uses them as its
    // X and Y.
    sql("INSERT INTO Cualidades (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Tallas'), (1, 2, 'Colores')");
    sql("INSERT INTO Cualidades_Des (Cod_Empresa, Cod_Cualidad, Codigo, Nombre) VALUES (1, 1, 1, 'S'), (1, 1, 2, 'M'), (1, 2, 7, 'Rojo')");
    sql("UPDATE Articulos SET CualidadX = 1, CualidadY = 2 WHERE Cod_Empresa = 1 AND Codigo = 200");

    LineaVenta entrada;
    // The selector stub is given its answer before the entry and records each matrix it is
    // offered, here with every value of both qualities.
    selectores.cualidades.enqueue(CualidadesElegidas{{2, QStringLiteral("M")}, {7, QStringLiteral("Rojo")}});
    ASSERT_EQ(entrar(200, entrada), Resultado::Cargado);
    ASSERT_EQ(selectores.mallas.size(), 1);
    EXPECT_EQ(selectores.mallas.first().valoresX, (QList<ValorCualidad>{{1, QStringLiteral("S")}, {2, QStringLiteral("M")}}));
    EXPECT_EQ(selectores.mallas.first().valoresY, (QList<ValorCualidad>{{7, QStringLiteral("Rojo")}}));
    EXPECT_EQ(std::tuple(entrada.cualidadX, entrada.cualidadY, entrada.nombCualidadX, entrada.nombCualidadY),
              std::tuple(2, 7, QStringLiteral("M"), QStringLiteral("Rojo")));

    // Entered again for its line (a change), the article keeps its qualities: no matrix.
    ASSERT_EQ(entrar(200, entrada), Resultado::Cargado);
    EXPECT_EQ(selectores.mallas.size(), 1);
    EXPECT_EQ(entrada.cualidadX, 2);

    // The matrix cancelled: the entry line is emptied.
    LineaVenta nueva;
    // No answer is queued, so the matrix is cancelled.
    EXPECT_EQ(entrar(200, nueva), Resultado::Cancelado);
    EXPECT_EQ(nueva, LineaVenta());

    // With TallaColorUnica at -1 the article takes code 1 and "UNI" for both qualities without a
    // matrix. The count of 2 is the first matrix plus the cancelled one.
    empresa->setParametro(QStringLiteral("TallaColorUnica"), -1);
    LineaVenta unica;
    ASSERT_EQ(entrar(200, unica), Resultado::Cargado);
    EXPECT_EQ(std::tuple(unica.cualidadX, unica.cualidadY, unica.nombCualidadX, unica.nombCualidadY),
              std::tuple(1, 1, QStringLiteral("UNI"), QStringLiteral("UNI")));
    EXPECT_EQ(selectores.mallas.size(), 2);
}

// Blocked articles, the assortment, APA documents and customers' pending orders, as a table.
TEST_P(EntradaArticuloTest, WarningsAndRefusalsOfArticleEntry)
{
    // One row of the table: the SQL that prepares it, the document kind and operation of the
    // context, the answers queued for the dialogs, and the result and dialog texts expected.
    struct Caso
    {
        const char *nombre;
        QStringList preparacion;
        int tipoDoc;
        int operacion;
        QList<DialogButton> respuestas;
        Resultado resultado;
        QStringList textos;
        bool avisoPedidos = true;   // "FactExt_AvisoArtPedClientePendiente"
    };
    const QString bloqueado = QStringLiteral("El artículo está bloqueado. No puede continuar.");
    // A block message is appended to the refusal after two returns; when shown alone, as in
    // "mensaje solo", it has no leading returns.
    const QString mensaje = QStringLiteral("\r\rMensaje:\rSolo por encargo");
    const QString apa = QStringLiteral("El artículo ya pertenece a un documento APA. ¿Desea continuar?");
    const QString pedidos = QStringLiteral("El artículo contiene pedidos pendientes de servir.\r\n\r\n¿Desea continuar?");
    const QString mensajeArticulo = QStringLiteral("UPDATE Articulos SET MensajeBloqueo = 'Solo por encargo' WHERE Cod_Empresa = 1 AND Codigo = 100");
    const QString conAPA = QStringLiteral("INSERT INTO Clientes_PendienteAbono_Lineas (Cod_Empresa, Cod_Almacen, Codigo, Num_Linea, Cod_Articulo, Unidades) "
                                          "VALUES (1, 1, 1, 1, 100, 2)");
    // An order for customer 1 with 5 units of article 100 and 2 served, so 3 remain pending;
    // "pedido servido" changes it to 5 served.
    const QStringList conPedido{
        QStringLiteral("INSERT INTO Pedidos_Clientes (Cod_Empresa, Codigo, Cod_Cliente) VALUES (1, 9, 1)"),
        QStringLiteral("INSERT INTO Pedidos_Clientes_Lineas (Cod_Empresa, Codigo, Num_Linea, Cod_Articulo, Unidades, UnidadesSrv) "
                       "VALUES (1, 9, 1, 100, 5, 2)")};
    const int albaran = TipoDoc::AlbaranFacturable;
    const int presupuesto = TipoDoc::Presupuesto;
    // Cases without answers leave the questions unanswered, which gives Cancelado for the APA and
    // pending-order warnings; answering Yes gives Cargado. The APA question appears only in a
    // credit note, and a budget of an article without location control loads despite its sales
    // block.
    const QList<Caso> casos{
        {"bloqueado", {QStringLiteral("UPDATE Articulos SET Bloqueado = 1 WHERE Cod_Empresa = 1 AND Codigo = 100")}, albaran, 0, {},
         Resultado::Bloqueado, {bloqueado}},
        {"bloqueado con mensaje", {QStringLiteral("UPDATE Articulos SET Bloqueado = 1 WHERE Cod_Empresa = 1 AND Codigo = 100"), mensajeArticulo},
         albaran, 0, {}, Resultado::Bloqueado, {bloqueado + mensaje}},
        {"bloqueado para la venta", {QStringLiteral("UPDATE Articulos SET BloqueadoVenta = 1 WHERE Cod_Empresa = 1 AND Codigo = 100")},
         albaran, 0, {}, Resultado::Bloqueado, {bloqueado}},
        {"bloqueado para la venta en un presupuesto sin ubicación",
         {QStringLiteral("UPDATE Articulos SET BloqueadoVenta = 1, SinControlUbicacion = 1 WHERE Cod_Empresa = 1 AND Codigo = 100")},
         presupuesto, 0, {}, Resultado::Cargado, {}},
        {"fuera de surtido", {QStringLiteral("UPDATE Almacen_Articulos SET Bloqueo = 1 WHERE Cod_Empresa = 1 AND Cod_Almacen = 1 AND Cod_Articulo = 100")},
         albaran, 0, {}, Resultado::Cargado, {QStringLiteral("El artículo solicitado no está en el surtido del almacén: 1")}},
        {"mensaje solo", {mensajeArticulo}, albaran, 0, {}, Resultado::Cargado, {QStringLiteral("Mensaje:\rSolo por encargo")}},
        {"APA en un abono, no sigue", {conAPA}, albaran, OperacionVenta::Abono, {}, Resultado::Cancelado, {apa}},
        {"APA en un abono, sigue", {conAPA}, albaran, OperacionVenta::Abono, {DialogButton::Yes}, Resultado::Cargado, {apa}},
        {"APA en una venta", {conAPA}, albaran, OperacionVenta::Venta, {}, Resultado::Cargado, {}},
        {"pedido pendiente, no sigue", conPedido, albaran, 0, {}, Resultado::Cancelado, {pedidos}},
        {"pedido pendiente, sigue", conPedido, albaran, 0, {DialogButton::Yes}, Resultado::Cargado, {pedidos}},
        {"pedido pendiente sin aviso", conPedido, albaran, 0, {}, Resultado::Cargado, {}, false},
        {"pedido servido", {conPedido[0], QString(conPedido[1]).replace(QStringLiteral("5, 2)"), QStringLiteral("5, 5)"))}, albaran, 0, {},
         Resultado::Cargado, {}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // The cases share one database, so blocks, block messages, the assortment, APA lines and
        // orders left by an earlier case are cleared first.
        db->main.execute(QStringLiteral("UPDATE Articulos SET Bloqueado = 0, BloqueadoVenta = 0, SinControlUbicacion = 0, MensajeBloqueo = '' "
                                        "WHERE Cod_Empresa = 1 AND Codigo = 100"));
        db->main.execute(QStringLiteral("UPDATE Almacen_Articulos SET Bloqueo = 0 WHERE Cod_Empresa = 1"));
        for (const char *tabla : {"Clientes_PendienteAbono_Lineas", "Pedidos_Clientes", "Pedidos_Clientes_Lineas"})
            db->main.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        // -1 turns the pending-orders warning on and 0 turns it off.
        empresa->setParametro(QStringLiteral("FactExt_AvisoArtPedClientePendiente"), caso.avisoPedidos ? -1 : 0);
        for (const QString &preparar : caso.preparacion)
            db->main.execute(preparar);
        contexto.tipoDoc = caso.tipoDoc;
        contexto.operacion = caso.operacion;
        // Cleared so the texts compared belong to this case only.
        dialogos.clear();
        for (DialogButton respuesta : caso.respuestas)
            dialogos.answer(respuesta);

        EXPECT_EQ(entrar(100), caso.resultado);
        EXPECT_EQ(dialogos.texts(), caso.textos);
        for (const auto &mostrado : dialogos.shown())
            EXPECT_EQ(mostrado.title, Atencion);
    }
}

TEST_P(EntradaArticuloTest, AnUnknownCodeOffersToCreateTheArticle)
{
    const QString pregunta = QStringLiteral("El código de artículo no existe. ¿Desea crearlo.?");
    // With no answer queued the question to create the article gives NoExiste; its default button
    // is No.
    EXPECT_EQ(entrar(999), Resultado::NoExiste);
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.lastText(), pregunta);
    EXPECT_EQ(dialogos.shown().first().title, QStringLiteral("Atención"));
    EXPECT_EQ(dialogos.shown().first().defaultButton, DialogButton::No);

    dialogos.answer(DialogButton::Yes);
    // Code 0 gives Vacio without a dialog, so the count stays at 2.
    EXPECT_EQ(entrar(999), Resultado::Crear);
    EXPECT_EQ(entrar(0), Resultado::Vacio);
    EXPECT_EQ(dialogos.count(), 2);
}

// The code field's text is an article code or, failing one, a bar code of any length the
// catalogue holds; a bar code no article has is told, and no article is offered to be created.
TEST_P(EntradaArticuloTest, ACodeTypedIsAnArticleCodeOrABarCode)
{
    // Three bar codes for article 100, of 13 and 8 digits and one not numeric, to show any length
    // the catalogue holds is found.
    for (const char *barras : {"8410000001007", "84100017", "ABC-100"})
        db->main.execute(QStringLiteral("INSERT INTO Articulos_CBarras (Cod_Empresa, Cod_Barras, Cod_Articulo, Principal) "
                                        "VALUES (?, ?, ?, ?)"),
                         {1, QString::fromLatin1(barras), 100, false});
    // Surrounding spaces are ignored, as the padded bar code still loads article 100.
    for (const char *tecleado : {"100", " 8410000001007 ", "84100017", "ABC-100"}) {
        SCOPED_TRACE(tecleado);
        LineaVenta entrada;
        EXPECT_EQ(nueva().Entrar(QString::fromLatin1(tecleado), contexto, entrada), Resultado::Cargado);
        EXPECT_EQ(entrada.codArticulo, 100);
    }
    EXPECT_EQ(dialogos.count(), 0);

    LineaVenta entrada;
    // An unknown bar code only tells that no article has it, while the unknown code 999 asks
    // whether to create the article.
    EXPECT_EQ(nueva().Entrar(QStringLiteral("8410000099999"), contexto, entrada), Resultado::NoExiste);
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No hay ningún artículo con el código de barras 8410000099999."));
    EXPECT_EQ(nueva().Entrar(QStringLiteral("999"), contexto, entrada), Resultado::NoExiste);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("El código de artículo no existe. ¿Desea crearlo.?"));
    EXPECT_EQ(nueva().Entrar(QStringLiteral("  "), contexto, entrada), Resultado::Vacio);
    // The blank entry shows no dialog, so the count holds only the two messages for the unknown
    // codes.
    EXPECT_EQ(dialogos.count(), 2);
}

INSTANTIATE_ON_BOTH_ENGINES(EntradaArticuloTest);

}
