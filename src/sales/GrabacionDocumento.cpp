/*
 * Stores a new sales document. GrabarNuevo first checks the document's kind, customer, series and
 * payment method. Only then, inside one transaction, does escribir run. escribir takes the next
 * number, copies the working header and sub-tables from the Temp_FactExt tables into the kind's
 * family, inserts one row per tax rate, takes stock out for the kinds that move it, and deletes
 * the working rows. The columns copied are those that SalesSchema lists under the same name in
 * both tables, keys excluded. Any refusal found on the way, or a DatabaseError, leaves the
 * transaction uncommitted, and the result then carries only a code and its message.
 */
#include "sales/GrabacionDocumento.h"

#include "platform/database/DatabaseError.h"
#include "platform/schema/SalesSchema.h"
#include "platform/services/Clock.h"
#include "sales/ImpuestosDocumento.h"
#include "sales/NumeracionDocumentos.h"
#include "sales/TiposDocumento.h"

#include <QMap>

namespace {

// The working header table; each working sub-table is this name plus a suffix such as "_Lineas".
const QString Trabajo = QStringLiteral("Temp_FactExt");
// The key of every stored table. It is left out of the copied columns and bound from clave
// instead, so its order must match clave in escribir: company, year, series, number, kind.
const QStringList ClaveDefinitiva{"Cod_Empresa", "Cod_Ejercicio", "Serie", "Codigo", "TipoDoc"};

// The kinds whose documents take their goods out of the stock warehouse.
bool mueveExistencias(int tipoDoc)
{
    return tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable
           || tipoDoc == TipoDoc::AlbaranServicioTecnico || tipoDoc == TipoDoc::AlbaranLogistica;
}

// A table unknown to SalesSchema yields an empty list, which makes every column list built from it
// empty too.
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
    const QStringList destino = columnas(definitiva);
    QStringList resultado;
    // The order follows the working table's columns, and the same list is written on both sides of
    // each INSERT ... SELECT, so the columns pair up by position.
    for (const QString &columna : columnas(trabajo)) {
        if (destino.contains(columna) && !ClaveDefinitiva.contains(columna))
            resultado << columna;
    }
    return resultado;
}

// Placeholders for a statement, e.g. 3 gives "?, ?, ?".
QString marcadores(qsizetype cuantos) { return QStringList(cuantos, QStringLiteral("?")).join(QStringLiteral(", ")); }

} // namespace

GrabacionDocumento::GrabacionDocumento(Connection conexion, int empresa, int usuario, const Clock &reloj)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_usuario(usuario), m_reloj(reloj)
{
}

// Correcto maps to an empty message; any code not listed, ErrorBaseDatos included, gets the
// generic failure text.
QString GrabacionDocumento::Mensaje(int codigo)
{
    switch (codigo) {
    case CodigoGrabacion::Correcto: return {};
    case CodigoGrabacion::FechaNoCorrelativa:
        return QStringLiteral("La fecha no es correlativa con el número de la factura: es anterior a la del último documento de la serie.");
    case CodigoGrabacion::SinCliente: return QStringLiteral("Debe especificar un número de cliente");
    case CodigoGrabacion::SinSerie: return QStringLiteral("Debe especificar un número de serie.");
    case CodigoGrabacion::SerieNoValida: return QStringLiteral("La serie del documento no existe o está bloqueada.");
    case CodigoGrabacion::SinFormaPago: return QStringLiteral("Debe especificar la forma de cobro");
    case CodigoGrabacion::SinDocumentoTrabajo:
        return QStringLiteral("El documento ya no está en edición: puede que ya se haya grabado.");
    case CodigoGrabacion::TipoNoAlmacenable: return QStringLiteral("Este tipo de documento no se graba.");
    default: return QStringLiteral("No se pudo grabar el documento.");
    }
}

// The checks run in this order and the first failure is returned; only the series check reads the
// database.
int GrabacionDocumento::comprobar(const DocumentoVenta &documento) const
{
    const CabeceraVenta &cabecera = documento.cabecera;
    const TipoDocumento *tipo = TiposDocumento::Buscar(documento.tipoDoc);
    if (!tipo || !tipo->familia.existe())
        return CodigoGrabacion::TipoNoAlmacenable;
    if (cabecera.cliente <= 0)
        return CodigoGrabacion::SinCliente;
    if (cabecera.serie <= 0)
        return CodigoGrabacion::SinSerie;
    const QVariant bloqueada = m_conexion.scalar(QStringLiteral("SELECT Bloqueada FROM Series WHERE Cod_Empresa = ? AND Codigo = ?"),
                                                 {m_empresa, cabecera.serie});
    // A null answer means the series has no row for this company, which is refused the same way as
    // a blocked series.
    if (bloqueada.isNull() || bloqueada.toBool())
        return CodigoGrabacion::SerieNoValida;
    if (cabecera.formaPago <= 0)
        return CodigoGrabacion::SinFormaPago;
    return CodigoGrabacion::Correcto;
}

ResultadoGrabacion GrabacionDocumento::GrabarNuevo(const DocumentoVenta &documento, qint64 codigoTrabajo,
                                                   const Impuestos &impuestos) const
{
    ResultadoGrabacion resultado;
    try {
        resultado.codigo = comprobar(documento);
        if (resultado.correcto()) {
            // The transaction opens only once the checks pass, and is committed only when escribir
            // left the code at Correcto; otherwise it goes out of scope without commit.
            Transaction transaccion = m_conexion.transaction();
            escribir(documento, codigoTrabajo, impuestos, resultado);
            if (resultado.correcto())
                transaccion.commit();
        }
        resultado.mensaje = Mensaje(resultado.codigo);
    } catch (const DatabaseError &error) {
        resultado.codigo = CodigoGrabacion::ErrorBaseDatos;
        resultado.mensaje = Mensaje(resultado.codigo) + QLatin1Char('\n') + QString::fromUtf8(error.what());
    }
    // A refusal names no stored document.
    if (!resultado.correcto())
        resultado = {resultado.codigo, resultado.mensaje};
    return resultado;
}

void GrabacionDocumento::escribir(const DocumentoVenta &documento, qint64 codigoTrabajo, const Impuestos &impuestos,
                                  ResultadoGrabacion &resultado) const
{
    const CabeceraVenta &cabecera = documento.cabecera;
    // Buscar cannot return null here, because comprobar already refused a kind it does not find.
    const FamiliaDocumento &familia = TiposDocumento::Buscar(documento.tipoDoc)->familia;

    // The number first: its row lock orders the workstations storing in this series.
    const std::optional<int> numero
        = NumeracionDocumentos(m_conexion).Siguiente(m_empresa, cabecera.serie, documento.tipoDoc, cabecera.fecha);
    // No number means the date is earlier than that of the series' last document; nothing has been
    // written yet.
    if (!numero) {
        resultado.codigo = CodigoGrabacion::FechaNoCorrelativa;
        return;
    }
    // The key is known from here on: the year of the date as the financial year, and the number
    // just taken.
    resultado = {CodigoGrabacion::Correcto, {}, cabecera.fecha.year(), cabecera.serie, *numero, documento.tipoDoc, cabecera.fecha};
    const QVariantList clave{m_empresa, resultado.ejercicio, resultado.serie, resultado.numero, resultado.tipoDoc};
    const QVariantList origen{m_empresa, codigoTrabajo};

    // The totals come from the lines handed over, not from the working rows.
    const ImpuestosDocumento::Resultado totales
        = ImpuestosDocumento::Calcular(documento.lineas, cabecera, impuestos.regimen, impuestos.porcentaje);
    // The header row from the working one, with the figures only the store knows.
    const QStringList propias{"Fecha", "Usuario", "Hora", "ImporteB", "Impuestos", "Total", "Importe_Portes",
                              "Modelo_Impuesto", "ImpuestosTipoOperacion"};
    // The columns written from bound values are removed from the copied list, so no column is
    // named twice in the INSERT.
    QStringList copiadas = comunes(Trabajo, familia.cabecera);
    for (const QString &columna : propias)
        copiadas.removeAll(columna);
    // The bound values follow the placeholders: 5 key values and 9 own values fill marcadores(14),
    // and then the 2 origen values fill the WHERE, 16 in all.
    const int cabeceras = m_conexion.execute(
        QStringLiteral("INSERT INTO %1 (%2) SELECT %3, %4 FROM %5 WHERE Cod_Empresa = ? AND Codigo = ?")
            .arg(familia.cabecera, (ClaveDefinitiva + propias + copiadas).join(QStringLiteral(", ")),
                 marcadores(ClaveDefinitiva.size() + propias.size()), copiadas.join(QStringLiteral(", ")), Trabajo),
        clave
            + QVariantList{cabecera.fecha, m_usuario, m_reloj.now(), QVariant::fromValue(totales.importeB),
                           QVariant::fromValue(totales.impuestos), QVariant::fromValue(totales.total),
                           QVariant::fromValue(totales.portes), impuestos.impuestoAlmacen, impuestos.regimen}
            + origen);
    // Any count other than one inserted row is taken as the working header having gone, e.g.
    // because another store consumed it.
    if (cabeceras != 1) {
        resultado.codigo = CodigoGrabacion::SinDocumentoTrabajo;
        return;
    }

    // Each sub-table in one statement, however many lines the document has.
    const QList<std::pair<QString, QString>> subtablas{
        {Trabajo + "_Lineas", familia.lineas()},
        {Trabajo + "_KitComposicion", familia.kitComposicion()},
        {Trabajo + "_NSeries", familia.numerosSerie()},
        {Trabajo + "_Lotes", familia.tablaLotes()},
        {Trabajo + "_Ubicaciones", familia.tablaUbicaciones()}};
    for (const auto &[desde, hacia] : subtablas) {
        // A family without this sub-table gives an empty name and is skipped.
        if (hacia.isEmpty())
            continue;
        const QString copiar = comunes(desde, hacia).join(QStringLiteral(", "));
        // The key columns take the new key from the placeholders, while the shared columns are
        // listed twice, as targets and as the SELECT list.
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %3 FROM %5 WHERE Cod_Empresa = ? AND Codigo = ?")
                               .arg(hacia, ClaveDefinitiva.join(QStringLiteral(", ")), copiar,
                                    marcadores(ClaveDefinitiva.size()), desde),
                           clave + origen);
    }

    // One multi-row INSERT. Each rate adds a tuple of 8 placeholders and its 8 values in the same
    // order, so two rates bind 16 values.
    if (!totales.tipos.isEmpty()) {
        QStringList filas;
        QVariantList valores;
        for (const ImpuestosDocumento::Tipo &tipo : totales.tipos) {
            filas << QLatin1Char('(') + marcadores(ClaveDefinitiva.size() + 3) + QLatin1Char(')');
            valores << clave << tipo.tipo << QVariant::fromValue(tipo.base) << QVariant::fromValue(tipo.cuota);
        }
        m_conexion.execute(QStringLiteral("INSERT INTO %1 (%2, Tipo, Base, Importe) VALUES %3")
                               .arg(familia.impuestos(), ClaveDefinitiva.join(QStringLiteral(", ")), filas.join(QStringLiteral(", "))),
                           valores);
    }

    // Stock moves inside the same transaction, so a failure here also undoes the number and the
    // copies.
    if (mueveExistencias(documento.tipoDoc))
        moverExistencias(documento);

    // The working document is consumed: its rows now live in the family.
    for (const QString &tabla : {Trabajo + "_Lineas", Trabajo + "_NSeries", Trabajo + "_Lotes", Trabajo + "_Ubicaciones",
                                 Trabajo + "_KitComposicion", Trabajo})
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(tabla), origen);
}

void GrabacionDocumento::moverExistencias(const DocumentoVenta &documento) const
{
    // Lines served now take their quantity out of the stock warehouse, one statement per article
    // that adds to the row under its lock (an article without a row starts one below zero). The
    // articles go in ascending order, so two documents never wait for each other's rows.
    QMap<int, Currency> salidas;
    for (const LineaVenta &linea : documento.lineas) {
        // Comment lines, and lines whose supply type is not 0, move no stock. Repeated articles
        // are summed, so lines of 3 and 2 units make one exit of 5.
        if (!linea.esComentario() && linea.tipoSuministro == 0)
            salidas[linea.codArticulo] = salidas.value(linea.codArticulo) + linea.unidades;
    }
    // The stock warehouse when the header names one, else the document's warehouse.
    const int almacen = documento.cabecera.almacenStock > 0 ? documento.cabecera.almacenStock : documento.cabecera.almacen;
    for (auto salida = salidas.cbegin(); salida != salidas.cend(); ++salida) {
        // The quantity is bound negated, so an existing row is reduced by it and a new row starts
        // at, e.g., -5.
        m_conexion.execute(
            QStringLiteral("INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual) VALUES (?, ?, ?, ?)"
                           " ON CONFLICT (Cod_Empresa, Cod_Almacen, Cod_Articulo)"
                           " DO UPDATE SET Stock_Actual = Almacen_Articulos.Stock_Actual + excluded.Stock_Actual"),
            {m_empresa, almacen, salida.key(), QVariant::fromValue(-salida.value())});
    }
}
