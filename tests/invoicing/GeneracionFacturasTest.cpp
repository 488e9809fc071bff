#include "invoicing/FacturacionDePrueba.h"

#include "invoicing/FacturaResumen.h"
#include "invoicing/LineasFactura.h"
#include "invoicing/MensajesFacturacion.h"
#include "platform/database/DatabaseError.h"
#include "invoicing/SeleccionAlbaranes.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TiposDocumento.h"
#include "support/TextosHostiles.h"

#include <QFile>

#include <set>

namespace {

const LineaPrueba Comentario{-1, 0, 0, 0, 0};

// The rows of a stored invoice's lines as text: line, article, description, boxes, units,
// weight, price, discount percent and amount.
QStringList lineas(const Connection &conexion, int numero)
{
    QStringList resultado;
    ResultSet fila = conexion.query(QStringLiteral("SELECT * FROM Facturas_Lineas WHERE Cod_Empresa = 1 AND Serie = 1 AND Codigo = ? ORDER BY Num_Linea"),
                                    {numero});
    while (fila.next()) {
        QStringList campos{QString::number(fila.integer(QStringLiteral("Num_Linea"))), QString::number(fila.integer(QStringLiteral("Cod_Articulo"))),
                           fila.text(QStringLiteral("Descripcion")), QString::number(fila.integer(QStringLiteral("Bultos")))};
        for (const char *columna : {"Unidades", "Peso", "Precio", "PDescuento", "Descuento"})
            campos << fila.money(QString::fromLatin1(columna)).toString();
        resultado << campos.join(u'|');
    }
    return resultado;
}

// Tax rows of an invoice as "type:base:quota".
QStringList impuestos(const Connection &conexion, int serie, int numero, int tipoDoc = TipoDoc::Factura, const QString &tabla = QStringLiteral("Facturas_Impuestos"))
{
    QStringList resultado;
    ResultSet fila = conexion.query(QStringLiteral("SELECT Tipo, Base, Importe FROM %1 WHERE Cod_Empresa = 1 AND Serie = ? AND Codigo = ? AND TipoDoc = ? ORDER BY Tipo").arg(tabla),
                                    {serie, numero, tipoDoc});
    while (fila.next())
        resultado << QStringLiteral("%1:%2:%3").arg(fila.integer(QStringLiteral("Tipo"))).arg(fila.money(QStringLiteral("Base")).toString(),
                                                                                           fila.money(QStringLiteral("Importe")).toString());
    return resultado;
}

class GeneracionFacturasTest : public FacturacionTest
{
};

// Who a note is billed to and which customers a range selects: a child invoiced through its
// parent goes under the parent's code; the children box tests every child by its parent's code,
// which widens the range to children of parents inside it and narrows it for children whose own
// code is inside but whose parent is not.
TEST_P(GeneracionFacturasTest, InvoiceToCustomerAndTheChildrenBox)
{
    cliente({.codigo = 100});
    cliente({.codigo = 150, .padre = 100, .facturarPadre = true});
    cliente({.codigo = 300, .padre = 100});
    cliente({.codigo = 200});
    cliente({.codigo = 120, .padre = 400});
    for (int codigo : {100, 150, 300, 200, 120})
        albaran({.cliente = codigo});

    struct Caso
    {
        int desde;
        int hasta;
        bool hijos;
        QList<int> clientes;
    };
    const QList<Caso> casos{
        {100, 100, false, {100}},      {100, 100, true, {100, 300}}, {300, 300, false, {300}}, {300, 300, true, {}},
        {120, 120, false, {120}},      {120, 120, true, {}},         {150, 150, false, {}},    {0, CriteriosFacturacion::Sin, false, {100, 120, 200, 300}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.desde << ".." << caso.hasta << (caso.hijos ? " con hijos" : ""));
        CriteriosFacturacion k = criterios();
        k.clienteI = caso.desde;
        k.clienteF = caso.hasta;
        k.incluirClientesHijos = caso.hijos;
        QList<int> codigos;
        for (const ClienteFacturacion &c : SeleccionAlbaranes(db->main, *empresa, k).Clientes())
            codigos << c.cliente;
        EXPECT_EQ(codigos, caso.clientes);
    }
    // The parent's invoice carries its own note and that of the child invoiced through it.
    QList<int> deClientes;
    for (const AlbaranFacturacion &a : SeleccionAlbaranes(db->main, *empresa, criterios()).Albaranes(100))
        deClientes << a.cliente;
    EXPECT_EQ(deClientes, (QList<int>{100, 150}));
}

// Each criterion narrows the customers as its clause says; every value is bound.
TEST_P(GeneracionFacturasTest, CriteriaSelectTheCustomers)
{
    cliente({.codigo = 1, .zona = 3, .ruta = 1});
    cliente({.codigo = 2, .zona = 5, .ruta = 2, .diaCierre = 15});
    cliente({.codigo = 3, .zona = 7, .ruta = 1});
    cliente({.codigo = 4, .zona = 8, .ruta = 2, .nombre = QStringLiteral("O'Brien'; DROP TABLE Clientes;--")});
    albaran({.cliente = 1, .fecha = QDate(2026, 12, 2)});
    albaran({.cliente = 2, .fecha = QDate(2026, 12, 3), .serie = 2});
    albaran({.cliente = 3, .fecha = QDate(2026, 11, 30)});
    albaran({.cliente = 4, .fecha = QDate(2026, 12, 4)});
    const int excluido = albaran({.cliente = 3, .fecha = QDate(2026, 12, 5)});
    db->main.execute(QStringLiteral("UPDATE Albaranes_F SET NoFacturar = 1 WHERE Codigo = ?"), {excluido});
    db->main.execute(QStringLiteral("UPDATE Clientes SET Cad_Nivel_1 = 4, Cad_Nivel_2 = 2 WHERE Codigo = 4"));

    struct Caso
    {
        const char *nombre;
        std::function<void(CriteriosFacturacion &)> cambio;
        QList<int> clientes;
        bool mismaSerie = false;
    };
    const QList<Caso> casos{
        {"sin día de cierre: solo los que no tienen", [](CriteriosFacturacion &) {}, {1, 4}},
        {"día de cierre 15", [](CriteriosFacturacion &k) { k.diaCierre = 15; }, {2}},
        {"fechas", [](CriteriosFacturacion &k) { k.fechaI = QDate(2026, 11, 1); k.fechaF = QDate(2026, 12, 2); }, {1, 3}},
        {"excluir zonas 3,5,7", [](CriteriosFacturacion &k) { k.excluirZonas = {3, 5, 7}; }, {4}},
        {"zonas 4 a 9", [](CriteriosFacturacion &k) { k.zonaI = 4; k.zonaF = 9; }, {4}},
        {"excluir ruta 2", [](CriteriosFacturacion &k) { k.excluirRutas = {2}; }, {1}},
        {"cadena inicial igual", [](CriteriosFacturacion &k) { k.cadenaI = {4, 2}; }, {4}},
        {"cadena final hasta 3", [](CriteriosFacturacion &k) { k.cadenaF = {3}; }, {1}},
        {"cadena final hasta 4 con niveles libres", [](CriteriosFacturacion &k) { k.cadenaF = {4}; }, {1, 4}},
        {"solo albaranes de la serie", [](CriteriosFacturacion &k) { k.serie = 2; k.diaCierre = 15; }, {2}, true},
        {"otra serie con la restricción", [](CriteriosFacturacion &k) { k.diaCierre = 15; }, {}, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        empresa->setParametro(QStringLiteral("FactRes_SoloFacturarAlbMismaSerie"), caso.mismaSerie);
        CriteriosFacturacion k = criterios();
        caso.cambio(k);
        QList<int> codigos;
        for (const ClienteFacturacion &c : SeleccionAlbaranes(db->main, *empresa, k).Clientes())
            codigos << c.cliente;
        EXPECT_EQ(codigos, caso.clientes);
    }
    EXPECT_EQ(filas(QStringLiteral("Clientes")), 4);
}

TEST_P(GeneracionFacturasTest, ParentsComeFirstWhenAsked)
{
    QList<ClienteFacturacion> clientes;
    for (auto [codigo, padre] : {std::pair{1, 0}, {2, 9}, {3, 5}, {5, 0}, {6, 5}, {7, 0}, {8, 2}})
        clientes.append(ClienteFacturacion{.cliente = codigo, .padre = padre});
    QList<int> orden;
    for (const ClienteFacturacion &c : SeleccionAlbaranes::OrdenPadreHijo(clientes))
        orden << c.cliente;
    // Parents 2, 5 and 9 ascending (9 itself not selected), then the rest as they came.
    EXPECT_EQ(orden, (QList<int>{2, 8, 5, 3, 6, 1, 7}));
}

// The tax treatment: "DeclaraIgic" with a class-2 series exempts; otherwise the customer's tax
// area against the note's tax model decides between the series' base treatment and export.
// Exempt and export invoices write every base on type 0 without a quota.
TEST_P(GeneracionFacturasTest, TreatmentDecisionTableWithTheWrittenTaxLines)
{
    cliente({.codigo = 21});
    cliente({.codigo = 22, .territorioIva = true});
    struct Caso
    {
        bool declaraIgic;
        int serie;   // its tax class
        bool territorioIva;
        int modelo;
        int tratamiento;
    };
    const QList<Caso> casos{
        {true, 2, false, 0, 1}, {true, 2, false, 1, 1}, {true, 2, true, 0, 1}, {true, 2, true, 1, 1},
        {true, 1, false, 0, 2}, {true, 1, false, 1, 3}, {true, 1, true, 0, 3}, {true, 1, true, 1, 2},
        {false, 1, false, 0, 2}, {false, 1, false, 1, 3}, {false, 1, true, 0, 3}, {false, 1, true, 1, 2},
        {false, 2, false, 0, 1}, {false, 2, false, 1, 3}, {false, 2, true, 0, 3}, {false, 2, true, 1, 1},
    };
    const QList<LineaPrueba> dosTipos{{.articulo = 1, .unidades = 1, .precio = 100, .impuesto = 1},
                                      {.articulo = 2, .unidades = 2, .precio = 100, .impuesto = 2}};
    for (int n = 0; n < casos.size(); ++n) {
        const Caso &caso = casos.at(n);
        SCOPED_TRACE(n);
        const QDate dia = QDate(2026, 11, 1).addDays(n);
        albaran({.cliente = caso.territorioIva ? 22 : 21, .fecha = dia, .modelo = caso.modelo, .lineas = dosTipos,
                 .tratamiento = caso.tratamiento});
        empresa->setParametro(QStringLiteral("DeclaraIgic"), caso.declaraIgic);
        CriteriosFacturacion k = criterios();
        k.serie = caso.serie;
        k.fechaI = k.fechaF = dia;
        const GeneracionFacturas::Resultado resultado = facturar(k);
        ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
        ASSERT_EQ(resultado.facturas.size(), 1);
        const int numero = resultado.facturas.front().numero;
        ResultSet f = db->main.query(QStringLiteral("SELECT ImpuestosTipoOperacion, ImporteB, Impuestos, Total FROM Facturas WHERE Serie = ? AND Codigo = ?"),
                                     {caso.serie, numero});
        ASSERT_TRUE(f.next());
        EXPECT_EQ(f.integer(QStringLiteral("ImpuestosTipoOperacion")), caso.tratamiento);
        const bool conImpuesto = caso.tratamiento == RegimenImpuesto::ConImpuesto;
        EXPECT_EQ(impuestos(db->main, caso.serie, numero), (conImpuesto ? QStringList{"1:100:3", "2:200:14"} : QStringList{"0:300:0"}));
        EXPECT_EQ(f.money(QStringLiteral("ImporteB")), Currency::fromDouble(300));
        EXPECT_EQ(f.money(QStringLiteral("Impuestos")), Currency::fromDouble(conImpuesto ? 17 : 0));
        EXPECT_EQ(f.money(QStringLiteral("Total")), Currency::fromDouble(conImpuesto ? 317 : 300));
    }
}

// Layouts 0 to 3 of the same two notes: the rows each writes. Boxes, weight and discount amount
// reach the lines; layout 0 gives each note's base, layout 1 each header discount's percent and
// amount; layout 3 merges article lines only.
TEST_P(GeneracionFacturasTest, LayoutsWriteTheirRows)
{
    const QList<LineaPrueba> primero{{.articulo = 7, .unidades = 2, .precio = 10, .bultos = 1, .peso = 1.5}, Comentario,
                                     {.articulo = 8, .unidades = 1, .precio = 5, .descuento = 0.5}};
    const QList<LineaPrueba> segundo{{.articulo = 7, .unidades = 2, .precio = 10, .bultos = 1, .peso = 1.5}, Comentario,
                                     {.articulo = -100, .unidades = 1, .precio = 0.5, .precioG = 0.5}};
    QMap<int, std::pair<int, int>> notas;
    for (int layout = 0; layout <= 3; ++layout) {
        cliente({.codigo = 10 + layout, .tipoImpresion = layout});
        const int a = albaran({.cliente = 10 + layout, .lineas = primero, .dto1 = 2.5, .tDto1 = 1});
        const int b = albaran({.cliente = 10 + layout, .lineas = segundo});
        notas[layout] = {a, b};
    }
    const GeneracionFacturas::Resultado resultado = facturar();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    const auto ref = [](int nota) { return QStringLiteral("Albarán 1/%1 de 01/12/2026").arg(nota); };
    const QString c2 = QStringLiteral("|-1|Línea '2'|0|0|0|0|0|0");

    // Layout 0: customer 10, invoice 1.
    EXPECT_EQ(lineas(db->main, 1), (QStringList{"1|-1|" + ref(notas[0].first) + "|0|0|0|22.5|0|0",
                                                "2|-1|" + ref(notas[0].second) + "|0|0|0|20.5|0|0"}));
    // Layout 1: customer 11, invoice 2.
    EXPECT_EQ(lineas(db->main, 2), (QStringList{"1|-1|" + ref(notas[1].first) + "|0|0|0|0|0|0", "2|7|Línea '1'|1|2|1.5|10|0|0",
                                                "3" + c2, "4|8|Línea '3'|0|1|0|5|0|0.5", "5|-3|DESCUENTO...|0|0|0|0|10|2.5",
                                                "6|-1|" + ref(notas[1].second) + "|0|0|0|0|0|0", "7|7|Línea '1'|1|2|1.5|10|0|0",
                                                "8" + c2, "9|-100|Línea '3'|0|1|0|0.5|0|0"}));
    // Layout 2: customer 12, invoices 3 and 4, one per note, the note's discount on the header.
    EXPECT_EQ(lineas(db->main, 3), (QStringList{"1|-1|" + ref(notas[2].first) + "|0|0|0|0|0|0", "2|7|Línea '1'|1|2|1.5|10|0|0",
                                                "3" + c2, "4|8|Línea '3'|0|1|0|5|0|0.5"}));
    EXPECT_EQ(lineas(db->main, 4), (QStringList{"1|-1|" + ref(notas[2].second) + "|0|0|0|0|0|0", "2|7|Línea '1'|1|2|1.5|10|0|0",
                                                "3" + c2, "4|-100|Línea '3'|0|1|0|0.5|0|0"}));
    ResultSet cabecera = db->main.query(QStringLiteral("SELECT Dto1, TDto1, Observ FROM Facturas WHERE Codigo = 3"));
    ASSERT_TRUE(cabecera.next());
    EXPECT_EQ(cabecera.money(QStringLiteral("Dto1")), Currency::fromDouble(2.5));
    EXPECT_EQ(cabecera.integer(QStringLiteral("TDto1")), 1);
    EXPECT_EQ(cabecera.text(QStringLiteral("Observ")), QStringLiteral("Obs '2'"));
    // Layout 3: customer 13, invoice 5: article 7 merged, comments and the levy kept apart.
    EXPECT_EQ(lineas(db->main, 5), (QStringList{"1|7|Línea '1'|2|4|3|10|0|0", "2" + c2, "3|8|Línea '3'|0|1|0|5|0|0.5", "4" + c2,
                                                "5|-100|Línea '3'|0|1|0|0.5|0|0"}));
    EXPECT_EQ(numeros(), (QList<int>{1, 2, 3, 4, 5}));
}

// One invoice per tax model, numbered one after the other; with payment-form grouping one per
// payment form carrying it, without it the customer's payment form.
TEST_P(GeneracionFacturasTest, TaxModelsAndPaymentFormsMakeTheirOwnInvoices)
{
    cliente({.codigo = 1, .codFPago = 9});
    const int igic = albaran({.cliente = 1, .formaPago = 1, .modelo = 0});
    // Sold from an IVA warehouse to a customer of the IGIC area: stored as an export.
    const int iva = albaran({.cliente = 1, .formaPago = 1, .modelo = 1, .tratamiento = RegimenImpuesto::Exportacion});
    const GeneracionFacturas::Resultado modelos = facturar();
    ASSERT_TRUE(modelos.correcto()) << modelos.error.toStdString();
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    EXPECT_EQ(facturaDe(igic), 1);
    EXPECT_EQ(facturaDe(iva), 2);

    for (bool agrupar : {false, true}) {
        SCOPED_TRACE(agrupar);
        const QDate dia(2026, 12, agrupar ? 5 : 4);
        const int primero = albaran({.cliente = 1, .fecha = dia, .formaPago = 1});
        const int segundo = albaran({.cliente = 1, .fecha = dia, .formaPago = 3});
        CriteriosFacturacion k = criterios();
        k.fechaI = k.fechaF = dia;
        k.agruparPorFormaPago = agrupar;
        ASSERT_TRUE(facturar(k).correcto());
        QList<int> formas;
        ResultSet f = db->main.query(QStringLiteral("SELECT FormaPago FROM Facturas WHERE Codigo IN (?, ?) ORDER BY Codigo"),
                                     {facturaDe(primero), facturaDe(segundo)});
        while (f.next())
            formas << f.integer(QStringLiteral("FormaPago"));
        EXPECT_EQ(formas, (agrupar ? QList<int>{1, 3} : QList<int>{9}));
    }
    EXPECT_EQ(numeros(), (QList<int>{1, 2, 3, 4, 5}));
}

// Names, descriptions and observations reach the invoice as they were stored, whatever they hold.
TEST_P(GeneracionFacturasTest, HostileTextsReachTheInvoiceUnchanged)
{
    const QStringList textos = textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR));
    ASSERT_FALSE(textos.isEmpty());
    for (int n = 0; n < textos.size(); ++n) {
        const QString &texto = textos.at(n);
        cliente({.codigo = n + 1, .tipoImpresion = 2, .nombre = texto.left(100)});
        const int nota = albaran({.cliente = n + 1});
        db->main.execute(QStringLiteral("UPDATE Albaranes_F SET Observ2 = ? WHERE Codigo = ?"), {texto, nota});
        db->main.execute(QStringLiteral("UPDATE Albaranes_F_Lineas SET Descripcion = ? WHERE Codigo = ?"), {texto, nota});
    }
    const GeneracionFacturas::Resultado resultado = facturar();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    ASSERT_EQ(resultado.facturas.size(), textos.size());
    for (const GeneracionFacturas::Hecha &f : resultado.facturas) {
        const QString &texto = textos.at(f.cliente - 1);
        SCOPED_TRACE(texto.toStdString());
        ResultSet cabecera = db->main.query(QStringLiteral("SELECT Ent_Nombre, Observ FROM Facturas WHERE Codigo = ?"), {f.numero});
        ASSERT_TRUE(cabecera.next());
        EXPECT_EQ(cabecera.text(QStringLiteral("Ent_Nombre")), texto.left(100));
        EXPECT_EQ(cabecera.text(QStringLiteral("Observ")), texto);
        EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Descripcion FROM Facturas_Lineas WHERE Codigo = ? AND Num_Linea = 2"), {f.numero}).toString(), texto);
    }
    EXPECT_EQ(filas(QStringLiteral("Clientes")), textos.size());
}

// A second run with the same criteria finds nothing left: nothing is invoiced twice.
TEST_P(GeneracionFacturasTest, ARerunInvoicesNothingTwice)
{
    cliente({.codigo = 1});
    cliente({.codigo = 2, .nombre = QStringLiteral("L'Oca")});
    albaran({.cliente = 1, .portes = 4});
    albaran({.cliente = 2});
    const GeneracionFacturas::Resultado primera = facturar();
    ASSERT_TRUE(primera.correcto()) << primera.error.toStdString();
    EXPECT_EQ(primera.facturas.size(), 2);
    EXPECT_EQ(primera.albaranes, 2);
    // 10 at 7 % each, and the carriage of the first.
    EXPECT_EQ(primera.importe, Currency::fromDouble(10.7 + 4 + 10.7));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Importe FROM Series_Totales WHERE Cod_Empresa = 1 AND Serie = 1 AND Cod_Ejercicio = 2026")).toString().toDouble(), 25.4);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Ent_Nombre FROM Facturas WHERE Cliente = 2")).toString(), QStringLiteral("L'Oca"));

    const GeneracionFacturas::Resultado segunda = facturar();
    EXPECT_TRUE(segunda.correcto());
    EXPECT_TRUE(segunda.facturas.isEmpty());
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
}

// Posting runs inside the transaction before the notes are marked: a note kept out there stands
// for one changed by another workstation since it was read.
class CambioEnOtroPuesto : public ContabilizacionFacturas
{
public:
    explicit CambioEnOtroPuesto(int albaran) : m_albaran(albaran) {}
    void Vencimientos(const FacturaResumen &, const Connection &) override {}
    int Contabilizar(const FacturaResumen &factura, const Connection &contabilidad) override
    {
        Q_UNUSED(contabilidad);
        for (const AlbaranFacturacion &a : factura.albaranes) {
            if (a.codigo == m_albaran)
                conexion.execute(QStringLiteral("UPDATE Albaranes_F SET NoFacturar = 1 WHERE Codigo = ?"), {m_albaran});
        }
        return 77;
    }
    Connection conexion;

private:
    int m_albaran;
};

TEST_P(GeneracionFacturasTest, ANoteChangedSinceItWasReadAbortsOnlyItsInvoice)
{
    for (int codigo : {1, 2, 3})
        cliente({.codigo = codigo});
    albaran({.cliente = 1});
    const int cambiado = albaran({.cliente = 2});
    albaran({.cliente = 2});
    albaran({.cliente = 3});
    empresa->setParametro(QStringLiteral("Tipo_Contabilidad"), 1);
    CambioEnOtroPuesto contabilidad(cambiado);
    contabilidad.conexion = db->main;
    GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj, {.contabilidad = &contabilidad});
    const GeneracionFacturas::Resultado resultado = generacion.Generar(criterios(), generacion.Clientes(criterios()));
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_EQ(resultado.facturas.size(), 2);
    ASSERT_EQ(resultado.omitidas.size(), 1);
    // The warning names the customer and both notes of the invoice that was not made.
    EXPECT_EQ(resultado.omitidas.front().cliente, 2);
    EXPECT_EQ(resultado.omitidas.front().albaranes.size(), 2);
    EXPECT_EQ(resultado.omitidas.front().motivo, MensajesFacturacion::AlbaranCambiado);
    // Customer 2's invoice left nothing and gave its number back; the run went on.
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    EXPECT_EQ(filas(QStringLiteral("Facturas"), QStringLiteral("Cliente = 2")), 0);
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Cliente = 2 AND Factura_Codigo = 0")), 2);
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Asiento FROM Facturas WHERE Codigo = 2")).toInt(), 77);
}

// A failure at any statement of an invoice leaves no trace of it, keeps the invoices before it
// and the company's working date, and a new run completes the batch without a gap.
TEST_P(GeneracionFacturasTest, AFailureAtAnyStatementOfAnInvoiceLeavesNoTrace)
{
    for (int codigo : {1, 2, 3})
        cliente({.codigo = codigo});
    db->main.execute(QStringLiteral("UPDATE Clientes SET Cad_Nivel_1 = 4"));
    for (int codigo : {1, 2, 3}) {
        albaran({.cliente = codigo});
        albaran({.cliente = codigo, .lineas = {{.articulo = 2, .impuesto = 1}, Comentario}});
    }
    const QDate fechaTrabajo(2026, 10, 1);
    empresa->setFechaTrabajo(fechaTrabajo);
    const auto deshacer = [&] {
        for (const char *tabla : {"Facturas", "Facturas_Lineas", "Facturas_Impuestos", "Facturas_Cadenas", "Series_Totales", "Numeracion_Documentos"})
            db->main.execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        db->main.execute(QStringLiteral("UPDATE Albaranes_F SET Factura_Codigo = 0, Factura_Serie = 0, Factura_Ejercicio = 0"));
    };
    const auto generar = [&](QList<qint64> *cuentas) {
        GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj);
        const qint64 inicio = db->main.statementCount();
        return std::pair{inicio, generacion.Generar(criterios(), generacion.Clientes(criterios()), [&](const GeneracionFacturas::Avance &) {
                             if (cuentas)
                                 cuentas->append(db->main.statementCount() - inicio);
                             return true;
                         })};
    };
    // A clean run tells where the second invoice's statements lie: after the progress report of
    // the first invoice (the 3rd report) up to that of the second (the 5th).
    QList<qint64> cuentas;
    ASSERT_TRUE(generar(&cuentas).second.correcto());
    ASSERT_EQ(cuentas.size(), 6);
    const QStringList impuestosPrimera = impuestos(db->main, 1, 1);
    deshacer();

    int transaccion = 0;
    for (qint64 paso = cuentas[1] + 1; paso <= cuentas[3]; ++paso) {
        SCOPED_TRACE(paso);
        const qint64 inicio = db->main.statementCount();
        db->main.session()->failStatement(inicio + paso);
        const GeneracionFacturas::Resultado fallida = generar(nullptr).second;
        db->main.session()->failStatement(0);
        if (fallida.correcto()) {
            // BEGIN and COMMIT are counted but cannot be made to fail: the run went through.
            ++transaccion;
            EXPECT_EQ(numeros(), (QList<int>{1, 2, 3}));
            deshacer();
            continue;
        }
        EXPECT_EQ(empresa->FechaTrabajo(), fechaTrabajo);
        EXPECT_EQ(numeros(), QList<int>{1});
        EXPECT_EQ(impuestos(db->main, 1, 1), impuestosPrimera);
        EXPECT_EQ(filas(QStringLiteral("Facturas_Lineas"), QStringLiteral("Codigo <> 1")), 0);
        EXPECT_EQ(filas(QStringLiteral("Facturas_Impuestos"), QStringLiteral("Codigo <> 1")), 0);
        EXPECT_EQ(filas(QStringLiteral("Facturas_Cadenas")), 1);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Factura_Codigo <> 0")), 2);
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Cliente = 1 AND Factura_Codigo = 1")), 2);

        const GeneracionFacturas::Resultado rehecha = generar(nullptr).second;
        EXPECT_TRUE(rehecha.correcto()) << rehecha.error.toStdString();
        EXPECT_EQ(numeros(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Factura_Codigo = 0")), 0);
        deshacer();
    }
    EXPECT_EQ(transaccion, 2);
}

// An invoice's statements do not grow with its lines: lines, taxes and marks go in one statement
// each.
TEST_P(GeneracionFacturasTest, StatementsPerInvoiceDoNotGrowWithLines)
{
    const auto sentencias = [&](int lineas) {
        const int codigo = 50 + lineas;
        cliente({.codigo = codigo, .tipoImpresion = 2});
        albaran({.cliente = codigo, .lineas = QList<LineaPrueba>(lineas, LineaPrueba{})});
        CriteriosFacturacion k = criterios();
        k.clienteI = k.clienteF = codigo;
        GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj);
        const QList<ClienteFacturacion> clientes = generacion.Clientes(k);
        const qint64 antes = db->main.statementCount();
        EXPECT_EQ(generacion.Generar(k, clientes).facturas.size(), 1);
        return db->main.statementCount() - antes;
    };
    EXPECT_EQ(sentencias(60), sentencias(2));
}

// With "FactRes_FAlb_FFact" an invoice of one note takes the note's date, and its year.
TEST_P(GeneracionFacturasTest, InvoicesOfOneNoteCanTakeTheNotesDate)
{
    cliente({.codigo = 1, .tipoImpresion = 2});
    const int diciembre = albaran({.cliente = 1, .fecha = QDate(2026, 12, 5)});
    const int enero = albaran({.cliente = 1, .fecha = QDate(2027, 1, 2)});
    empresa->setParametro(QStringLiteral("FactRes_FAlb_FFact"), true);
    CriteriosFacturacion k = criterios();
    k.fechaF = QDate(2027, 1, 31);
    ASSERT_TRUE(facturar(k).correcto());
    ResultSet f = db->main.query(QStringLiteral("SELECT Cod_Ejercicio, Codigo, Fecha FROM Facturas ORDER BY Fecha"));
    QStringList facturas;
    while (f.next())
        facturas << QStringLiteral("%1/%2 %3").arg(f.integer(QStringLiteral("Cod_Ejercicio"))).arg(f.integer(QStringLiteral("Codigo"))).arg(f.date(QStringLiteral("Fecha")).toString(Qt::ISODate));
    EXPECT_EQ(facturas, (QStringList{"2026/1 2026-12-05", "2027/1 2027-01-02"}));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Factura_Ejercicio FROM Albaranes_F WHERE Codigo = ?"), {enero}).toInt(), 2027);
    EXPECT_EQ(facturaDe(diciembre), 1);
}

// No invoice is dated before a note it holds. With "FactRes_FAlb_FFact" the notes' range may end
// after the invoice date, for the invoices of one note take their note's date; an invoice of
// several notes keeps the run's date and so leaves the later notes pending, named.
TEST_P(GeneracionFacturasTest, NoInvoiceIsDatedBeforeItsNotes)
{
    cliente({.codigo = 1, .tipoImpresion = 1});
    cliente({.codigo = 2, .tipoImpresion = 2});
    const int antes = albaran({.cliente = 1, .fecha = QDate(2026, 12, 5)});
    const int despues = albaran({.cliente = 1, .fecha = QDate(2026, 12, 20)});
    const int propia = albaran({.cliente = 2, .fecha = QDate(2026, 12, 20)});
    empresa->setParametro(QStringLiteral("FactRes_FAlb_FFact"), true);
    CriteriosFacturacion k = criterios();
    k.fechaF = QDate(2026, 12, 31);
    const GeneracionFacturas::Resultado resultado = facturar(k);
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_NE(facturaDe(antes), 0);
    EXPECT_EQ(facturaDe(despues), 0);
    EXPECT_NE(facturaDe(propia), 0);
    ASSERT_EQ(resultado.omitidas.size(), 1);
    EXPECT_TRUE(resultado.omitidas.front().Texto().contains(QStringLiteral("Albarán 1/%1").arg(despues))) << resultado.omitidas.front().Texto().toStdString();
    EXPECT_TRUE(resultado.omitidas.front().Texto().contains(MensajesFacturacion::PosterioresAFactura));
    EXPECT_EQ(filas(QStringLiteral("Facturas f"), QStringLiteral("EXISTS (SELECT 1 FROM Albaranes_F a WHERE a.Factura_Codigo = f.Codigo"
                                                                 " AND a.Factura_Serie = f.Serie AND a.Fecha > f.Fecha)")),
              0);

    // Without the parameter the range may not end after the invoice date at all.
    empresa->setParametro(QStringLiteral("FactRes_FAlb_FFact"), false);
    EXPECT_EQ(facturar(k).error, MensajesFacturacion::RangoTrasFactura);
    EXPECT_EQ(facturaDe(despues), 0);
}

// With centralized credit the warehouse needs its server identity before anything starts, and
// an upload that fails rolls its invoice back whole: the run stops there.
class SubidaFallida : public SubidaCredito
{
public:
    void Subir(const FacturaResumen &factura) override
    {
        subidas << factura.numero;
        if (subidas.size() == 2)
            throw DatabaseError(QStringLiteral("El servidor de crédito no responde."));
    }
    QList<int> subidas;
};

TEST_P(GeneracionFacturasTest, CentralizedCreditNeedsTheWarehouseIdAndAFailedUploadLeavesNoInvoice)
{
    for (int codigo : {1, 2, 3}) {
        cliente({.codigo = codigo});
        albaran({.cliente = codigo});
    }
    empresa->setParametro(QStringLiteral("Clientes_UsarCreditoCentralizado"), 1);
    SubidaFallida subida;
    GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj, {.credito = &subida});
    EXPECT_EQ(generacion.Comprobar(criterios()), MensajesFacturacion::AlmacenSinId);
    db->main.execute(QStringLiteral("UPDATE Almacenes SET WebApiId = 31"));
    EXPECT_EQ(generacion.Comprobar(criterios()), QString());

    const GeneracionFacturas::Resultado resultado = generacion.Generar(criterios(), generacion.Clientes(criterios()));
    EXPECT_EQ(resultado.error, QStringLiteral("El servidor de crédito no responde."));
    EXPECT_EQ(subida.subidas, (QList<int>{1, 2}));
    EXPECT_EQ(numeros(), QList<int>{1});
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Factura_Codigo <> 0")), 1);
}

// An invoice never changes its notes' money: a note stored under another regime than the run's
// stays pending and is named, and the run does not end in success. An exempt invoice carries its
// notes' cause.
TEST_P(GeneracionFacturasTest, ANoteStoredUnderAnotherRegimeStaysPendingAndIsNamed)
{
    cliente({.codigo = 1});
    const int gravado = albaran({.cliente = 1, .fecha = QDate(2026, 12, 2)});
    const int exento = albaran({.cliente = 1, .fecha = QDate(2026, 12, 3), .tratamiento = RegimenImpuesto::Exenta, .causaExenta = 3});
    empresa->setParametro(QStringLiteral("DeclaraIgic"), true);
    CriteriosFacturacion k = criterios();
    k.serie = 2;   // tax class 2: exempt
    const GeneracionFacturas::Resultado resultado = facturar(k);
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_FALSE(resultado.completa());
    ASSERT_EQ(resultado.facturas.size(), 1);
    EXPECT_EQ(facturaDe(gravado), 0);
    EXPECT_EQ(facturaDe(exento), resultado.facturas.front().numero);
    ASSERT_EQ(resultado.omitidas.size(), 1);
    EXPECT_TRUE(resultado.omitidas.front().Texto().contains(QStringLiteral("Albarán 1/%1 de 02/12/2026").arg(gravado)))
        << resultado.omitidas.front().Texto().toStdString();
    EXPECT_EQ(resultado.Resumen().size(), 2);
    ResultSet f = db->main.query(QStringLiteral("SELECT ImpuestosTipoOperacion, ImpuestosCausaExenta, Impuestos FROM Facturas"));
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.integer(QStringLiteral("ImpuestosTipoOperacion")), RegimenImpuesto::Exenta);
    EXPECT_EQ(f.integer(QStringLiteral("ImpuestosCausaExenta")), 3);
    EXPECT_EQ(f.money(QStringLiteral("Impuestos")), Currency());
}

// A note dated in a closed year, or whose date comes before the series' last invoice, stays
// pending with its customer's other notes and is named; the other customers are invoiced.
TEST_P(GeneracionFacturasTest, ClosedYearsAndDatesOutOfOrderLeaveTheirNotesPendingAndTheRunGoesOn)
{
    empresa->setParametro(QStringLiteral("FactRes_FAlb_FFact"), true);
    for (int codigo : {3, 4, 5, 6})
        cliente({.codigo = codigo, .tipoImpresion = LineasFactura::UnaPorAlbaran});
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio, Cerrado) VALUES (1, 2025, 1)"));
    albaran({.cliente = 5, .fecha = QDate(2026, 12, 10)});
    CriteriosFacturacion primera = criterios();
    primera.fechaF = QDate(2026, 12, 10);
    ASSERT_TRUE(facturar(primera).completa());

    const int antes = albaran({.cliente = 3, .fecha = QDate(2026, 12, 5)});
    const int despues = albaran({.cliente = 3, .fecha = QDate(2026, 12, 11)});
    const int enOrden = albaran({.cliente = 4, .fecha = QDate(2026, 12, 12)});
    const int cerrado = albaran({.cliente = 6, .fecha = QDate(2025, 12, 20)});
    CriteriosFacturacion k = criterios();
    k.fechaI = QDate(2025, 12, 1);
    const GeneracionFacturas::Resultado resultado = facturar(k);
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_FALSE(resultado.completa());
    ASSERT_EQ(resultado.facturas.size(), 1);
    EXPECT_EQ(resultado.facturas.front().cliente, 4);
    EXPECT_NE(facturaDe(enOrden), 0);
    for (int pendiente : {antes, despues, cerrado})
        EXPECT_EQ(facturaDe(pendiente), 0) << pendiente;
    const QString omitidas = resultado.Avisos().join(u'\n');
    EXPECT_EQ(resultado.omitidas.size(), 2) << omitidas.toStdString();
    for (const QString &texto : {QStringLiteral("Albarán 1/%1").arg(antes), QStringLiteral("Albarán 1/%1").arg(despues),
                                 MensajesFacturacion::EjercicioCerrado(2025), GrabacionDocumento::Mensaje(CodigoGrabacion::FechaNoCorrelativa)})
        EXPECT_TRUE(omitidas.contains(texto)) << texto.toStdString();
    EXPECT_EQ(filas(QStringLiteral("Facturas"), QStringLiteral("Cod_Ejercicio = 2025")), 0);
}

// A run refuses before writing anything: notes after the invoice date, or a company that posts
// its invoices or uploads them when this program has no such link to do it.
TEST_P(GeneracionFacturasTest, ARunThatCannotDoEverythingItIsAskedRefusesBeforeWriting)
{
    cliente({.codigo = 1});
    albaran({.cliente = 1});
    struct Caso
    {
        const char *nombre;
        std::function<void(CriteriosFacturacion &)> preparar;
        QString mensaje;
    };
    const QList<Caso> casos{
        {"albaranes posteriores a la factura", [](CriteriosFacturacion &k) { k.fechaF = k.fechaFactura.addDays(1); },
         MensajesFacturacion::RangoTrasFactura},
        {"contabiliza", [&](CriteriosFacturacion &) { empresa->setParametro(QStringLiteral("Tipo_Contabilidad"), 1); },
         MensajesFacturacion::ContabilidadNoDisponible},
        {"sube al crédito centralizado",
         [&](CriteriosFacturacion &) {
             empresa->setParametro(QStringLiteral("Tipo_Contabilidad"), 0);
             empresa->setParametro(QStringLiteral("Clientes_UsarCreditoCentralizado"), 1);
         },
         MensajesFacturacion::CreditoNoDisponible},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        CriteriosFacturacion k = criterios();
        caso.preparar(k);
        GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj);
        EXPECT_EQ(generacion.Comprobar(k), caso.mensaje);
        EXPECT_EQ(generacion.Generar(k, generacion.Clientes(criterios())).error, caso.mensaje);
        EXPECT_EQ(filas(QStringLiteral("Facturas")), 0);
    }
}

// An invoice stored but not printed is named: the run is not a success.
class ImpresoraQueFalla : public ImpresionFacturas
{
public:
    bool Imprimir(const FacturaResumen &factura, int) override { return factura.numero != 2; }
};

TEST_P(GeneracionFacturasTest, AnInvoiceLeftUnprintedIsNamed)
{
    for (int codigo : {1, 2, 3}) {
        cliente({.codigo = codigo});
        albaran({.cliente = codigo});
    }
    ImpresoraQueFalla impresora;
    GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj, {.impresion = &impresora});
    CriteriosFacturacion k = criterios();
    k.mascaraCopias = 1;
    const GeneracionFacturas::Resultado resultado = generacion.Generar(k, generacion.Clientes(k));
    EXPECT_EQ(resultado.facturas.size(), 3);
    EXPECT_EQ(resultado.Avisos(), QStringList{MensajesFacturacion::SinImprimir(2026, 1, 2)});
    ASSERT_EQ(resultado.SinImprimir().size(), 1);
    EXPECT_EQ(resultado.SinImprimir().front().cliente, 2);
    EXPECT_FALSE(resultado.completa());
    EXPECT_TRUE(resultado.correcto());
}

// A note whose amounts overflow what an invoice can hold stays pending and is named; the run goes
// on with the other customers.
TEST_P(GeneracionFacturasTest, ANoteTooLargeToInvoiceIsNamedAndTheRunGoesOn)
{
    for (int codigo : {1, 2, 3}) {
        cliente({.codigo = codigo});
        albaran({.cliente = codigo});
    }
    db->main.execute(QStringLiteral("UPDATE Albaranes_F_Lineas SET Unidades = 10, Precio = 922337203685477 WHERE Codigo = 2"));
    const GeneracionFacturas::Resultado resultado = facturar();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_FALSE(resultado.completa());
    EXPECT_EQ(resultado.facturas.size(), 2);
    EXPECT_EQ(facturaDe(2), 0);
    EXPECT_NE(facturaDe(3), 0);
    ASSERT_EQ(resultado.omitidas.size(), 1);
    EXPECT_TRUE(resultado.omitidas.front().Texto().contains(QStringLiteral("Albarán 1/2 de 01/12/2026"))) << resultado.omitidas.front().Texto().toStdString();
}

// The run tells its progress before each customer and after each invoice, note by note: every
// note counts once, invoiced or left pending, so the count reaches the run's total at its end.
TEST_P(GeneracionFacturasTest, ProgressAdvancesInvoiceByInvoiceOverTheNotes)
{
    empresa->setParametro(QStringLiteral("DeclaraIgic"), true);
    cliente({.codigo = 1, .tipoImpresion = LineasFactura::UnaPorAlbaran});
    cliente({.codigo = 2});
    cliente({.codigo = 3});
    const int exenta = RegimenImpuesto::Exenta;
    albaran({.cliente = 1, .tratamiento = exenta});
    albaran({.cliente = 1, .tratamiento = exenta});
    albaran({.cliente = 2});   // taxed: series 2 exempts, so it stays out
    albaran({.cliente = 2, .tratamiento = exenta});
    albaran({.cliente = 3, .tratamiento = exenta});
    CriteriosFacturacion k = criterios();
    k.serie = 2;
    GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj);
    QStringList avances;
    const GeneracionFacturas::Resultado resultado = generacion.Generar(k, generacion.Clientes(k), [&](const GeneracionFacturas::Avance &a) {
        avances << QStringLiteral("%1: %2/%3 %4").arg(a.cliente).arg(a.albaranesHechos).arg(a.albaranes).arg(a.facturas);
        return true;
    });
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_EQ(resultado.facturas.size(), 4);
    EXPECT_EQ(resultado.omitidas.size(), 1);
    // customer: notes handled/all invoices
    EXPECT_EQ(avances, (QStringList{"1: 0/5 0", "1: 1/5 1", "1: 2/5 2", "2: 2/5 2", "2: 4/5 3", "3: 4/5 3", "3: 5/5 4"}));
}

INSTANTIATE_ON_BOTH_ENGINES(GeneracionFacturasTest);

} // namespace
