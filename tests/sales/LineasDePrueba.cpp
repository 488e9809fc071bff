/*
 * Implements the LineasTest fixture. On top of the catalog fixture, it enables lot control for
 * article 101 in warehouse 1, adds tariff prices and two lots, and prepares a billable
 * delivery-note header with a matching entry context. SetUp then builds the collaborators so that
 * each is created after the objects passed to it. teclear drives one line through article entry
 * and then line confirmation. filas counts stored rows, and coinciden cross-checks the in-memory
 * totals, the grid model and the document read back from the tables.
 */
#include "sales/LineasDePrueba.h"

#include "sales/lineas/PreciosVenta.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/impuestos/TotalesDocumento.h"

void LineasTest::SetUp()
{
    CatalogoDePruebaTest::SetUp();
    // Lot control is switched on both for article 101 and for warehouse 1. Lot L-A, with 50 in
    // stock, expires before L-B, which has 20.
    for (const char *sql : {"UPDATE Articulos SET Control_Lotes = 1 WHERE Cod_Empresa = 1 AND Codigo = 101",
                            "UPDATE Almacenes SET Control_Lotes = 1 WHERE Cod_Empresa = 1 AND Codigo = 1",
                            "INSERT INTO Articulos_Tarifas (Cod_Empresa, Cod_Tarifa, Cod_Articulo, Pvp) VALUES "
                            "(1, 1, 100, 2.5), (1, 1, 101, 1.2), (1, 1, 200, 4)",
                            "INSERT INTO Almacen_Lotes (Cod_Empresa, Codigo, Cod_Almacen, Cod_Articulo, Lote, Caducidad, Stock) VALUES "
                            "(1, 11, 1, 101, 'L-A', '2027-03-01', 50), (1, 12, 1, 101, 'L-B', '2027-06-01', 20)"})
        db->main.execute(QString::fromLatin1(sql));
    empresa->setParametro(QStringLiteral("UsuarioActual"), 5);

    documento.tipoDoc = TipoDoc::AlbaranFacturable;
    documento.cabecera.serie = 1;
    documento.cabecera.almacen = 1;
    documento.cabecera.almacenStock = 1;
    documento.cabecera.cliente = 1;
    documento.cabecera.fecha = QDate(2026, 12, 13);
    documento.cabecera.codTarifa = 1;
    // The context repeats the header's document type, warehouses, customer, date and tariff, so
    // these values must be changed in both places together.
    contexto = {.tipoDoc = documento.tipoDoc, .almacen = 1, .almacenStock = 1, .cliente = 1, .fecha = documento.cabecera.fecha,
                .tarifa = 1, .decimales = 2};

    // The objects passed to EntradaArticulo and EntradaLinea below are created first, because
    // those constructors receive them dereferenced.
    tablas = std::make_unique<TablasTrabajo>(db->main, *empresa, dialogos);
    existencias = std::make_unique<ExistenciasLinea>(db->main, *empresa);
    articulos = std::make_unique<clsArticulos>(db->main, *empresa);
    precios = std::make_unique<DatosVentaArticulo>(db->main, *empresa);
    // The lambda captures this and uses precios at each call. It overwrites the error with
    // ultimoError every time, even when a price is found.
    const PreciosVenta::Consulta consultar = [this](const ConsultaPrecio &consulta, QString &error) {
        std::optional<PrecioVenta> precio = precios->Consultar(consulta);
        error = precios->ultimoError();
        return precio;
    };
    entradaArticulo = std::make_unique<EntradaArticulo>(*articulos, consultar, *existencias, dialogos, selectores,
                                                        EntradaArticulo::Reglas::leer(*empresa));
    entradaLinea = std::make_unique<EntradaLinea>(documento, *tablas, dialogos, EntradaLinea::Reglas::leer(*empresa, documento.tipoDoc));
    // If the warehouse lot query gives no value, the warehouse is treated as having no lots.
    entradaLinea->usarSelecciones({.selectores = &selectores, .existencias = existencias.get(),
                                   .almacenConLotes = existencias->AlmacenConLotes(1).value_or(false)});
    comandos = std::make_unique<ComandosLinea>(documento, *tablas, dialogos, selectores);
    modelo = std::make_unique<ModeloLineas>(columnas, 2);
}

// The collaborators are released before the base TearDown, with those built from tablas,
// articulos, existencias and precios going first.
void LineasTest::TearDown()
{
    comandos.reset();
    entradaLinea.reset();
    entradaArticulo.reset();
    precios.reset();
    articulos.reset();
    existencias.reset();
    tablas.reset();
    CatalogoDePruebaTest::TearDown();
}

// A lineaCambiada of 0 starts a new empty line. A value n of 1 or more starts from
// documento.lineas[n-1] and replaces only its units. The call returns false when article entry
// does not end in Cargado, and otherwise returns what Confirmar returns.
bool LineasTest::teclear(int articulo, const char *unidades, int lineaCambiada)
{
    LineaVenta entrada = lineaCambiada ? documento.lineas.at(lineaCambiada - 1) : LineaVenta();
    entrada.unidades = importe(unidades);
    if (entradaArticulo->Entrar(articulo, contexto, entrada) != EntradaArticulo::Resultado::Cargado)
        return false;
    return entradaLinea->Confirmar(entrada, lineaCambiada);
}

int LineasTest::filas(const QString &tabla) const
{
    // The table name is placed into the SQL text, while the document code is bound as a parameter,
    // so rows are counted only for the current document of company 1.
    return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Empresa = 1 AND Codigo = ?").arg(tabla), {tablas->Codigo()})
        .toInt();
}

void LineasTest::coinciden()
{
    using C = ColumnasFacturacion;
    // The running totals must equal a fresh calculation over the current lines, which catches
    // totals that were not updated after an edit.
    EXPECT_EQ(documento.totales, TotalesDocumento::Calcular(documento.lineas));
    modelo->setLineas(documento.lineas);
    const std::optional<DocumentoVenta> leido = tablas->Leer(tablas->Codigo());
    ASSERT_TRUE(leido.has_value());
    ASSERT_EQ(leido->lineas.size(), modelo->rowCount());
    Currency suma;
    int numero = 0;
    for (int fila = 0; fila < modelo->rowCount(); ++fila) {
        SCOPED_TRACE(fila + 1);
        LineaVenta guardada = leido->lineas.at(fila);
        EXPECT_EQ(modelo->texto(fila, C::Descripcion), guardada.descripcion);
        // Comment rows show "C" and do not use a number, so articles, a comment and another
        // article are numbered 1, C, 2.
        if (guardada.esComentario()) {
            EXPECT_EQ(modelo->texto(fila, C::Numero), QStringLiteral("C"));
            continue;
        }
        // The rows keep no amount: valued again, they give the grid's.
        PreciosVenta::Valorar(guardada);
        suma += guardada.importeLinea;
        EXPECT_EQ(modelo->texto(fila, C::Numero), QString::number(++numero));
        EXPECT_EQ(modelo->texto(fila, C::Codigo), QString::number(guardada.codArticulo));
        EXPECT_EQ(modelo->lineas().at(fila).unidades, guardada.unidades);
        EXPECT_EQ(modelo->lineas().at(fila).precio, guardada.precio);
        EXPECT_EQ(modelo->lineas().at(fila).importeLinea, guardada.importeLinea);
        EXPECT_EQ(modelo->texto(fila, C::Lote), guardada.lote);
    }
    // The sum of the revalued stored rows must equal the document's importe, and so must the total
    // of the document read back.
    EXPECT_EQ(suma, documento.totales.importe);
    EXPECT_EQ(leido->totales.importe, documento.totales.importe);
    // No row is left behind on a number past the last line.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Temp_FactExt_Lineas WHERE Cod_Empresa = 1 AND Codigo = ? AND Num_Linea > ?"),
                              {tablas->Codigo(), documento.lineas.size()})
                  .toInt(),
              0);
}
