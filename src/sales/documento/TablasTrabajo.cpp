/*
 * Mirrors the sales document being edited in six working tables: one header row, plus per-line
 * rows for lines, serial numbers, lots, locations and kit composition, all keyed by company and
 * the header's Codigo. The instance keeps that Codigo in m_codigo. It is zero until the first
 * saved line inserts the header, and goes back to zero after Espera or Borrar_Temporal. Each
 * public edit runs its writes through enTransaccion and rewrites the header before touching lines.
 * Line numbers move alike in every per-line table, so the tables stay aligned. Static helpers read
 * a document back, claim a held one and delete headers whose session has ended.
 */
#include "sales/documento/TablasTrabajo.h"

#include "components/context/clsEmpresa.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/RecordFields.h"
#include "platform/schema/SalesSchema.h"
#include "platform/services/DialogService.h"

#include <QCoreApplication>
#include <QHash>
#include <QSysInfo>

namespace {

const QString Cabecera = QStringLiteral("Temp_FactExt");
const QString Lineas = QStringLiteral("Temp_FactExt_Lineas");
const QString NSeries = QStringLiteral("Temp_FactExt_NSeries");
const QString Lotes = QStringLiteral("Temp_FactExt_Lotes");
const QString Ubicaciones = QStringLiteral("Temp_FactExt_Ubicaciones");
const QString KitComposicion = QStringLiteral("Temp_FactExt_KitComposicion");

const QString Atencion = QStringLiteral("¡ Atención !");

using RecordFields::field;

// Builds a field for one member of the header's delivery address: it writes the member's text and
// reads the same-named column back as text into cabecera.entrega.
RecordField<CabeceraVenta> entrega(const char *columna, QString DireccionEntrega::*miembro)
{
    const QString nombre = QString::fromLatin1(columna);
    return {nombre, [miembro](const CabeceraVenta &cabecera) { return QVariant(cabecera.entrega.*miembro); },
            [miembro, nombre](CabeceraVenta &cabecera, const ResultSet &fila) { cabecera.entrega.*miembro = fila.text(nombre); }};
}

// The header as its row keeps it; the row adds the company, the user, the kind and the total.
const QList<RecordField<CabeceraVenta>> &camposCabecera()
{
    using C = CabeceraVenta;
    static const QList<RecordField<C>> campos{
        // Both dates are the document's; read back, Fecha has the last word (a stored header may
        // leave Fecha_Envio unset).
        field("Serie", &C::serie), field("Tipo", &C::tipo), field("Fecha_Envio", &C::fecha), field("Fecha", &C::fecha),
        field("Almacen", &C::almacen), field("Cod_AlmacenStock", &C::almacenStock), field("Cliente", &C::cliente),
        field("Agente", &C::agente), field("Agente_ComV", &C::agenteComV), field("Agente_ComC", &C::agenteComC),
        field("FormaPago", &C::formaPago),
        field("Dto1", &C::dto1), field("TDto1", &C::tDto1), field("Dto2", &C::dto2), field("TDto2", &C::tDto2),
        field("GDF", &C::gdf), field("TGDF", &C::tGdf),
        field("Portes", &C::portes), field("VPortes", &C::vPortes), field("TPortes", &C::tPortes),
        field("Transportista", &C::transportista),
        entrega("Ent_Nombre", &DireccionEntrega::nombre), entrega("Ent_NombreComercial", &DireccionEntrega::nombreComercial),
        entrega("Ent_Direccion", &DireccionEntrega::direccion), entrega("Ent_Cp", &DireccionEntrega::cp),
        entrega("Ent_Localidad", &DireccionEntrega::localidad), entrega("Ent_Provincia", &DireccionEntrega::provincia),
        entrega("Ent_Telefono", &DireccionEntrega::telefono), entrega("Ent_Fax", &DireccionEntrega::fax),
        entrega("Ent_Contacto", &DireccionEntrega::contacto), entrega("Ent_Observ", &DireccionEntrega::observ),
        entrega("Ent_Nif", &DireccionEntrega::nif),
        field("Observ", &C::observ), field("Observ2", &C::observ2), field("ObservSuministro", &C::observSuministro),
        field("TranspBultos", &C::transpBultos), field("TranspVolumen", &C::transpVolumen),
        field("TranspPalets", &C::transpPalets), field("TranspPeso", &C::transpPeso),
        field("InfoUbicacion", &C::infoUbicacion),
        field("RecogerenAlmacen", &C::recogerEnAlmacen), field("DevAlbaranFirmado", &C::devAlbaranFirmado),
        field("Pedido_Codigo", &C::pedidoCodigo), field("Prefactura_Codigo", &C::prefacturaCodigo),
        field("Cod_Igic", &C::codIgic), field("Cod_Tarifa", &C::codTarifa), field("Decorador", &C::decorador),
        field("ImporteTotalExterno", &C::importeTotalExterno), field("RefCliente", &C::refCliente),
        field("Porc_Incremento", &C::porcIncremento)};
    return campos;
}

// A comment line keeps its text only.
const QList<RecordField<LineaVenta>> &camposComentario()
{
    static const QList<RecordField<LineaVenta>> campos{field("Cod_Articulo", &LineaVenta::codArticulo),
                                                 field("Descripcion", &LineaVenta::descripcion)};
    return campos;
}

// An article line adds its figures after the comment columns, so Cod_Articulo and Descripcion lead
// the column list in both forms.
const QList<RecordField<LineaVenta>> &camposArticulo()
{
    using L = LineaVenta;
    static const QList<RecordField<L>> campos = camposComentario() + QList<RecordField<L>>{
        field("Bultos", &L::bultos), field("Unidades", &L::unidades), field("Peso", &L::peso),
        field("Precio", &L::precio), field("PDescuento", &L::pDescuento), field("Descuento", &L::descuento),
        field("Costo", &L::costo), field("CualidadX", &L::cualidadX), field("CualidadY", &L::cualidadY),
        field("PvpBase", &L::pvpBase), field("Convenio", &L::convenio), field("TipoSuministro", &L::tipoSuministro),
        // The line's own tax type; the store writes the one it was taxed at.
        field("Impuesto", &L::tipoImpuestoAplicado)};
    return campos;
}

// Columns of a working document's row that the header does not hold.
const QStringList ColumnasDocumento{QStringLiteral("TipoDoc"), QStringLiteral("ImporteB")};

// Gives values in the order of ColumnasDocumento and then the header columns: the kind, the lines'
// total as ImporteB, then each header field. insertarCabecera, actualizarCabecera and LeerFilas
// all rely on this order.
QVariantList valoresDocumento(const DocumentoVenta &documento)
{
    return QVariantList{documento.tipoDoc, QVariant::fromValue(documento.totales.importe)} + RecordFields::values(camposCabecera(), documento.cabecera);
}

} // namespace

// The host name and process id identify this window's process. They are written into the header
// row's Puesto and Proceso, which SinAbrir matches against open sessions.
TablasTrabajo::Puesto TablasTrabajo::Puesto::Actual()
{
    return {QSysInfo::machineHostName(), QCoreApplication::applicationPid()};
}

TablasTrabajo::TablasTrabajo(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos, Puesto puesto)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos), m_puesto(std::move(puesto))
{
}

// Runs all the writes of one edit together: the commit is reached only when none of them threw. A
// DatabaseError is shown to the user and becomes false; other exceptions pass through.
template <typename Escritura>
bool TablasTrabajo::enTransaccion(Escritura escritura)
{
    try {
        Transaction transaccion = m_conexion.transaction();
        escritura();
        transaccion.commit();
        return true;
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), Atencion);
        return false;
    }
}

// Saves line numLinea of the document. It inserts the header row on the first save and rewrites it
// afterwards. A number outside 1..lineas.size() is rejected with a message before anything is
// written.
bool TablasTrabajo::Guardar_Temporal(const DocumentoVenta &documento, int numLinea, bool conKit)
{
    if (numLinea < 1 || numLinea > documento.lineas.size()) {
        m_dialogos.critical(QStringLiteral("La línea %1 no existe en el documento.").arg(numLinea), Atencion);
        return false;
    }
    // Works on a copy of m_codigo and stores it only after the commit. A failed first save
    // therefore leaves m_codigo at zero, and the next save inserts the header again.
    qint64 codigo = m_codigo;
    const bool guardada = enTransaccion([&] {
        if (codigo == 0) {
            codigo = insertarCabecera(documento);
            // A code never handed out before holds no rows; whatever is left there is not ours.
            borrarFilas(codigo, false);
        } else {
            actualizarCabecera(codigo, documento);
        }
        guardarLinea(codigo, documento.lineas.at(numLinea - 1), numLinea, conKit);
    });
    if (guardada)
        m_codigo = codigo;
    return guardada;
}

// Stores a line inserted at numLinea. Lines from numLinea on first move one place down in every
// per-line table, which frees the number. Before any header row exists, this is an ordinary first
// save, kit included.
bool TablasTrabajo::Insertar_Linea(const DocumentoVenta &documento, int numLinea)
{
    if (m_codigo == 0)
        return Guardar_Temporal(documento, numLinea, true);
    return enTransaccion([&] {
        actualizarCabecera(m_codigo, documento);
        renumerar(m_codigo, numLinea, 1);
        guardarLinea(m_codigo, documento.lineas.at(numLinea - 1), numLinea, true);
    });
}

bool TablasTrabajo::Eliminar_Lineas(const DocumentoVenta &documento, int numLinea, int cuantas)
{
    if (m_codigo == 0)
        return true;
    return enTransaccion([&] {
        actualizarCabecera(m_codigo, documento);
        for (const QString &tabla : {Lineas, NSeries, Lotes, Ubicaciones, KitComposicion})
            m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea >= ? AND Num_Linea < ?").arg(tabla),
                               {m_empresa.Codigo(), m_codigo, numLinea, numLinea + cuantas});
        renumerar(m_codigo, numLinea + cuantas, -cuantas);
    });
}

bool TablasTrabajo::Intercambiar_Lineas(const DocumentoVenta &documento, int primera, int cuantasPrimera, int cuantasSegunda)
{
    if (m_codigo == 0)
        return true;
    const int segunda = primera + cuantasPrimera;
    return enTransaccion([&] {
        actualizarCabecera(m_codigo, documento);
        for (const QString &tabla : {Lineas, NSeries, Lotes, Ubicaciones, KitComposicion}) {
            m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = CASE WHEN Num_Linea < ? THEN 0 - (Num_Linea + ?) ELSE 0 - (Num_Linea - ?) END"
                                              " WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea >= ? AND Num_Linea < ?").arg(tabla),
                               {segunda, cuantasSegunda, cuantasPrimera, m_empresa.Codigo(), m_codigo, primera, segunda + cuantasSegunda});
            m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = 0 - Num_Linea WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea < 0").arg(tabla),
                               {m_empresa.Codigo(), m_codigo});
        }
    });
}

void TablasTrabajo::renumerar(qint64 codigo, int desde, int desplazamiento) const
{
    for (const QString &tabla : {Lineas, NSeries, Lotes, Ubicaciones, KitComposicion}) {
        m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = 0 - (Num_Linea + ?)"
                                          " WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea >= ?").arg(tabla),
                           {desplazamiento, m_empresa.Codigo(), codigo, desde});
        m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = 0 - Num_Linea WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea < 0").arg(tabla),
                           {m_empresa.Codigo(), codigo});
    }
}

// Before the first line is saved there is no header row; the header shown is written together with
// that first line.
bool TablasTrabajo::Actualizar_Cabecera(const DocumentoVenta &documento)
{
    if (m_codigo == 0)
        return true;
    return enTransaccion([&] { actualizarCabecera(m_codigo, documento); });
}

// Puts the document on hold. The header is rewritten and its Puesto and Proceso cleared, so
// SinAbrir no longer ties it to this window. m_codigo then returns to zero, so the next save
// starts a new header. The rows stay in the tables. If the transaction fails, m_codigo is kept and
// false is returned.
bool TablasTrabajo::Espera(const DocumentoVenta &documento)
{
    if (m_codigo != 0 && !enTransaccion([&] {
            actualizarCabecera(m_codigo, documento);
            m_conexion.execute(QStringLiteral("UPDATE %1 SET Puesto = ?, Proceso = ? WHERE Cod_Empresa = ? AND Codigo = ?").arg(Cabecera),
                               {QString(), 0, m_empresa.Codigo(), m_codigo});
        }))
        return false;
    m_codigo = 0;
    return true;
}

// Removes the document's rows, header included, and empties the document's lines and totals; its
// header fields are kept. If the delete fails, neither m_codigo nor the document changes.
bool TablasTrabajo::Borrar_Temporal(DocumentoVenta &documento)
{
    if (m_codigo != 0 && !enTransaccion([&] { borrarFilas(m_codigo, true); }))
        return false;
    m_codigo = 0;
    documento.lineas.clear();
    documento.totales = {};
    return true;
}

// Deletes headers whose working-session column holds a positive id with no open session, that is,
// no SGD_Sesiones row with that Id and Fin 1900-01-01. Rows with zero or less in that column are
// never touched. Returns the number of headers deleted.
int TablasTrabajo::BorrarAbandonados(const Connection &conexion)
{
    // The header's rows in the other five tables go with it.
    return conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 > 0 AND NOT EXISTS (SELECT 1 FROM SGD_Sesiones s"
                                           " WHERE s.Id = %1.%2 AND s.Fin = '1900-01-01 00:00:00')")
                                .arg(Cabecera, SalesSchema::workingSession().name));
}

// Inserts the header row and returns the Codigo the database generated for it. Besides the
// document's columns it writes the company, the user from the "UsuarioActual" parameter, this
// process's Puesto and Proceso, and the session id.
qint64 TablasTrabajo::insertarCabecera(const DocumentoVenta &documento) const
{
    const QStringList todas = QStringList{QStringLiteral("Cod_Empresa"), QStringLiteral("Usuario"), QStringLiteral("Puesto"),
                                          QStringLiteral("Proceso"), SalesSchema::workingSession().name}
                              + ColumnasDocumento + RecordFields::columns(camposCabecera());
    const QVariantList fila = QVariantList{m_empresa.Codigo(), m_empresa.Parametro(QStringLiteral("UsuarioActual")).toInt(),
                                           m_puesto.host, m_puesto.proceso, m_sesion}
                              + valoresDocumento(documento);
    return m_conexion.insertReturning(RecordFields::insert(Cabecera, todas) + QStringLiteral(" RETURNING Codigo"), fila).toLongLong();
}

void TablasTrabajo::actualizarCabecera(qint64 codigo, const DocumentoVenta &documento) const
{
    QStringList asignaciones;
    for (const QString &columna : ColumnasDocumento + RecordFields::columns(camposCabecera()))
        asignaciones << columna + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE Cod_Empresa = ? AND Codigo = ?")
                            .arg(Cabecera, asignaciones.join(QStringLiteral(", ")));
    // Zero rows updated means no header row has this company and code any more. Throwing makes the
    // enclosing enTransaccion skip the commit and show the message, so no lines are written under
    // a missing header.
    if (m_conexion.execute(sql, valoresDocumento(documento) << m_empresa.Codigo() << codigo) == 0)
        throw DatabaseError(QStringLiteral("El documento en curso (%1) ya no está en las tablas de trabajo.").arg(codigo));
}

// With conCabecera false the header row is kept. Guardar_Temporal uses this right after inserting
// a header, to clear leftovers under the new code.
void TablasTrabajo::borrarFilas(qint64 codigo, bool conCabecera) const
{
    QStringList tablas{Lineas, NSeries, Lotes, Ubicaciones, KitComposicion};
    if (conCabecera)
        tablas.prepend(Cabecera);
    for (const QString &tabla : tablas)
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(tabla),
                           {m_empresa.Codigo(), codigo});
}

// Replaces every row of line numLinea, table by table. Each table's rows for that number are
// deleted before the new ones are inserted, so saving the same line twice leaves one set of rows.
void TablasTrabajo::guardarLinea(qint64 codigo, const LineaVenta &linea, int numLinea, bool conKit) const
{
    const QVariantList clave{m_empresa.Codigo(), codigo, numLinea};
    const QStringList columnasClave{QStringLiteral("Cod_Empresa"), QStringLiteral("Codigo"), QStringLiteral("Num_Linea")};
    const auto borrar = [&](const QString &tabla) {
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ? AND Num_Linea = ?").arg(tabla), clave);
    };

    // A comment line writes only Cod_Articulo and Descripcion; its other columns are not written.
    const QList<RecordField<LineaVenta>> &campos = linea.esComentario() ? camposComentario() : camposArticulo();
    borrar(Lineas);
    m_conexion.execute(RecordFields::insert(Lineas, columnasClave + RecordFields::columns(campos)), clave + RecordFields::values(campos, linea));

    borrar(NSeries);
    int orden = 0;
    // Empty serial numbers are skipped, and Orden counts only the rows written: {"A", "", "B"}
    // gives Orden 1 and 2.
    for (const QString &serie : linea.esComentario() ? QStringList() : linea.nSeries) {
        if (!serie.isEmpty())
            m_conexion.execute(RecordFields::insert(NSeries, columnasClave + QStringList{QStringLiteral("Orden"), QStringLiteral("NSerie")}),
                               clave + QVariantList{++orden, serie});
    }

    borrar(Ubicaciones);
    orden = 0;
    for (const UbicacionLinea &ubicacion : linea.esComentario() ? QList<UbicacionLinea>() : linea.ubicaciones) {
        m_conexion.execute(RecordFields::insert(Ubicaciones, columnasClave + QStringList{QStringLiteral("Orden"), QStringLiteral("Ubic1"),
                                                                              QStringLiteral("Ubic2"), QStringLiteral("Ubic3"),
                                                                              QStringLiteral("Ubic4"), QStringLiteral("Ubic5"),
                                                                              QStringLiteral("Unidades")}),
                           clave + QVariantList{++orden, ubicacion.ubic[0], ubicacion.ubic[1], ubicacion.ubic[2], ubicacion.ubic[3],
                                                ubicacion.ubic[4], QVariant::fromValue(ubicacion.unidades)});
    }

    // A comment line loses whatever an earlier article on its place had.
    if (conKit || linea.esComentario())
        borrar(KitComposicion);
    // With conKit the kit rows are rebuilt from the article's kit definition under
    // EmpresaArticulos, numbered by family, description and article code. Without conKit, an
    // article line keeps the kit rows already under its number. The casts give the placeholders in
    // the select list a type.
    if (conKit && !linea.esComentario()) {
        m_conexion.execute(
            QStringLiteral("INSERT INTO %1 (Cod_Empresa, Codigo, Num_Linea, Orden, Cod_Articulo, Unidades)"
                           " SELECT CAST(? AS INTEGER), CAST(? AS INTEGER), CAST(? AS INTEGER),"
                           " ROW_NUMBER() OVER (ORDER BY b.Familia_1, b.Familia_2, b.Familia_3, b.Descripcion, a.Cod_Articulo),"
                           " a.Cod_Articulo, a.Unidades"
                           " FROM Articulos_Kit2_Lineas a"
                           " INNER JOIN Articulos b ON a.Cod_Empresa = b.Cod_Empresa AND a.Cod_Articulo = b.Codigo"
                           " WHERE a.Cod_Empresa = ? AND a.Cod_Principal = ?")
                .arg(KitComposicion),
            clave + QVariantList{m_empresa.EmpresaArticulos(), linea.codArticulo});
    }

    borrar(Lotes);
    // Writes one row with the line's Lote, Caducidad, Tono, Calibre and Cod_Lote, only for article
    // lines that control lots or expiry dates. Any other line ends up with no lot row.
    if (linea.llevaLote() && !linea.esComentario()) {
        m_conexion.execute(RecordFields::insert(Lotes, columnasClave + QStringList{QStringLiteral("Lote"), QStringLiteral("Caducidad"),
                                                                        QStringLiteral("Tono"), QStringLiteral("Calibre"),
                                                                        QStringLiteral("Cod_Lote")}),
                           clave + QVariantList{linea.lote, RecordFields::toColumn(linea.caducidad), linea.tono, linea.calibre, linea.codLote});
    }
}

// Returns an SQL condition on a header table's row. It is true when no open session (Fin
// 1900-01-01) has the row's Puesto as host and its Proceso as process.
QString TablasTrabajo::SinAbrir(const QString &tabla)
{
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM SGD_Sesiones s WHERE s.Host = %1.Puesto AND s.Proceso = %1.Proceso"
                          " AND s.Fin = '1900-01-01 00:00:00')")
        .arg(tabla);
}

// Claims a held document by deleting its header row. The delete happens only when the row belongs
// to this company, code and user and SinAbrir holds. Because the check is part of the delete, two
// callers cannot both take the document. The rows are removed, not read, and errors are thrown to
// the caller rather than shown.
void TablasTrabajo::TomarEnEspera(const Connection &conexion, int empresa, int usuario, qint64 codigo)
{
    const QVariantList clave{empresa, codigo};
    const int tomadas = conexion.execute(
        QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ? AND Usuario = ? AND %2").arg(Cabecera, SinAbrir(Cabecera)),
        clave + QVariantList{usuario});
    // No row was deleted. Counting tells whether the header still exists, reported as open in
    // another window, or is gone, reported as already recovered elsewhere.
    if (tomadas != 1) {
        const bool sigue = conexion.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(Cabecera), clave)
                               .toInt()
                           > 0;
        throw DatabaseError(sigue ? QStringLiteral("El documento en espera %1 está abierto en otra ventana: termínelo o déjelo en espera allí.").arg(codigo)
                                  : QStringLiteral("El documento en espera %1 ya se ha recuperado en otro puesto.").arg(codigo));
    }
    // Child rows are deleted only after the header has been claimed.
    for (const QString &tabla : {Lineas, NSeries, Lotes, Ubicaciones, KitComposicion})
        conexion.execute(QStringLiteral("DELETE FROM %1 WHERE Cod_Empresa = ? AND Codigo = ?").arg(tabla), clave);
}

// Reads the document with this company and code. A missing header gives std::nullopt without a
// message; a DatabaseError is shown and also gives std::nullopt.
std::optional<DocumentoVenta> TablasTrabajo::Leer(qint64 codigo) const
{
    try {
        return LeerFilas(m_conexion, {Cabecera, Lineas, NSeries, Lotes, Ubicaciones, QStringLiteral("Cod_Empresa = ? AND Codigo = ?"),
                                      {m_empresa.Codigo(), codigo}});
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), Atencion);
        return std::nullopt;
    }
}

// Builds a document from any set of tables with the working tables' columns, named in filas along
// with one condition and its values for all of them. The header comes first, and no header means
// std::nullopt. Lines follow in Num_Linea order, optionally narrowed by condicionLineas, with
// valoresLineas bound after the key. Serial numbers, locations and lots are read only when their
// table is named; kit composition is not read.
std::optional<DocumentoVenta> TablasTrabajo::LeerFilas(const Connection &conexion, const Filas &filas)
{
    ResultSet cabecera = conexion.query(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                            .arg((ColumnasDocumento + RecordFields::columns(camposCabecera())).join(QStringLiteral(", ")),
                                                 filas.cabecera, filas.condicion),
                                        filas.clave);
    if (!cabecera.next())
        return std::nullopt;
    DocumentoVenta documento;
    documento.tipoDoc = cabecera.integer(QStringLiteral("TipoDoc"));
    // Only importe of the totals is stored; unidades and importeBase keep their defaults.
    documento.totales.importe = cabecera.money(QStringLiteral("ImporteB"));
    RecordFields::read(camposCabecera(), cabecera, documento.cabecera);

    // The extra ordering comes after Num_Linea, so serial numbers and locations return in their
    // Orden within each line.
    const auto consulta = [&](const QString &columnas, const QString &tabla, const QString &orden = {}) {
        return conexion.query(QStringLiteral("SELECT Num_Linea, %1 FROM %2 WHERE %3 ORDER BY Num_Linea%4")
                                  .arg(columnas, tabla, filas.condicion, orden),
                              filas.clave);
    };

    // Line rows are numbered from 1 without gaps; the position a number stands for is kept anyway.
    QHash<int, qsizetype> posicion;
    const QString condicionLineas = filas.condicionLineas.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(filas.condicionLineas);
    for (ResultSet fila = conexion.query(QStringLiteral("SELECT Num_Linea, %1 FROM %2 WHERE %3%4 ORDER BY Num_Linea")
                                             .arg(RecordFields::columns(camposArticulo()).join(QStringLiteral(", ")), filas.lineas,
                                                  filas.condicion, condicionLineas),
                                         filas.clave + filas.valoresLineas);
         fila.next();) {
        LineaVenta linea;
        RecordFields::read(camposArticulo(), fila, linea);
        posicion.insert(fila.integer(QStringLiteral("Num_Linea")), documento.lineas.size());
        documento.lineas.append(linea);
    }
    // Returns null for a number whose line was not read, for example one left out by
    // condicionLineas, so that line's child rows are dropped.
    const auto lineaDe = [&](const ResultSet &fila) -> LineaVenta * {
        const auto it = posicion.constFind(fila.integer(QStringLiteral("Num_Linea")));
        return it == posicion.cend() ? nullptr : &documento.lineas[*it];
    };

    if (!filas.nseries.isEmpty()) {
        for (ResultSet fila = consulta(QStringLiteral("NSerie"), filas.nseries, QStringLiteral(", Orden")); fila.next();) {
            if (LineaVenta *linea = lineaDe(fila))
                linea->nSeries << fila.text(QStringLiteral("NSerie"));
        }
    }
    if (!filas.ubicaciones.isEmpty()) {
        for (ResultSet fila = consulta(QStringLiteral("Ubic1, Ubic2, Ubic3, Ubic4, Ubic5, Unidades"), filas.ubicaciones,
                                       QStringLiteral(", Orden"));
             fila.next();) {
            if (LineaVenta *linea = lineaDe(fila)) {
                UbicacionLinea ubicacion;
                for (int i = 0; i < 5; ++i)
                    ubicacion.ubic[i] = fila.text(QStringLiteral("Ubic%1").arg(i + 1));
                ubicacion.unidades = fila.money(QStringLiteral("Unidades"));
                linea->ubicaciones << ubicacion;
            }
        }
    }
    if (!filas.lotes.isEmpty()) {
        // Lots are expected one per line; if several rows share a number, the last one read wins.
        for (ResultSet fila = consulta(QStringLiteral("Lote, Caducidad, Tono, Calibre, Cod_Lote"), filas.lotes); fila.next();) {
            if (LineaVenta *linea = lineaDe(fila)) {
                linea->lote = fila.text(QStringLiteral("Lote"));
                linea->caducidad = fila.date(QStringLiteral("Caducidad"));
                linea->tono = fila.text(QStringLiteral("Tono"));
                linea->calibre = fila.text(QStringLiteral("Calibre"));
                linea->codLote = fila.integer(QStringLiteral("Cod_Lote"));
            }
        }
    }
    return documento;
}
