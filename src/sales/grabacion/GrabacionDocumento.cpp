/*
 * Stores a sales document from its working tables into its family's stored tables, either as a new
 * document or as a change to a stored one, and moves the stock it affects. GrabarNuevo and
 * GrabarCambios both go through grabar. It runs comprobar first, then opens one transaction,
 * checks the series and runs its writing step, and commits only while the code stays Correcto. A
 * DatabaseError becomes ErrorBaseDatos, with its text added to the message. A new document takes
 * the next number. A change first runs deshacer, which locks and checks the stored document,
 * records the reverse of its stock movement and deletes its rows. Both paths then run escribir,
 * which copies the working rows with INSERT ... SELECT. Last comes moverExistencias, which applies
 * the Movimientos built up along the way as upserts.
 */
#include "sales/grabacion/GrabacionDocumento.h"

#include "platform/database/DatabaseError.h"
#include "platform/database/Marcadores.h"
#include "platform/schema/SalesSchema.h"
#include "platform/services/Clock.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/grabacion/NumeracionDocumentos.h"
#include "sales/impuestos/AjustesCabecera.h"
#include "sales/impuestos/ImpuestosDocumento.h"

#include <QMap>

#include <limits>
#include <map>

namespace {

// The working header table; escribir names the working sub-tables by adding suffixes to this name.
const QString Trabajo = QStringLiteral("Temp_FactExt");
// The key columns of the stored tables are bound as values and never copied. Their order is the
// order of every valoresClave list and of condicionClave.
const QStringList ClaveDefinitiva{"Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc"};
const QString Coma = QStringLiteral(", ");

// Every code storing answers, with its message.
const QList<std::pair<int, QString>> &mensajes()
{
    using namespace CodigoGrabacion;
    // Built once, on the first call. Codigos answers the codes in this order. Correcto has an
    // empty message, so a successful store carries no text.
    static const QList<std::pair<int, QString>> tabla{
        {Correcto, {}},
        {FechaNoCorrelativa, QStringLiteral("La fecha no es correlativa con el número de la factura.")},
        {SinCliente, QStringLiteral("Debe especificar un número de cliente")},
        {SinSerie, QStringLiteral("Debe especificar un número de serie.")},
        {SerieNoValida, QStringLiteral("Debe especificar un número de serie.\r\n"
                                       "Si se especificó una serie,  verificar en mantenimiento\\Otros\\Serie que esta creada la misma.")},
        {SinFormaPago, QStringLiteral("Debe especificar la forma de cobro")},
        {SinAgente, QStringLiteral("Debe especificar el agente")},
        {SinExistencias, QStringLiteral("No hay existencias suficientes en el almacén de stock para servir el documento.")},
        {ImporteExternoDistinto, QStringLiteral("El importe total del documento no coincide con el importe del pedido.")},
        {SinDocumentoTrabajo, QStringLiteral("El documento ya no está en edición: puede que ya se haya grabado.")},
        {TipoNoAlmacenable, QStringLiteral("Este tipo de documento no se graba.")},
        {DocumentoNoExiste, QStringLiteral("El documento que se modifica ya no existe.")},
        {AlbaranFacturado, QStringLiteral("El albarán ya está facturado: no se puede modificar.")},
        {EjercicioDistinto, QStringLiteral("La fecha del documento modificado no es de su ejercicio.")},
        {LoteAjeno, QStringLiteral("Un lote del documento no es de su artículo en el almacén de stock.")},
        {ExistenciaExcedida, QStringLiteral("La existencia sobrepasaría el máximo que se puede guardar.")},
        {ErrorBaseDatos, QStringLiteral("No se pudo grabar el documento.")},
    };
    return tabla;
}

// The most stock, or stock pending delivery, a row may hold either way: its NUMERIC(19,4) column
// holds more, but the program reads it as Currency, whose whole units end here.
constexpr qint64 ExistenciaMaxima = std::numeric_limits<qint64>::max() / Currency::Scale;

// The kinds whose documents take their goods out of the stock warehouse.
bool mueveExistencias(int tipoDoc)
{
    // Any other kind makes Movimientos::anadir return at once, so storing or changing such a
    // document moves no stock.
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable
           || tipoDoc == TipoDoc::AlbaranServicioTecnico || tipoDoc == TipoDoc::AlbaranLogistica;
}

// Reads the column names from the schema definitions, not from the database. An unknown table name
// gives an empty list, and comunes then finds no common columns.
QStringList columnas(const QString &tabla)
{
    for (const Table &definicion : SalesSchema::tables()) {
        if (definicion.name == tabla) {
            QStringList nombres;
            for (const Column &columna : definicion.columns)
                nombres << columna.name;
            return nombres;
        }
    }
    return {};
}

// The columns a working table and its stored counterpart share, the keys left out: what is copied.
QStringList comunes(const QString &trabajo, const QString &definitiva)
{
    // The result follows the working table's column order. escribir uses that one list for both
    // the INSERT column list and the SELECT list, so the two line up.
    const QStringList destino = columnas(definitiva);
    QStringList resultado;
    for (const QString &columna : columnas(trabajo)) {
        if (destino.contains(columna) && !ClaveDefinitiva.contains(columna))
            resultado << columna;
    }
    return resultado;
}

// With no prefix this builds "Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND Codigo = ?
// AND TipoDoc = ?", five placeholders in ClaveDefinitiva order. The "l." prefix qualifies the
// columns when the lines table is joined with its lots.
QString condicionClave(const QString &prefijo = {})
{
    QStringList partes;
    for (const QString &columna : ClaveDefinitiva)
        partes << prefijo + columna + QStringLiteral(" = ?");
    return partes.join(QStringLiteral(" AND "));
}

// Columns of the stored lines that are not copied as typed: an expression over the working row
// with its bound values.
using ColumnasCalculadas = std::map<QString, std::pair<QString, QVariantList>>;

// A credit's quantities and discounts are stored signed, and each line with the tax type it was
// taxed at: the document's, or its own when stipulated, and none without tax.
ColumnasCalculadas columnasLinea(const DocumentoVenta &documento)
{
    // Each signed column is stored as the working value times the bound signo. For example, if
    // Signo answers -1, 3 working units are stored as -3.
    const int signo = OperacionVenta::Signo(documento.cabecera.tipo);
    const bool conImpuesto = documento.regimen.aplicado == RegimenImpuesto::ConImpuesto;
    const int codIgic = documento.cabecera.codIgic;
    ColumnasCalculadas columnas;
    for (const char *columna : {"Unidades", "Bultos", "Descuento"})
        columnas[QString::fromLatin1(columna)] = {QStringLiteral("%1 * ?").arg(QLatin1String(columna)), {signo}};
    // There are three cases. Without tax, 0 is bound. With a stipulated type, the working line's
    // own Impuesto is kept. Otherwise comment lines (Cod_Articulo equal to LineaVenta::Comentario)
    // get 0 and every other line gets the header's codIgic. The bound values follow the
    // placeholders from left to right.
    columnas[QStringLiteral("Impuesto")]
        = !conImpuesto ? std::pair{QStringLiteral("?"), QVariantList{0}}
          : codIgic == RegimenImpuesto::TipoEstipulado
              ? std::pair{QStringLiteral("Impuesto"), QVariantList{}}
              : std::pair{QStringLiteral("CASE WHEN Cod_Articulo = ? THEN 0 ELSE ? END"), QVariantList{LineaVenta::Comentario, codIgic}};
    return columnas;
}

// Comment lines never count. A document with no lines answers false, so escribir skips the
// sub-table it would have filled.
template <typename Condicion>
bool algunaLinea(const DocumentoVenta &documento, Condicion condicion)
{
    return std::any_of(documento.lineas.cbegin(), documento.lineas.cend(),
                       [&](const LineaVenta &linea) { return !linea.esComentario() && condicion(linea); });
}

} // namespace

// The stock a store changes: per stock warehouse and article the stock and the pending delivery,
// per lot its stock. Kept sorted, so every workstation locks the rows in the same order and two
// documents never wait for each other.
struct GrabacionDocumento::Movimientos
{
    // One lot's stock movement, with the attributes the upsert needs to start the lot's row if it
    // has none.
    struct Lote
    {
        int almacen = 0;
        int articulo = 0;
        QString lote;
        QDate caducidad;
        QString tono;
        QString calibre;
        Currency unidades;
    };

    // QMap keeps the keys sorted by warehouse, then article. This sorted order is the locking
    // order described above.
    QMap<std::pair<int, int>, std::pair<Currency, Currency>> articulos;   // (warehouse, article) -> (stock, pending)
    // Lines that share a lot code merge into one entry: their units add up and the last line's
    // attributes are kept.
    QMap<int, Lote> lotes;                                                // by lot code

    // Adds what documento does to stock (signo 1) or what undoing it does (signo -1). A sale takes
    // the served goods out and raises what is pending delivery; the other operations bring them back.
    void anadir(const DocumentoVenta &documento, int signo)
    {
        if (!mueveExistencias(documento.tipoDoc))
            return;
        const CabeceraVenta &cabecera = documento.cabecera;
        // A stock warehouse above 0 overrides the document's warehouse; 0 or less falls back to
        // the header's almacen.
        const int almacen = cabecera.almacenStock > 0 ? cabecera.almacenStock : cabecera.almacen;
        const bool venta = cabecera.tipo == OperacionVenta::Venta;
        // For a sale with signo 1, salida is -1, so the goods leave stock; undoing the sale gives
        // +1. Any other operation takes signo as it comes.
        const int salida = venta ? -signo : signo;
        for (const LineaVenta &linea : documento.lineas) {
            if (linea.esComentario())
                continue;
            // operator[] adds a zero entry even for a line that moves nothing, so every
            // non-comment article of a stock-moving document takes part in the upsert.
            auto &articulo = articulos[{almacen, linea.codArticulo}];
            // Only served lines move stock and lots. Pending-delivery lines move only the pending
            // column, only on sales, and by signo rather than salida, so undoing a sale lowers
            // what is pending.
            if (linea.tipoSuministro == TipoSuministro::Servido) {
                articulo.first += linea.unidades * salida;
                if (linea.codLote > 0) {
                    Lote &lote = lotes[linea.codLote];
                    // The aggregate reads the previous units before the entry is overwritten. A
                    // lot with served lines of 5 and 2 on a sale ends at -5, then -7.
                    lote = {almacen, linea.codArticulo, linea.lote, linea.caducidad, linea.tono, linea.calibre,
                            lote.unidades + linea.unidades * salida};
                }
            } else if (linea.tipoSuministro == TipoSuministro::PendienteEntrega && venta) {
                articulo.second += linea.unidades * signo;
            }
        }
    }
};

GrabacionDocumento::GrabacionDocumento(Connection conexion, int empresa, int usuario, const Clock &reloj)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_usuario(usuario), m_reloj(reloj)
{
}

// A linear search of the table. An unknown code gets the generic text with its number, so 99 reads
// "No se pudo grabar el documento (código 99)."
QString GrabacionDocumento::Mensaje(int codigo)
{
    for (const auto &[conocido, mensaje] : mensajes()) {
        if (conocido == codigo)
            return mensaje;
    }
    return QStringLiteral("No se pudo grabar el documento (código %1).").arg(codigo);
}

QList<int> GrabacionDocumento::Codigos()
{
    QList<int> codigos;
    for (const auto &[codigo, mensaje] : mensajes())
        codigos << codigo;
    return codigos;
}

// These checks touch no tables, except through the tax calculation. When several fail, the order
// decides which code is reported: type first, then customer, series and payment.
int GrabacionDocumento::comprobar(const DocumentoVenta &documento, const Porcentaje &porcentaje) const
{
    const CabeceraVenta &cabecera = documento.cabecera;
    const TipoDocumento *tipo = TiposDocumento::Buscar(documento.tipoDoc);
    // Passing this check is what lets deshacer and escribir dereference TiposDocumento::Buscar's
    // result without testing it, since grabar always runs comprobar first.
    if (!tipo || !tipo->familia.existe())
        return CodigoGrabacion::TipoNoAlmacenable;
    if (cabecera.cliente <= 0)
        return CodigoGrabacion::SinCliente;
    if (cabecera.serie <= 0)
        return CodigoGrabacion::SinSerie;
    if (cabecera.formaPago <= 0)
        return CodigoGrabacion::SinFormaPago;
    // A document taken from an order must come to the order's total, to the cent.
    if (cabecera.importeTotalExterno != Currency()
        && ImpuestosDocumento::Calcular(documento.lineas, cabecera, documento.regimen.aplicado, porcentaje).total
               != cabecera.importeTotalExterno)
        return CodigoGrabacion::ImporteExternoDistinto;
    return CodigoGrabacion::Correcto;
}

int GrabacionDocumento::comprobarSerie(int serie) const
{
    // Runs inside the transaction. A series with no row reads as null and is refused exactly like
    // a blocked one.
    const QVariant bloqueada = m_conexion.scalar(QStringLiteral("SELECT Bloqueada FROM Series WHERE Cod_Empresa = ? AND Codigo = ?"),
                                                 {m_empresa, serie});
    return bloqueada.isNull() || bloqueada.toBool() ? CodigoGrabacion::SerieNoValida : CodigoGrabacion::Correcto;
}

template <typename Escritura>
ResultadoGrabacion GrabacionDocumento::grabar(const DocumentoVenta &documento, const Porcentaje &porcentaje,
                                              Escritura escritura) const
{
    ResultadoGrabacion resultado;
    QString detalle;
    try {
        resultado.codigo = comprobar(documento, porcentaje);
        // The checks of comprobar run before any transaction is opened; only the series check and
        // the writing step share it.
        if (resultado.correcto()) {
            // Every statement, the reads included, runs inside the one transaction.
            Transaction transaccion = m_conexion.transaction();
            resultado.codigo = comprobarSerie(documento.cabecera.serie);
            if (resultado.correcto())
                escritura(resultado, detalle);
            // The writing step reports its own failures through resultado.codigo. Any code other
            // than Correcto skips the commit, whatever the step has already written.
            if (resultado.correcto())
                transaccion.commit();
        }
    } catch (const DatabaseError &error) {
        // Covers every statement: the checks, the writes and the stock upserts alike.
        resultado.codigo = CodigoGrabacion::ErrorBaseDatos;
        detalle = QString::fromUtf8(error.what());
    }
    // The message always follows the final code. A detail goes on its own line, as in the
    // ExistenciaExcedida text followed by "Artículos: 12, 40".
    resultado.mensaje = Mensaje(resultado.codigo);
    if (!detalle.isEmpty())
        resultado.mensaje += QLatin1Char('\n') + detalle;
    // A refusal names no stored document.
    if (!resultado.correcto())
        resultado = {resultado.codigo, resultado.mensaje};
    return resultado;
}

ResultadoGrabacion GrabacionDocumento::GrabarNuevo(const DocumentoVenta &documento, qint64 codigoTrabajo,
                                                   const Porcentaje &porcentaje) const
{
    // The lambda captures by reference and runs inside grabar's transaction, after the series
    // check.
    return grabar(documento, porcentaje, [&](ResultadoGrabacion &resultado, QString &detalle) {
        const CabeceraVenta &cabecera = documento.cabecera;
        // The number first: its row lock orders the workstations storing in this series.
        const std::optional<int> numero
            = NumeracionDocumentos(m_conexion).Siguiente(m_empresa, cabecera.serie, documento.tipoDoc, cabecera.fecha);
        // An empty answer from Siguiente is reported as FechaNoCorrelativa, and nothing has been
        // written yet.
        if (!numero) {
            resultado.codigo = CodigoGrabacion::FechaNoCorrelativa;
            return;
        }
        Movimientos movimientos;
        // Built from the window's document before escribir consumes the working rows; escribir
        // itself does not read it.
        movimientos.anadir(documento, 1);
        // The fiscal year is the year of the document's date; the number comes from Siguiente.
        escribir(documento, codigoTrabajo, {cabecera.fecha.year(), cabecera.serie, *numero, documento.tipoDoc}, porcentaje,
                 resultado);
        // The stock moves only after the rows are written. A failure there leaves a non-zero code,
        // so grabar does not commit.
        if (resultado.correcto())
            resultado.codigo = moverExistencias(movimientos, detalle);
    });
}

ResultadoGrabacion GrabacionDocumento::GrabarCambios(const DocumentoVenta &documento, qint64 codigoTrabajo,
                                                     const ClaveVenta &clave, const Porcentaje &porcentaje) const
{
    return grabar(documento, porcentaje, [&](ResultadoGrabacion &resultado, QString &detalle) {
        Movimientos movimientos;
        // deshacer adds the reverse of the stored document, then anadir adds the new one, so the
        // same keys net out. A sale that served 5 units and now serves 7 moves +5 then -7, a net
        // -2.
        resultado.codigo = deshacer(documento, clave, movimientos);
        if (!resultado.correcto())
            return;
        movimientos.anadir(documento, 1);
        // The existing key is reused, so the document keeps its series and number.
        escribir(documento, codigoTrabajo, clave, porcentaje, resultado);
        if (resultado.correcto())
            resultado.codigo = moverExistencias(movimientos, detalle);
    });
}

int GrabacionDocumento::deshacer(const DocumentoVenta &documento, const ClaveVenta &clave, Movimientos &movimientos) const
{
    // There is no null test here: comprobar has already refused any kind that
    // TiposDocumento::Buscar does not find.
    const FamiliaDocumento &familia = TiposDocumento::Buscar(documento.tipoDoc)->familia;
    const QVariantList valoresClave{m_empresa, clave.ejercicio, clave.serie, clave.codigo, clave.tipoDoc};
    // A change cannot move a document into another fiscal year, because the year is part of its
    // key.
    if (documento.cabecera.fecha.year() != clave.ejercicio)
        return CodigoGrabacion::EjercicioDistinto;

    // The row lock keeps batch invoicing and other workstations away until the change is stored.
    if (m_conexion.execute(QStringLiteral("UPDATE %1 SET Hora = Hora WHERE %2").arg(familia.cabecera, condicionClave()), valoresClave) == 0)
        return CodigoGrabacion::DocumentoNoExiste;
    // Only the family that shares AlbaranFacturable's header table has Factura_Codigo read; every
    // other family selects a constant 0.
    const bool albaran = familia.cabecera == TiposDocumento::Buscar(TipoDoc::AlbaranFacturable)->familia.cabecera;
    ResultSet cabecera = m_conexion.query(
        QStringLiteral("SELECT Tipo, Almacen, Cod_AlmacenStock, %1 AS Factura FROM %2 WHERE %3")
            .arg(albaran ? QStringLiteral("Factura_Codigo") : QStringLiteral("0"), familia.cabecera, condicionClave()),
        valoresClave);
    // The UPDATE above has just proved that the row exists, so next() lands on it.
    cabecera.next();
    // A non-zero invoice code means the delivery note is already invoiced.
    if (cabecera.integer(QStringLiteral("Factura")) != 0)
        return CodigoGrabacion::AlbaranFacturado;

    // The new date stays between the dates of the documents before and after it in the series.
    ResultSet vecinos = m_conexion.query(
        QStringLiteral("SELECT MAX(CASE WHEN Codigo < ? THEN Fecha END) AS Anterior, MIN(CASE WHEN Codigo > ? THEN Fecha END) AS Siguiente"
                       " FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND TipoDoc = ?")
            .arg(familia.cabecera),
        {clave.codigo, clave.codigo, m_empresa, clave.ejercicio, clave.serie, clave.tipoDoc});
    // The aggregates always give one row. A side with no neighbour comes back NULL, reads as an
    // invalid date and sets no bound. Because the comparisons are strict, a date equal to a
    // neighbour's is allowed.
    vecinos.next();
    const QDate anterior = vecinos.date(QStringLiteral("Anterior"));
    const QDate siguiente = vecinos.date(QStringLiteral("Siguiente"));
    const QDate fecha = documento.cabecera.fecha;
    if ((anterior.isValid() && fecha < anterior) || (siguiente.isValid() && fecha > siguiente))
        return CodigoGrabacion::FechaNoCorrelativa;
    // The last of its series moved later: a new document may not take an earlier date.
    if (!siguiente.isValid())
        m_conexion.execute(QStringLiteral("UPDATE Numeracion_Documentos SET Fecha = ? WHERE Cod_Empresa = ? AND Cod_Ejercicio = ?"
                                          " AND Serie = ? AND TipoDoc = ? AND Ultimo = ? AND Fecha < ?"),
                           {fecha, m_empresa, clave.ejercicio, clave.serie, clave.tipoDoc, clave.codigo, fecha});

    // What the stored document did to stock is undone.
    DocumentoVenta almacenado;
    // Only the fields that Movimientos::anadir reads are filled for the stored document.
    almacenado.tipoDoc = documento.tipoDoc;
    almacenado.cabecera.tipo = cabecera.integer(QStringLiteral("Tipo"));
    almacenado.cabecera.almacen = cabecera.integer(QStringLiteral("Almacen"));
    almacenado.cabecera.almacenStock = cabecera.integer(QStringLiteral("Cod_AlmacenStock"));
    // An empty name means the family keeps no lots. The query then selects constants and does no
    // join.
    const QString lotes = familia.tablaLotes();
    for (ResultSet fila = m_conexion.query(
             QStringLiteral("SELECT l.Cod_Articulo, l.Unidades, l.TipoSuministro, %1 FROM %2 l %3 WHERE %4")
                 .arg(lotes.isEmpty() ? QStringLiteral("0 AS Cod_Lote, '' AS Lote")
                                      : QStringLiteral("COALESCE(o.Cod_Lote, 0) AS Cod_Lote, COALESCE(o.Lote, '') AS Lote"),
                      familia.lineas(),
                      lotes.isEmpty() ? QString()
                                      : QStringLiteral("LEFT JOIN %1 o ON o.Cod_Empresa = l.Cod_Empresa AND o.Cod_Ejercicio = l.Cod_Ejercicio"
                                                       " AND o.Serie = l.Serie AND o.Codigo = l.Codigo AND o.TipoDoc = l.TipoDoc"
                                                       " AND o.Num_Linea = l.Num_Linea")
                                            .arg(lotes),
                      condicionClave(QStringLiteral("l."))),
             valoresClave);
         fila.next();) {
        // COALESCE gives a line without a lot the code 0, so anadir moves no lot for it.
        LineaVenta linea;
        linea.codArticulo = fila.integer(QStringLiteral("Cod_Articulo"));
        // Stored signed, moved as typed.
        linea.unidades = fila.money(QStringLiteral("Unidades")) * OperacionVenta::Signo(almacenado.cabecera.tipo);
        linea.tipoSuministro = fila.integer(QStringLiteral("TipoSuministro"));
        linea.codLote = fila.integer(QStringLiteral("Cod_Lote"));
        linea.lote = fila.text(QStringLiteral("Lote"));
        almacenado.lineas << linea;
    }
    // The reverse movement is added first; the new document's movement is added afterwards in
    // GrabarCambios.
    movimientos.anadir(almacenado, -1);

    // The header comes last, after its lines and sub-tables. The rows must be gone before escribir
    // inserts new ones under the same key.
    QStringList tablas{familia.lineas(), familia.kitComposicion(), familia.impuestos(), familia.numerosSerie(), lotes,
                       familia.tablaUbicaciones(), familia.cabecera};
    // Families without some of these tables give empty names, and those names are dropped before
    // any DELETE runs.
    tablas.removeAll(QString());
    for (const QString &tabla : tablas)
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(tabla, condicionClave()), valoresClave);
    return CodigoGrabacion::Correcto;
}

void GrabacionDocumento::escribir(const DocumentoVenta &documento, qint64 codigoTrabajo, const ClaveVenta &clave,
                                  const Porcentaje &porcentaje, ResultadoGrabacion &resultado) const
{
    const CabeceraVenta &cabecera = documento.cabecera;
    const FamiliaDocumento &familia = TiposDocumento::Buscar(documento.tipoDoc)->familia;
    // The key and date are filled in at the start. grabar clears them again if any later step
    // fails.
    resultado = {CodigoGrabacion::Correcto, {}, clave.ejercicio, clave.serie, clave.codigo, clave.tipoDoc, cabecera.fecha};
    const QVariantList valoresClave{m_empresa, clave.ejercicio, clave.serie, clave.codigo, clave.tipoDoc};
    const QVariantList origen{m_empresa, codigoTrabajo};

    const RegimenVenta &regimen = documento.regimen;
    // The totals are computed again from the lines here, not taken from the window.
    const ImpuestosDocumento::Resultado totales = ImpuestosDocumento::Calcular(documento.lineas, cabecera, regimen.aplicado, porcentaje);
    const AjustesCabecera ajustes{totales.descuento1, totales.descuento2, totales.gastos, totales.ecotasas};
    // The header row from the working one, with the figures only the store knows.
    const QStringList propias = QStringList{"Fecha", "Usuario", "Hora", "ImporteB", "Impuestos", "Total", "Importe_Portes",
                                            "Modelo_Impuesto", "ImpuestosTipoOperacion", "ImpuestoTipoNoExenta", "ImpuestosCausaExenta"}
                                + AjustesCabecera::Columnas();
    // Keys and the store's own figures are removed from the copied columns, so each column appears
    // only once in the INSERT.
    QStringList copiadas = comunes(Trabajo, familia.cabecera);
    for (const QString &columna : propias)
        copiadas.removeAll(columna);
    const int modelo = RegimenImpuesto::Sistema(regimen.impuestoAlmacen);
    // The bound values follow the placeholders in order: the five key values, then the 11 propias
    // values in the order of their names, then ajustes.Valores() in the order of
    // AjustesCabecera::Columnas, then origen for the WHERE. Adding a name to propias needs a value
    // at the same position.
    const int cabeceras = m_conexion.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3, %4 FROM %5 WHERE Cod_Empresa = ? AND Codigo = ?")
            .arg(familia.cabecera, (ClaveDefinitiva + propias + copiadas).join(Coma),
                 marcadores(ClaveDefinitiva.size() + propias.size()), copiadas.join(Coma), Trabajo),
        valoresClave
            + QVariantList{cabecera.fecha, m_usuario, m_reloj.now(), QVariant::fromValue(totales.importeB),
                           QVariant::fromValue(totales.impuestos), QVariant::fromValue(totales.total),
                           QVariant::fromValue(totales.portes), modelo, regimen.aplicado, regimen.inversionSujetoPasivo(),
                           regimen.causaExenta()}
            + ajustes.Valores()
            + origen);
    // Any count other than 1 means there was no working header with that code for this company, so
    // nothing has been copied.
    if (cabeceras != 1) {
        resultado.codigo = CodigoGrabacion::SinDocumentoTrabajo;
        return;
    }

    // Each sub-table in one statement, however many lines the document has; those the document
    // keeps nothing in are left alone. The kit composition comes from the catalogue, so it is always copied.
    const QList<std::pair<QString, QString>> subtablas{
        {Trabajo + "_Lineas", familia.lineas()},
        {Trabajo + "_KitComposicion", familia.kitComposicion()},
        {Trabajo + "_NSeries", algunaLinea(documento, [](const LineaVenta &l) { return !l.nSeries.isEmpty(); })
                                    ? familia.numerosSerie() : QString()},
        {Trabajo + "_Lotes", algunaLinea(documento, [](const LineaVenta &l) { return l.llevaLote(); }) ? familia.tablaLotes() : QString()},
        {Trabajo + "_Ubicaciones", algunaLinea(documento, [](const LineaVenta &l) { return !l.ubicaciones.isEmpty(); })
                                       ? familia.tablaUbicaciones() : QString()}};
    const ColumnasCalculadas lineas = columnasLinea(documento);
    for (const auto &[desde, hacia] : subtablas) {
        if (hacia.isEmpty())
            continue;
        const QStringList copiar = comunes(desde, hacia);
        // Only the lines table takes the computed expressions; every other sub-table is copied
        // exactly as it is typed.
        const ColumnasCalculadas &calculadas = hacia == familia.lineas() ? lineas : ColumnasCalculadas{};
        QStringList seleccion;
        QVariantList valoresSeleccion;
        // seleccion keeps copiar's order, so each SELECT item meets its INSERT column. Each
        // expression's values are added in the same order, matching its placeholders from left to
        // right.
        for (const QString &columna : copiar) {
            const auto calculada = calculadas.find(columna);
            seleccion << (calculada == calculadas.end() ? columna : calculada->second.first);
            if (calculada != calculadas.end())
                valoresSeleccion += calculada->second.second;
        }
        // The binding order is the key values for the leading placeholders, then the expressions'
        // values, then origen for the WHERE.
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %5 FROM %6 WHERE Cod_Empresa = ? AND Codigo = ?")
                               .arg(hacia, ClaveDefinitiva.join(Coma), copiar.join(Coma), marcadores(ClaveDefinitiva.size()),
                                    seleccion.join(Coma), desde),
                           valoresClave + valoresSeleccion + origen);
    }

    // All tax types go in one multi-row VALUES insert of 8 placeholders per row (five key columns
    // plus Tipo, Base and Importe), so two types bind 16 values. No types means no statement.
    if (!totales.tipos.isEmpty()) {
        QVariantList valores;
        for (const ImpuestosDocumento::Tipo &tipo : totales.tipos)
            valores << valoresClave << tipo.tipo << QVariant::fromValue(tipo.base) << QVariant::fromValue(tipo.cuota);
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2, Tipo, Base, Importe) VALUES %3")
                               .arg(familia.impuestos(), ClaveDefinitiva.join(Coma),
                                    filasDeMarcadores(totales.tipos.size(), ClaveDefinitiva.size() + 3)),
                           valores);
    }

    // The working document is consumed: its header takes its rows in the other working tables with it.
    m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(Trabajo), origen);
}

int GrabacionDocumento::moverExistencias(const Movimientos &movimientos, QString &detalle) const
{
    // Every article in one statement that adds to its row under the row's lock (an article without
    // a row starts one at what it moves) and answers what is left to sell. A row the addition would
    // take past what can be kept is left as it was and answers nothing.
    QStringList cortos;
    QVariantList valores;
    // The articles whose stock goes down. These are the only articles checked for a shortage.
    QList<std::pair<int, int>> salen;
    for (auto movimiento = movimientos.articulos.cbegin(); movimiento != movimientos.articulos.cend(); ++movimiento) {
        const auto &[almacen, articulo] = movimiento.key();
        // Five values per article, in the order of the upsert's columns, taken in the map's sorted
        // key order.
        valores << m_empresa << almacen << articulo << QVariant::fromValue(movimiento->first)
                << QVariant::fromValue(movimiento->second);
        if (movimiento->first < Currency())
            salen << movimiento.key();
    }
    if (!valores.isEmpty()) {
        // The two limits go after all the rows' values, one for each of the two added columns.
        valores << ExistenciaMaxima << ExistenciaMaxima;
        ResultSet filas = m_conexion.query(
            m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Articulos"),
                                         .columns = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo", "Stock_Actual", "Pend_Servir"},
                                         .key = {"Cod_Empresa", "Cod_Almacen", "Cod_Articulo"},
                                         .add = {"Stock_Actual", "Pend_Servir"},
                                         .limitAdded = true,
                                         .returning = {"Cod_Almacen", "Cod_Articulo", "Stock_Actual + Stock_MiniCompra AS Disponible"},
                                         .rows = movimientos.articulos.size()}),
            valores);
        // The keys the upsert returned. An article missing from this list is one the limit left
        // unchanged.
        QList<std::pair<int, int>> movidos;
        while (filas.next()) {
            const std::pair clave{filas.integer(QStringLiteral("Cod_Almacen")), filas.integer(QStringLiteral("Cod_Articulo"))};
            movidos << clave;
            // A shortage is counted only with m_rechazarSinExistencias set, on an outgoing article
            // whose Disponible (stock plus Stock_MiniCompra) falls below zero. A value of -2 is
            // listed; 0 is not.
            if (m_rechazarSinExistencias && salen.contains(clave) && filas.money(QStringLiteral("Disponible")) < Currency())
                cortos << QString::number(clave.second);
        }
        QStringList excedidos;
        for (const std::pair<int, int> &clave : movimientos.articulos.keys()) {
            if (!movidos.contains(clave))
                excedidos << QString::number(clave.second);
        }
        // The excess is reported before the lots are touched and before any shortage, so it wins
        // over both.
        if (!excedidos.isEmpty()) {
            detalle = QStringLiteral("Artículos: ") + excedidos.join(Coma);
            return CodigoGrabacion::ExistenciaExcedida;
        }
    }

    // The lots likewise; a lot that is not of its article in the stock warehouse is refused.
    valores.clear();
    // Nine values per lot, in the order of the upsert's columns.
    for (auto lote = movimientos.lotes.cbegin(); lote != movimientos.lotes.cend(); ++lote) {
        valores << m_empresa << lote.key() << lote->almacen << lote->articulo << lote->lote << lote->caducidad << lote->tono
                << lote->calibre << QVariant::fromValue(lote->unidades);
    }
    if (!valores.isEmpty()) {
        valores << ExistenciaMaxima;
        ResultSet filas = m_conexion.query(
            m_conexion.dialect().upsert({.table = QStringLiteral("Almacen_Lotes"),
                                         .columns = {"Cod_Empresa", "Codigo", "Cod_Almacen", "Cod_Articulo", "Lote", "Caducidad",
                                                     "Tono", "Calibre", "Stock"},
                                         .key = {"Cod_Empresa", "Codigo"},
                                         .add = {"Stock"},
                                         .limitAdded = true,
                                         .returning = {"Codigo", "Cod_Almacen", "Cod_Articulo", "Lote", "Stock"},
                                         .rows = movimientos.lotes.size()}),
            valores);
        QStringList ajenos;
        QList<int> movidos;
        while (filas.next()) {
            const Movimientos::Lote &lote = movimientos.lotes[filas.integer(QStringLiteral("Codigo"))];
            movidos << filas.integer(QStringLiteral("Codigo"));
            // The returned row carries the stored warehouse and article. When either differs from
            // the line's, the lot is listed as belonging elsewhere.
            if (filas.integer(QStringLiteral("Cod_Almacen")) != lote.almacen || filas.integer(QStringLiteral("Cod_Articulo")) != lote.articulo)
                ajenos << filas.text(QStringLiteral("Lote"));
            else if (m_rechazarSinExistencias && lote.unidades < Currency() && filas.money(QStringLiteral("Stock")) < Currency())
                cortos << QStringLiteral("%1 (lote %2)").arg(lote.articulo).arg(filas.text(QStringLiteral("Lote")));
        }
        // The codes are reported in this order of precedence: article excess, foreign lot, lot
        // excess, then shortage.
        if (!ajenos.isEmpty()) {
            detalle = QStringLiteral("Lotes: ") + ajenos.join(Coma);
            return CodigoGrabacion::LoteAjeno;
        }
        QStringList excedidos;
        for (auto lote = movimientos.lotes.cbegin(); lote != movimientos.lotes.cend(); ++lote) {
            if (!movidos.contains(lote.key()))
                excedidos << QStringLiteral("%1 (lote %2)").arg(lote->articulo).arg(lote->lote);
        }
        if (!excedidos.isEmpty()) {
            detalle = QStringLiteral("Artículos: ") + excedidos.join(Coma);
            return CodigoGrabacion::ExistenciaExcedida;
        }
    }
    // Shortages from both articles and lots are gathered here and reported only when nothing else
    // failed. With a non-zero code grabar does not commit the upserts.
    if (!cortos.isEmpty()) {
        detalle = QStringLiteral("Artículos: ") + cortos.join(Coma);
        return CodigoGrabacion::SinExistencias;
    }
    return CodigoGrabacion::Correcto;
}
