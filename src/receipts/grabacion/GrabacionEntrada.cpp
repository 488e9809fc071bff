/*
 * Posts a checked receipt from the working tables into the stored tables within one transaction.
 * For a new receipt, registrar numbers it; for changes, it first undoes the stored receipt. Then
 * it inserts the header, the lines, the copied line-detail rows and the taxes, moves warehouse
 * stock, lots, serials and order quantities, and finally deletes the working receipt before
 * committing. A Rechazo or a DatabaseError thrown by any step leaves the transaction uncommitted
 * and comes back as the result's message; only a database error sets falloBaseDatos. Undoing reads
 * the stored receipt back, restores its costs, then replays the stock steps with negated units.
 */
#include "receipts/grabacion/GrabacionEntrada.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/Marcadores.h"
#include "platform/schema/ReceiptsSchema.h"
#include "receipts/documento/CamposEntrada.h"

#include <QHash>

#include <tuple>

namespace {

const QString Coma = QStringLiteral(", ");
// The four key columns of every receipt table, in the order in which valoresClave gives their
// values.
const QStringList ColumnasClave{QStringLiteral("Cod_Empresa"), QStringLiteral("Cod_Ejercicio"), QStringLiteral("Cod_Almacen"),
                                QStringLiteral("Codigo")};
const QString CondicionClave = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?");
// Suffix of the working tables: a stored table's name is a working table's name without it.
const QString Temporal = QStringLiteral("_Temporal");
// Rows written in one statement: well within what either engine binds in one statement.
constexpr int FilasPorSentencia = 200;
// An average cost keeps every decimal an amount has.
constexpr int DecimalesCoste = 4;

// Key values in the order of ColumnasClave and CondicionClave.
QVariantList valoresClave(const ClaveEntrada &clave) { return {clave.empresa, clave.ejercicio, clave.almacen, clave.codigo}; }


// A refusal found while posting: the transaction goes back and the user is told why.
struct Rechazo
{
    QString mensaje;
};

using RecordFields::field;

// What a stored line keeps besides its working row: what costing and the catalogue gave it.
const QList<RecordField<LineaEntrada>> &camposAlmacenados()
{
    using L = LineaEntrada;
    // Built once. These columns follow the line's working columns in insertarLineas, and their
    // values are appended in the same order.
    static const QList<RecordField<L>> campos{field("Descripcion", &L::descripcion), field("Familia", &L::familia),
                                              field("Importe", &L::importe), field("ImporteCargado", &L::importeCargado),
                                              field("CuotaImpuesto", &L::cuotaImpuesto), field("PU_Compra", &L::puCompra),
                                              field("P_Medio", &L::pMedio), field("Pvp", &L::pvp), field("PvpP", &L::pvpP)};
    return campos;
}

// A lot of an article in the warehouse, as the stock of lots tells it apart.
using IdentidadLote = std::tuple<int, QString, QDate, QString, QString>;

// Two lines share a lot only when article, lot name, expiry, tone and calibre all match.
IdentidadLote identidad(const LineaEntrada &linea)
{
    return {linea.codArticulo, linea.lote, linea.caducidad, linea.tono, linea.calibre};
}

} // namespace

// The user is written to every header this object inserts.
GrabacionEntrada::GrabacionEntrada(Connection conexion, int usuario) : m_conexion(std::move(conexion)), m_usuario(usuario)
{
}

ResultadoGrabacionEntrada GrabacionEntrada::Grabar(const DocumentoEntrada &documento, int regimen,
                                                   const TablaImpuestosEntrada &impuestos) const
{
    // A code of 0 tells registrar to number a new receipt.
    return registrar(documento, ClaveEntrada{documento.clave.empresa, documento.clave.ejercicio, documento.clave.almacen, 0}, regimen,
                     impuestos, [] {});
}

ResultadoGrabacionEntrada GrabacionEntrada::GrabarCambios(const DocumentoEntrada &documento, const ClaveEntrada &almacenada, int regimen,
                                                          const TablaImpuestosEntrada &impuestos) const
{
    // A change may not move the receipt to another year or warehouse; such a change is refused
    // before any transaction opens.
    if (almacenada.ejercicio != documento.clave.ejercicio || almacenada.almacen != documento.clave.almacen) {
        ResultadoGrabacionEntrada resultado;
        resultado.mensaje = QStringLiteral("La entrada %1 es del almacén %2 y el ejercicio %3: sus cambios no pueden llevarla a otro.")
                                .arg(almacenada.codigo)
                                .arg(almacenada.almacen)
                                .arg(almacenada.ejercicio);
        return resultado;
    }
    // The stored receipt is read and undone inside the same transaction as the new posting, so a
    // failure leaves it as it was.
    return registrar(documento, almacenada, regimen, impuestos, [&] { deshacer(leerAlmacenada(almacenada)); });
}

template <typename Antes>
ResultadoGrabacionEntrada GrabacionEntrada::registrar(const DocumentoEntrada &documento, ClaveEntrada almacenada, int regimen,
                                                      const TablaImpuestosEntrada &impuestos, Antes antes) const
{
    ResultadoGrabacionEntrada resultado;
    // An empty receipt, or one without a working code, is refused before the transaction.
    if (documento.lineas.isEmpty() || documento.clave.codigo == 0) {
        resultado.mensaje = QStringLiteral("La entrada no tiene líneas: no hay nada que confirmar.");
        return resultado;
    }
    // A line that sends goods to other warehouses, directly or through a quality's split, is
    // refused before anything is written.
    for (const LineaEntrada &linea : documento.lineas) {
        const bool reparte = !linea.almacenesDest.isEmpty()
            || std::any_of(linea.cualidades.begin(), linea.cualidades.end(), [](const CualidadEntrada &c) { return !c.reparto.isEmpty(); });
        if (reparte) {
            resultado.mensaje = QStringLiteral("El reparto de la entrada a otros almacenes todavía no está disponible en esta versión.");
            return resultado;
        }
    }
    try {
        Transaction transaccion = m_conexion.transaction();
        // antes runs after the transaction opens and before numbering, so undoing and posting
        // commit or fail together.
        antes();
        // Only new receipts are numbered; changes keep their stored code.
        if (almacenada.codigo == 0)
            almacenada.codigo = numerar(documento.clave);
        insertarCabecera(documento, almacenada, regimen);
        insertarLineas(documento, almacenada);
        copiarFilasDeLinea(documento, almacenada);
        insertarImpuestos(almacenada, impuestos);
        // Stock, lots, serials and orders move after the rows are written. A limit breach there
        // throws Rechazo, and the inserts are taken back with it.
        moverExistencias(documento);
        moverLotes(documento);
        moverSeries(documento);
        servirPedidos(documento);
        // Deleting the working receipt comes last, so a receipt that another station already took
        // makes the whole posting go back.
        borrarTrabajo(documento.clave);
        transaccion.commit();
        resultado.correcto = true;
        resultado.clave = almacenada;
    } catch (const Rechazo &rechazo) {
        resultado.mensaje = rechazo.mensaje;
    } catch (const DatabaseError &error) {
        resultado.mensaje = error.message();
        resultado.falloBaseDatos = true;
    }
    return resultado;
}

int GrabacionEntrada::numerar(const ClaveEntrada &clave) const
{
    // Upserts the counter row of the company, year and warehouse. The first receipt starts it at
    // 1, each later one adds 1, and the new value comes back as the code: after 41, the next
    // receipt gets 42.
    return m_conexion
        .scalar(m_conexion.dialect().upsert({.table = QStringLiteral("Entradas_Numeracion"),
                                             .columns = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen", "Ultimo"},
                                             .key = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"},
                                             .add = {"Ultimo"},
                                             .returning = {"Ultimo"}}),
                {clave.empresa, clave.ejercicio, clave.almacen, 1})
        .toInt();
}

void GrabacionEntrada::insertarCabecera(const DocumentoEntrada &documento, const ClaveEntrada &almacenada, int regimen) const
{
    // Key columns, then the header fields, then Regimen, the working code and the user; the values
    // follow in that same order.
    const QStringList columnas = ColumnasClave + RecordFields::columns(CamposEntrada::Cabecera())
                                 + QStringList{QStringLiteral("Regimen"), QStringLiteral("Cod_Trabajo"), QStringLiteral("Usuario")};
    m_conexion.execute(QStringLiteral("INSERT INTO Entradas (%1) VALUES (%2)").arg(columnas.join(Coma), marcadores(columnas.size())),
                       valoresClave(almacenada) + RecordFields::values(CamposEntrada::Cabecera(), documento)
                           + QVariantList{regimen, documento.clave.codigo, m_usuario});
}

void GrabacionEntrada::insertarLineas(const DocumentoEntrada &documento, const ClaveEntrada &almacenada) const
{
    const QStringList columnas = ColumnasClave + QStringList{QStringLiteral("Num_Linea")} + RecordFields::columns(CamposEntrada::Linea())
                                 + RecordFields::columns(camposAlmacenados());
    // Lines go in batches, so 450 lines make statements of 200, 200 and 50 rows.
    for (int desde = 0; desde < documento.lineas.size(); desde += FilasPorSentencia) {
        const int hasta = std::min(int(documento.lineas.size()), desde + FilasPorSentencia);
        QVariantList valores;
        for (int i = desde; i < hasta; ++i) {
            const LineaEntrada &linea = documento.lineas.at(i);
            // Num_Linea is the 1-based position in the whole receipt, not in the batch;
            // leerAlmacenada relies on it to attach serials and qualities.
            valores << valoresClave(almacenada) << i + 1;
            valores << RecordFields::values(CamposEntrada::Linea(), linea) << RecordFields::values(camposAlmacenados(), linea);
        }
        m_conexion.execute(QStringLiteral("INSERT INTO Entradas_Lineas (%1) VALUES %2")
                               .arg(columnas.join(Coma), filasDeMarcadores(hasta - desde, columnas.size())),
                           valores);
    }
}

void GrabacionEntrada::copiarFilasDeLinea(const DocumentoEntrada &documento, const ClaveEntrada &almacenada) const
{
    // Which of a line's other tables the receipt has rows in: only those are copied.
    const auto alguna = [&documento](auto condicion) { return std::any_of(documento.lineas.begin(), documento.lineas.end(), condicion); };
    // A table that is absent from this map, or whose lines have nothing in it, reads false and is
    // not copied.
    const QHash<QString, bool> conFilas{
        {QStringLiteral("Entradas_NSeries_Temporal"), alguna([](const LineaEntrada &l) { return !l.nSeries.isEmpty(); })},
        {QStringLiteral("Entradas_Lineas_Atipicos_Temporal"), alguna([](const LineaEntrada &l) { return !l.atipicos.isEmpty(); })},
        {QStringLiteral("Entradas_Cualidades_Temporal"), alguna([](const LineaEntrada &l) { return !l.cualidades.isEmpty(); })},
        {QStringLiteral("Entradas_CambiosPvp_Temporal"), alguna([](const LineaEntrada &l) { return !l.cambiosPvp.isEmpty(); })},
        {QStringLiteral("Entradas_Lotes_Temporal"), alguna([](const LineaEntrada &l) { return l.llevaLote(); })},
        {QStringLiteral("Entradas_Lineas_Diferencias_Temporal"), alguna([](const LineaEntrada &l) { return !l.diferencias.isEmpty(); })},
    };
    // Serials, lots, qualities and the rest are kept as the working rows hold them, under the stored key.
    for (const Table &tabla : ReceiptsSchema::workingTables()) {
        if (!conFilas.value(tabla.name))
            continue;
        // Key columns are left out of the copy, because the SELECT supplies the stored key in
        // their place.
        QStringList columnas;
        for (const Column &columna : tabla.columns)
            if (!ColumnasClave.contains(columna.name))
                columnas << columna.name;
        // Entradas_Lotes_Temporal, for example, copies into Entradas_Lotes.
        const QString destino = tabla.name.chopped(Temporal.size());
        // The first four placeholders take the stored key for the new rows; the last four take the
        // working key that selects the rows to copy.
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, ?, ?, ?, %3 FROM %4 WHERE %5")
                               .arg(destino, ColumnasClave.join(Coma), columnas.join(Coma), tabla.name, CondicionClave),
                           valoresClave(almacenada) + valoresClave(documento.clave));
    }
}

void GrabacionEntrada::insertarImpuestos(const ClaveEntrada &almacenada, const TablaImpuestosEntrada &impuestos) const
{
    const QMap<int, TablaImpuestosEntrada::Impuesto> &tipos = impuestos.Tipos();
    QVariantList valores;
    // One row per tax type, with the map key going to Tipo.
    for (auto impuesto = tipos.cbegin(); impuesto != tipos.cend(); ++impuesto)
        valores << valoresClave(almacenada) << impuesto.key() << QVariant::fromValue(impuesto->base) << QVariant::fromValue(impuesto->cuota);
    // With no taxes, no statement is run.
    if (tipos.isEmpty())
        return;
    m_conexion.execute(QStringLiteral("INSERT INTO Entradas_Impuestos (%1, Tipo, Base, Cuota) VALUES %2")
                           .arg(ColumnasClave.join(Coma), filasDeMarcadores(tipos.size(), ColumnasClave.size() + 3)),
                       valores);
}

void GrabacionEntrada::moverExistencias(const DocumentoEntrada &documento) const
{
    // What each article brings: its units, and of the units bought their cost, for the average.
    struct Movimiento
    {
        Currency unidades;
        Currency comprado;
        Currency costeComprado;
        Currency ultimoCoste;
    };
    QMap<int, Movimiento> movimientos;
    // Net units include goods sent back. Only lines with positive units feed the average, and the
    // last such line gives the last purchase cost.
    for (const LineaEntrada &linea : documento.lineas) {
        Movimiento &movimiento = movimientos[linea.codArticulo];
        movimiento.unidades += linea.unidades;
        if (linea.unidades > Currency()) {
            movimiento.comprado += linea.unidades;
            movimiento.costeComprado += linea.unidades * linea.precioG;
            movimiento.ultimoCoste = linea.precioG;
        }
    }
    const int empresa = documento.clave.empresa;
    const int almacen = documento.clave.almacen;
    QVariantList valores;
    // Four values per article, with ExistenciaMaxima last, for the limit on the added units.
    for (auto movimiento = movimientos.cbegin(); movimiento != movimientos.cend(); ++movimiento)
        valores << empresa << almacen << movimiento.key() << QVariant::fromValue(movimiento->unidades);
    valores << ExistenciaMaxima;
    // Every article's row takes its units under its lock (an article without a row starts one) and
    // answers its new stock and the average it had.
    ResultSet filas = m_conexion.query(m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Articulos"),
                                                                    .columns = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "Stock_Actual"},
                                                                    .key = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"},
                                                                    .add = {"Stock_Actual"},
                                                                    .limitAdded = true,
                                                                    .returning = {"Cod_Articulo", "Stock_Actual", "P_Medio"},
                                                                    .rows = movimientos.size()}),
                                       valores);
    QVariantList costes;
    QList<int> movidos;
    // An article is answered only if its stock was moved. One that the limit held back does not
    // come back, and it is named below.
    while (filas.next()) {
        const int articulo = filas.integer(QStringLiteral("Cod_Articulo"));
        movidos << articulo;
        const Movimiento &movimiento = movimientos[articulo];
        // An article that was only sent back keeps its costs.
        if (movimiento.comprado.isZero())
            continue;
        // The average of what was there (nothing when the stock was not above zero) and what came in.
        const Currency antes = filas.money(QStringLiteral("Stock_Actual")) - movimiento.unidades;
        const Currency previas = antes > Currency() ? antes : Currency();
        // Example: the stock reaches 30 after 20 units were bought at 8, and the average was 5.
        // The stock before was 10, so the new average is (10 × 5 + 160) / 30 = 7. A negative stock
        // before counts as none.
        const Currency medio = (previas * filas.money(QStringLiteral("P_Medio")) + movimiento.costeComprado) / (previas + movimiento.comprado);
        costes << empresa << almacen << articulo << QVariant::fromValue(movimiento.ultimoCoste) << QVariant::fromValue(medio.round(DecimalesCoste));
    }
    QStringList excedidos;
    for (auto movimiento = movimientos.cbegin(); movimiento != movimientos.cend(); ++movimiento)
        if (!movidos.contains(movimiento.key()))
            excedidos << QString::number(movimiento.key());
    // Any article left unanswered refuses the whole posting.
    if (!excedidos.isEmpty())
        throw Rechazo{QStringLiteral("Las existencias de los artículos %1 pasarían de lo que el programa puede guardar.").arg(excedidos.join(Coma))};
    // Costs are written only for articles that bought units.
    fijarCostes(costes);
}

void GrabacionEntrada::moverLotes(const DocumentoEntrada &documento) const
{
    QMap<IdentidadLote, Currency> lotes;
    // Lines without a lot leave lot stock alone; the units of lines of the same lot add up.
    for (const LineaEntrada &linea : documento.lineas)
        if (linea.llevaLote())
            lotes[identidad(linea)] += linea.unidades;
    if (lotes.isEmpty())
        return;
    const int empresa = documento.clave.empresa;
    const int almacen = documento.clave.almacen;
    // New lots are numbered under the company's lot lock, which every posting takes first.
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Lotes_Numeracion"),
                                                    .columns = {"Cod_Empresa", "Bloqueos"},
                                                    .key = {"Cod_Empresa"},
                                                    .add = {"Bloqueos"}}),
                       {empresa, 1});
    // This list starts with the company and warehouse for the LEFT JOIN; the company for the
    // maximum is put in front of it when binding.
    QVariantList articulos{empresa, almacen};
    QSet<int> distintos;
    for (const IdentidadLote &lote : lotes.keys())
        distintos.insert(std::get<0>(lote));
    for (int articulo : distintos)
        articulos << articulo;
    // The lots the receipt's articles have, and the last code given, in one statement: always a row.
    ResultSet existentes = m_conexion.query(
        QStringLiteral("SELECT u.Ultimo, l.Codigo, l.Cod_Articulo, l.Lote, l.Caducidad, l.Tono, l.Calibre"
                       " FROM (SELECT COALESCE(MAX(Codigo), 0) AS Ultimo FROM Almacen_Lotes WHERE Cod_Empresa = ?) u"
                       " LEFT JOIN Almacen_Lotes l ON l.Cod_Empresa = ? AND l.Cod_Almacen = ? AND l.Cod_Articulo IN (%1)")
            .arg(marcadores(distintos.size())),
        QVariantList{empresa} + articulos);
    QMap<IdentidadLote, int> codigos;
    int siguiente = 0;
    // Every row carries the same company-wide last code; a row without a lot has a null Codigo and
    // only gives that code.
    while (existentes.next()) {
        siguiente = existentes.integer(QStringLiteral("Ultimo"));
        if (!existentes.isNull(QStringLiteral("Codigo")))
            codigos.insert({existentes.integer(QStringLiteral("Cod_Articulo")), existentes.text(QStringLiteral("Lote")),
                            existentes.date(QStringLiteral("Caducidad")), existentes.text(QStringLiteral("Tono")),
                            existentes.text(QStringLiteral("Calibre"))},
                           existentes.integer(QStringLiteral("Codigo")));
    }
    QVariantList valores;
    for (auto lote = lotes.cbegin(); lote != lotes.cend(); ++lote) {
        const auto &[articulo, nombre, caducidad, tono, calibre] = lote.key();
        int codigo = codigos.value(lote.key());
        // Codes are unique across the company's warehouses: with a last code of 40, two new lots
        // get 41 and 42.
        if (codigo == 0) {
            // Goods sent back must be of a lot the warehouse has.
            if (*lote < Currency())
                throw Rechazo{QStringLiteral("El lote %1 del artículo %2 no está en el almacén %3.").arg(nombre).arg(articulo).arg(almacen)};
            codigo = ++siguiente;
        }
        // Nine values per lot, in column order, with ExistenciaMaxima after all of them.
        valores << empresa << codigo << almacen << articulo << nombre << RecordFields::toColumn(caducidad) << tono << calibre
                << QVariant::fromValue(*lote);
    }
    valores << ExistenciaMaxima;
    ResultSet movidos = m_conexion.query(
        m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Lotes"),
                                     .columns = {"Cod_Empresa", "Codigo", "Cod_Almacen", "Cod_Articulo", "Lote", "Caducidad", "Tono",
                                                 "Calibre", "Stock"},
                                     .key = {"Cod_Empresa", "Codigo"},
                                     .add = {"Stock"},
                                     .limitAdded = true,
                                     .returning = {"Codigo"},
                                     .rows = lotes.size()}),
        valores);
    // Every lot must come back; fewer rows means the limit held one back.
    int cuantos = 0;
    while (movidos.next())
        ++cuantos;
    if (cuantos != lotes.size())
        throw Rechazo{QStringLiteral("Las existencias de algún lote pasarían de lo que el programa puede guardar.")};
}

void GrabacionEntrada::moverSeries(const DocumentoEntrada &documento) const
{
    // A serial that comes in is in the warehouse; one sent back is not.
    QVariantList valores;
    // One row per serial of every line. Positive units mark the serial available and zero or
    // negative units do not, and replace overwrites the availability of a serial that is already
    // there.
    qsizetype filas = 0;
    for (const LineaEntrada &linea : documento.lineas) {
        for (const QString &serie : linea.nSeries) {
            valores << documento.clave.empresa << documento.clave.almacen << linea.codArticulo << serie << (linea.unidades > Currency());
            ++filas;
        }
    }
    // With no serials, no statement is run.
    if (filas == 0)
        return;
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_NSeries"),
                                                    .columns = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "NSerie", "Disponible"},
                                                    .key = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "NSerie"},
                                                    .replace = {"Disponible"},
                                                    .rows = filas}),
                       valores);
}

DocumentoEntrada GrabacionEntrada::leerAlmacenada(const ClaveEntrada &almacenada) const
{
    const QString clave = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?");
    // A key that is not stored gives a refusal, not a database failure.
    if (m_conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM Entradas WHERE %1").arg(clave), valoresClave(almacenada)).toInt() == 0)
        throw Rechazo{QStringLiteral("La entrada %1 del almacén %2 y el ejercicio %3 no está guardada.")
                          .arg(almacenada.codigo)
                          .arg(almacenada.almacen)
                          .arg(almacenada.ejercicio)};
    // Only what undoing needs is read back: units, costs, the order link, the lot, the serials and
    // the qualities.
    DocumentoEntrada documento;
    documento.clave = almacenada;
    ResultSet lineas = m_conexion.query(
        QStringLiteral("SELECT l.Num_Linea, l.Cod_Articulo, l.Unidades, l.PrecioG, l.PU_Compra, l.Cod_Pedido, l.Num_LineaPedido,"
                       " o.Lote, o.Caducidad, o.Tono, o.Calibre"
                       " FROM Entradas_Lineas l LEFT JOIN Entradas_Lotes o ON o.Cod_Empresa = l.Cod_Empresa AND o.Cod_Ejercicio = l.Cod_Ejercicio"
                       " AND o.Cod_Almacen = l.Cod_Almacen AND o.Codigo = l.Codigo AND o.Num_Linea = l.Num_Linea"
                       " WHERE l.Cod_Empresa = ? AND l.Cod_Ejercicio = ? AND l.Cod_Almacen = ? AND l.Codigo = ? ORDER BY l.Num_Linea"),
        valoresClave(almacenada));
    while (lineas.next()) {
        LineaEntrada linea;
        linea.codArticulo = lineas.integer(QStringLiteral("Cod_Articulo"));
        linea.unidades = lineas.money(QStringLiteral("Unidades"));
        linea.precioG = lineas.money(QStringLiteral("PrecioG"));
        linea.puCompra = lineas.money(QStringLiteral("PU_Compra"));
        linea.codPedido = lineas.integer(QStringLiteral("Cod_Pedido"));
        linea.numLineaPedido = lineas.integer(QStringLiteral("Num_LineaPedido"));
        if (!lineas.isNull(QStringLiteral("Lote")))
            RecordFields::read(CamposEntrada::Lote(), lineas, linea);
        documento.lineas << linea;
    }
    ResultSet series = m_conexion.query(
        QStringLiteral("SELECT Num_Linea, NroSerie FROM Entradas_NSeries WHERE %1 ORDER BY Num_Linea, Orden").arg(clave), valoresClave(almacenada));
    // Num_Linea - 1 indexes the lines read above, which were read in Num_Linea order starting at
    // 1.
    while (series.next())
        documento.lineas[series.integer(QStringLiteral("Num_Linea")) - 1].nSeries << series.text(QStringLiteral("NroSerie"));
    ResultSet cualidades = m_conexion.query(
        QStringLiteral("SELECT Num_Linea, CualidadX, CualidadY, Unidades FROM Entradas_Cualidades WHERE %1 ORDER BY Num_Linea, Orden").arg(clave),
        valoresClave(almacenada));
    // Qualities come back without a split, since registrar refuses receipts that carry one.
    while (cualidades.next())
        documento.lineas[cualidades.integer(QStringLiteral("Num_Linea")) - 1].cualidades
            << CualidadEntrada{cualidades.integer(QStringLiteral("CualidadX")), cualidades.integer(QStringLiteral("CualidadY")),
                               cualidades.money(QStringLiteral("Unidades")), {}};
    return documento;
}

void GrabacionEntrada::deshacer(const DocumentoEntrada &almacenada) const
{
    // Costs come back first, while Stock_Actual still includes the receipt's units, which
    // deshacerCostes subtracts.
    deshacerCostes(almacenada);
    DocumentoEntrada inverso = almacenada;
    // With negated units, the posting steps run backwards: stock and lot stock go down, serials
    // become unavailable, and the units received on order lines go down.
    for (LineaEntrada &linea : inverso.lineas)
        linea.unidades = -linea.unidades;
    moverExistencias(inverso);
    moverLotes(inverso);
    moverSeries(inverso);
    servirPedidos(inverso);
    // Stored rows are deleted from the taxes table and from every table that a working table maps
    // to; the new posting writes them again.
    QStringList tablas{QStringLiteral("Entradas_Impuestos")};
    for (const Table &tabla : ReceiptsSchema::workingTables())
        tablas << tabla.name.chopped(Temporal.size());
    for (const QString &tabla : tablas)
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, CondicionClave), valoresClave(almacenada.clave));
}

void GrabacionEntrada::deshacerCostes(const DocumentoEntrada &documento) const
{
    struct Entrado
    {
        Currency unidades;
        Currency coste;
        Currency ultimoCoste;
        Currency costeAnterior;   // the last purchase cost before this receipt
    };
    QMap<int, Entrado> entrados;
    for (const LineaEntrada &linea : documento.lineas) {
        // Only units brought in changed the costs, so only those are taken back.
        if (linea.unidades <= Currency())
            continue;
        Entrado &entrado = entrados[linea.codArticulo];
        // The PU_Compra of the article's first positive line serves as the cost it had before the
        // receipt.
        if (entrado.unidades.isZero())
            entrado.costeAnterior = linea.puCompra;
        entrado.unidades += linea.unidades;
        entrado.coste += linea.unidades * linea.precioG;
        entrado.ultimoCoste = linea.precioG;
    }
    if (entrados.isEmpty())
        return;
    QVariantList articulos{documento.clave.empresa, documento.clave.almacen};
    for (int articulo : entrados.keys())
        articulos << articulo;
    ResultSet filas = m_conexion.query(QStringLiteral("SELECT Cod_Articulo, Stock_Actual, P_Medio, PU_Compra FROM Almacen_Articulos"
                                                      " WHERE Cod_Empresa = ? AND Cod_Almacen = ? AND Cod_Articulo IN (%1)")
                                           .arg(marcadores(entrados.size())),
                                       articulos);
    QVariantList costes;
    while (filas.next()) {
        const int articulo = filas.integer(QStringLiteral("Cod_Articulo"));
        const Entrado &entrado = entrados[articulo];
        const Currency existencias = filas.money(QStringLiteral("Stock_Actual"));
        // The reverse of moverExistencias: a stock of 30 at an average of 7, after 20 units bought
        // for 160 in all, leaves 10 at (30 × 7 − 160) / 10 = 5. With nothing left, the average
        // stays as it is.
        const Currency restantes = existencias - entrado.unidades;
        Currency medio = filas.money(QStringLiteral("P_Medio"));
        if (restantes > Currency())
            medio = ((existencias * medio - entrado.coste) / restantes).round(DecimalesCoste);
        // The last cost goes back to the earlier one only when it still equals this receipt's last
        // cost.
        const Currency ultimo = filas.money(QStringLiteral("PU_Compra"));
        costes << documento.clave.empresa << documento.clave.almacen << articulo
               << QVariant::fromValue(ultimo == entrado.ultimoCoste ? entrado.costeAnterior : ultimo) << QVariant::fromValue(medio);
    }
    fijarCostes(costes);
}

void GrabacionEntrada::fijarCostes(const QVariantList &costes) const
{
    // Five values per row, as the callers append them, so the row count is the list size divided
    // by five.
    constexpr int columnas = 5;
    if (costes.isEmpty())
        return;
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Articulos"),
                                                    .columns = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "PU_Compra", "P_Medio"},
                                                    .key = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"},
                                                    .replace = {"PU_Compra", "P_Medio"},
                                                    .rows = costes.size() / columnas}),
                       costes);
}

void GrabacionEntrada::servirPedidos(const DocumentoEntrada &documento) const
{
    // What the receipt brings of each order line, and of each of its qualities: several receipt
    // lines may serve one order line.
    QMap<std::pair<int, int>, Currency> lineas;
    QMap<std::tuple<int, int, int, int>, Currency> cualidades;
    for (const LineaEntrada &linea : documento.lineas) {
        // Lines not tied to an order line are skipped.
        if (linea.codPedido == 0 || linea.numLineaPedido == 0)
            continue;
        lineas[{linea.codPedido, linea.numLineaPedido}] += linea.unidades;
        for (const CualidadEntrada &cualidad : linea.cualidades)
            cualidades[{linea.codPedido, linea.numLineaPedido, cualidad.cualidadX, cualidad.cualidadY}] += cualidad.unidades;
    }
    if (lineas.isEmpty())
        return;
    const int empresa = documento.clave.empresa;
    QVariantList valores;
    for (auto servida = lineas.cbegin(); servida != lineas.cend(); ++servida)
        valores << empresa << servida.key().first << servida.key().second << QVariant::fromValue(*servida);
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Pedidos_Proveedores_Lineas"),
                                                    .columns = {"Cod_Empresa", "Codigo", "Num_Linea", "UnidadesRcv"},
                                                    .key = {"Cod_Empresa", "Codigo", "Num_Linea"},
                                                    .add = {"UnidadesRcv"},
                                                    .rows = lineas.size()}),
                       valores);
    // Quality quantities are written only when some order line has qualities.
    if (cualidades.isEmpty())
        return;
    valores.clear();
    for (auto servida = cualidades.cbegin(); servida != cualidades.cend(); ++servida) {
        const auto &[pedido, numLinea, x, y] = servida.key();
        valores << empresa << pedido << numLinea << x << y << QVariant::fromValue(*servida);
    }
    m_conexion.execute(m_conexion.dialect().upsert({.table = QStringLiteral("Pedidos_Proveedores_Cualidades"),
                                                    .columns = {"Cod_Empresa", "Codigo", "Num_Linea", "CualidadX", "CualidadY", "UnidadesRcv"},
                                                    .key = {"Cod_Empresa", "Codigo", "Num_Linea", "CualidadX", "CualidadY"},
                                                    .add = {"UnidadesRcv"},
                                                    .rows = cualidades.size()}),
                       valores);
}

void GrabacionEntrada::borrarTrabajo(const ClaveEntrada &trabajo) const
{
    // Its line rows go with it. Whoever posted or cancelled it meanwhile took it already: this
    // posting then goes back whole, so no receipt is ever posted twice.
    if (m_conexion.execute(QStringLiteral("DELETE FROM Entradas_Temporal WHERE %1").arg(CondicionClave), valoresClave(trabajo)) == 0)
        throw Rechazo{QStringLiteral("La entrada %1 ya no está en las tablas de trabajo: otro puesto la ha confirmado o cancelado.")
                          .arg(trabajo.codigo)};
}
