/*
 * Keeps a goods receipt in its working tables and reads receipts back from the working or the
 * stored tables. Every write runs inside enTransaccion, which opens a transaction, runs the write,
 * commits, and turns a DatabaseError into a critical dialog and false. The caller's document is
 * changed only after the commit, or when the receipt has no code and nothing is written. Saving
 * first settles the key, then takes a code from the counter inside the same transaction, writes or
 * updates the header, clears the line numbers involved in every line table, and inserts the rows
 * again. Reading builds the header, then the lines by Num_Linea, then hangs each child row on its
 * line.
 */
#include "receipts/documento/TablasEntrada.h"

#include "platform/database/DatabaseError.h"
#include "receipts/documento/CamposEntrada.h"
#include "platform/services/DialogService.h"

#include <QHash>

#include <algorithm>

namespace {

// The working tables. Their stored counterparts are the same names without SufijoTrabajo, which
// leerFilas and resumenes rely on, so every name here must end in "_Temporal".
const QString Cabecera = QStringLiteral("Entradas_Temporal");
const QString Lineas = QStringLiteral("Entradas_Lineas_Temporal");
const QString NSeries = QStringLiteral("Entradas_NSeries_Temporal");
const QString Atipicos = QStringLiteral("Entradas_Lineas_Atipicos_Temporal");
const QString Cualidades = QStringLiteral("Entradas_Cualidades_Temporal");
const QString Reparto = QStringLiteral("Entradas_Reparto2_Temporal");
const QString CambiosPvp = QStringLiteral("Entradas_CambiosPvp_Temporal");
const QString Lotes = QStringLiteral("Entradas_Lotes_Temporal");
const QString Diferencias = QStringLiteral("Entradas_Lineas_Diferencias_Temporal");
// Every table whose rows carry Num_Linea. borrarLineas and renumerar walk only this list, so a new
// per-line table left out of it would keep rows of deleted lines and stale numbers. The header
// table is not in it.
const QStringList TablasDeLinea{Lineas, NSeries, Atipicos, Cualidades, Reparto, CambiosPvp, Lotes, Diferencias};

const QString SufijoTrabajo = QStringLiteral("_Temporal");
// The receipts a list offers to take up: the newest, as many as a user looks through.
constexpr int ResumenesRecientes = 500;
// The counter row per company, year and warehouse that nuevoCodigo raises by Paso.
const QString Contador = QStringLiteral("Entradas_Contador");
// Each warehouse's receipts of a year count from 1.
const int Paso = 1;

const QString Atencion = QStringLiteral("¡ Atención !");

const QStringList ColumnasClave{QStringLiteral("Cod_Empresa"), QStringLiteral("Cod_Ejercicio"), QStringLiteral("Cod_Almacen"),
                                QStringLiteral("Codigo")};
// Parameters are bound by position, so ColumnasClave, CondicionClave and valoresClave must keep
// the same order: company, year, warehouse, code.
const QString CondicionClave = QStringLiteral("Cod_Empresa = ? AND Cod_Ejercicio = ? AND Cod_Almacen = ? AND Codigo = ?");
const QString NumLinea = QStringLiteral("Num_Linea");
const QString Orden = QStringLiteral("Orden");

QVariantList valoresClave(const ClaveEntrada &clave) { return {clave.empresa, clave.ejercicio, clave.almacen, clave.codigo}; }

} // namespace

TablasEntrada::TablasEntrada(Connection conexion, DialogService &dialogos) : m_conexion(std::move(conexion)), m_dialogos(dialogos)
{
}

// commit is reached only when escritura returns normally. Only DatabaseError is caught and shown;
// any other exception goes on to the caller.
template <typename Escritura>
bool TablasEntrada::enTransaccion(Escritura escritura) const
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

// Always answers false, so a caller can refuse with a single return rechazar(...).
bool TablasEntrada::rechazar(const QString &motivo) const
{
    m_dialogos.critical(motivo, Atencion);
    return false;
}

bool TablasEntrada::Guardar_Linea(DocumentoEntrada &documento, int numLinea)
{
    if (numLinea < 1 || numLinea > documento.lineas.size())
        return rechazar(QStringLiteral("La línea %1 no existe en la entrada.").arg(numLinea));
    const std::optional<ClaveEntrada> guardada = claveDeGuardado(documento);
    if (!guardada)
        return false;
    ClaveEntrada clave = *guardada;
    const bool nueva = clave.codigo == 0;

    // A changed line makes the printed distribution sheet out of date.
    DocumentoEntrada cabecera = documento;
    cabecera.repartoImpreso = false;
    const bool hecha = enTransaccion([&] {
        if (nueva) {
            clave.codigo = nuevoCodigo(clave);
            cabecera.clave = clave;
            insertarCabecera(cabecera);
        } else {
            actualizarCabecera(cabecera);
        }
        // On a new receipt this finds nothing. On a saved one it also removes child rows (series,
        // qualities, lots) that the line no longer has.
        borrarLineas(clave, numLinea, numLinea);
        guardarLinea(clave, documento.lineas.at(numLinea - 1), numLinea);
    });
    if (hecha) {
        documento.clave = clave;
        documento.repartoImpreso = false;
    }
    return hecha;
}

// Uses the same key rules and code assignment as Guardar_Linea. For a saved receipt it clears
// numbers 1 to the document's line count and then writes that same range again.
bool TablasEntrada::Guardar_Lineas(DocumentoEntrada &documento)
{
    if (documento.lineas.isEmpty())
        return rechazar(QStringLiteral("La entrada no tiene líneas."));
    const std::optional<ClaveEntrada> clave = claveDeGuardado(documento);
    if (!clave)
        return false;
    DocumentoEntrada cabecera = documento;
    cabecera.repartoImpreso = false;
    const int lineas = int(documento.lineas.size());
    ClaveEntrada guardada = *clave;
    const bool hecho = enTransaccion([&] {
        if (guardada.codigo == 0) {
            guardada.codigo = nuevoCodigo(guardada);
            cabecera.clave = guardada;
            insertarCabecera(cabecera);
        } else {
            actualizarCabecera(cabecera);
            // Rows are cleared before they are inserted, so no line number ever holds both the old
            // rows and the new ones.
            borrarLineas(guardada, 1, lineas);
        }
        for (int numLinea = 1; numLinea <= lineas; ++numLinea)
            guardarLinea(guardada, documento.lineas.at(numLinea - 1), numLinea);
    });
    if (hecho) {
        documento.clave = guardada;
        documento.repartoImpreso = false;
    }
    return hecho;
}

// Refusals are shown here and answered with std::nullopt, so callers only return false.
std::optional<ClaveEntrada> TablasEntrada::claveDeGuardado(const DocumentoEntrada &documento) const
{
    // Both an invalid QDate and sinFecha() count as no date, because the year of the date decides
    // the key.
    if (!documento.fecha.isValid() || documento.fecha == LineaEntrada::sinFecha()) {
        rechazar(QStringLiteral("La entrada no tiene fecha: sin ella no se sabe de qué ejercicio es."));
        return std::nullopt;
    }
    if (documento.clave.almacen <= 0) {
        rechazar(QStringLiteral("La entrada no tiene almacén."));
        return std::nullopt;
    }
    ClaveEntrada clave = documento.clave;
    // A code of 0 marks a receipt that was never saved. Only such a receipt takes its year from
    // the date. A saved receipt keeps its year, and a date in another year is refused.
    if (clave.codigo == 0) {
        clave.ejercicio = documento.fecha.year();
    } else if (documento.fecha.year() != clave.ejercicio) {
        rechazar(QStringLiteral("La entrada %1 es del ejercicio %2: su fecha no puede pasar a otro año.").arg(clave.codigo).arg(clave.ejercicio));
        return std::nullopt;
    }
    return clave;
}

bool TablasEntrada::Eliminar_Linea(DocumentoEntrada &documento, int numLinea)
{
    if (numLinea < 1 || numLinea > documento.lineas.size())
        return rechazar(QStringLiteral("La línea %1 no existe en la entrada.").arg(numLinea));
    DocumentoEntrada cabecera = documento;
    cabecera.repartoImpreso = false;
    if (documento.clave.codigo != 0 && !enTransaccion([&] {
            actualizarCabecera(cabecera);
            borrarLineas(documento.clave, numLinea, numLinea);
            renumerar(documento.clave, numLinea + 1);
        }))
        return false;
    documento.lineas.removeAt(numLinea - 1);
    documento.repartoImpreso = false;
    return true;
}

// A receipt that was never saved has no header row to update, so it is held without a write.
bool TablasEntrada::Espera(const DocumentoEntrada &documento)
{
    if (documento.clave.codigo == 0)
        return true;
    return enTransaccion([&] { actualizarCabecera(documento); });
}

// Only the header table is deleted from here.
bool TablasEntrada::Cancelar(DocumentoEntrada &documento)
{
    // The header takes its line rows with it.
    if (documento.clave.codigo != 0 && !enTransaccion([&] {
            m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(Cabecera, CondicionClave), valoresClave(documento.clave));
        }))
        return false;
    // Only the key's code and year and the lines are cleared; the rest of the header stays. The
    // next save therefore treats the document as a new receipt with a new code.
    documento.clave.codigo = 0;
    documento.clave.ejercicio = 0;
    documento.lineas.clear();
    return true;
}

// Counts start at Paso. With Paso 1, the first call for a warehouse and year answers 1 and the
// next answers 2.
int TablasEntrada::nuevoCodigo(const ClaveEntrada &clave) const
{
    // The first receipt of a warehouse and year creates its counter; later ones raise it under the
    // row's lock, which the saving transaction holds until it ends: a rollback gives the code back.
    return m_conexion
        .scalar(m_conexion.dialect().upsert({.table = Contador,
                                             .columns = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen", "Ultimo"},
                                             .key = {"Cod_Empresa", "Cod_Ejercicio", "Cod_Almacen"},
                                             .add = {"Ultimo"},
                                             .returning = {"Ultimo"}}),
                {clave.empresa, clave.ejercicio, clave.almacen, Paso})
        .toInt();
}

// Key columns come first, then the header fields, and the values follow in that same order.
void TablasEntrada::insertarCabecera(const DocumentoEntrada &documento) const
{
    m_conexion.execute(RecordFields::insert(Cabecera, ColumnasClave + RecordFields::columns(CamposEntrada::Cabecera())),
                       valoresClave(documento.clave) + RecordFields::values(CamposEntrada::Cabecera(), documento));
}

// SET placeholders come before the WHERE placeholders, so the field values are bound ahead of the
// key values.
void TablasEntrada::actualizarCabecera(const DocumentoEntrada &documento) const
{
    QStringList asignaciones;
    for (const QString &columna : RecordFields::columns(CamposEntrada::Cabecera()))
        asignaciones << columna + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(Cabecera, asignaciones.join(QStringLiteral(", ")), CondicionClave);
    // No row changed means the header is gone from the working table. Throwing makes enTransaccion
    // skip the commit and show the message, instead of writing lines under a missing header.
    if (m_conexion.execute(sql, RecordFields::values(CamposEntrada::Cabecera(), documento) + valoresClave(documento.clave)) == 0)
        throw DatabaseError(QStringLiteral("La entrada %1 del almacén %2 y el ejercicio %3 ya no está en las tablas de trabajo.")
                                .arg(documento.clave.codigo)
                                .arg(documento.clave.almacen)
                                .arg(documento.clave.ejercicio));
}

// Both bounds are inclusive, and each table in TablasDeLinea is cleared for the range.
void TablasEntrada::borrarLineas(const ClaveEntrada &clave, int desde, int hasta) const
{
    for (const QString &tabla : TablasDeLinea)
        m_conexion.execute(QStringLiteral("DELETE FROM %1 WHERE %2 AND Num_Linea >= ? AND Num_Linea <= ?").arg(tabla, CondicionClave),
                           valoresClave(clave) << desde << hasta);
}

void TablasEntrada::renumerar(const ClaveEntrada &clave, int desde) const
{
    for (const QString &tabla : TablasDeLinea) {
        m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = 0 - (Num_Linea - 1) WHERE %2 AND Num_Linea >= ?").arg(tabla, CondicionClave),
                           valoresClave(clave) << desde);
        m_conexion.execute(QStringLiteral("UPDATE %1 SET Num_Linea = 0 - Num_Linea WHERE %2 AND Num_Linea < 0").arg(tabla, CondicionClave),
                           valoresClave(clave));
    }
}

// Every row starts with the key and numLinea, so borrarLineas and leerFilas find it by line. Orden
// counts from 1 separately for each table of each line.
void TablasEntrada::guardarLinea(const ClaveEntrada &clave, const LineaEntrada &linea, int numLinea) const
{
    const QStringList columnasLinea = ColumnasClave + QStringList{NumLinea};
    const QVariantList valoresLinea = valoresClave(clave) << numLinea;
    const auto insertar = [&](const QString &tabla, const QStringList &columnas, const QVariantList &valores) {
        m_conexion.execute(RecordFields::insert(tabla, columnasLinea + columnas), valoresLinea + valores);
    };
    // The rows a line may have several of, in the order the line gives them.
    const auto enOrden = [&]<typename Registro>(const QString &tabla, const QList<RecordField<Registro>> &campos,
                                                const QList<Registro> &registros) {
        int orden = 0;
        for (const Registro &registro : registros)
            insertar(tabla, QStringList{Orden} + RecordFields::columns(campos), QVariantList{++orden} + RecordFields::values(campos, registro));
    };

    insertar(Lineas, RecordFields::columns(CamposEntrada::Linea()), RecordFields::values(CamposEntrada::Linea(), linea));

    // Empty serial numbers are skipped and use no Orden. Example: {"A", "", "B"} is written with
    // orders 1 and 2, and reads back as two entries.
    int orden = 0;
    for (const QString &serie : linea.nSeries) {
        if (!serie.isEmpty())
            insertar(NSeries, {Orden, QStringLiteral("NroSerie")}, {++orden, serie});
    }
    enOrden(Atipicos, CamposEntrada::Atipico(), linea.atipicos);
    enOrden(CambiosPvp, CamposEntrada::CambioPvp(), linea.cambiosPvp);
    enOrden(Diferencias, CamposEntrada::Diferencia(), linea.diferencias);

    // A combination without units, or a warehouse that takes none of it, is no row.
    int ordenCualidad = 0;
    for (const CualidadEntrada &cualidad : linea.cualidades) {
        if (cualidad.unidades.isZero())
            continue;
        insertar(Cualidades, {Orden, QStringLiteral("CualidadX"), QStringLiteral("CualidadY"), QStringLiteral("Unidades")},
                 {++ordenCualidad, cualidad.cualidadX, cualidad.cualidadY, QVariant::fromValue(cualidad.unidades)});
        int ordenReparto = 0;
        for (const RepartoCualidad &reparto : cualidad.reparto) {
            if (!reparto.unidades.isZero())
                insertar(Reparto, {Orden, QStringLiteral("CualidadX"), QStringLiteral("CualidadY"), QStringLiteral("Cod_AlmacenD"),
                                   QStringLiteral("Unidades")},
                         {++ordenReparto, cualidad.cualidadX, cualidad.cualidadY, reparto.codAlmacenD, QVariant::fromValue(reparto.unidades)});
        }
    }

    // Without lot data no row is written, and reading leaves the line's defaults, including
    // sinFecha() for the expiry.
    if (linea.llevaLote())
        insertar(Lotes, RecordFields::columns(CamposEntrada::Lote()), RecordFields::values(CamposEntrada::Lote(), linea));
}

// std::nullopt comes both from a missing header, with no message, and from an error, after a
// message.
std::optional<DocumentoEntrada> TablasEntrada::Leer(const ClaveEntrada &clave) const
{
    try {
        return leerFilas(clave, Origen::Trabajo);
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), Atencion);
        return std::nullopt;
    }
}

std::optional<DocumentoEntrada> TablasEntrada::LeerAlmacenada(const ClaveEntrada &clave) const
{
    try {
        return leerFilas(clave, Origen::Almacenada);
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), Atencion);
        return std::nullopt;
    }
}

// The header is read first, then the lines, then the child rows. Children find their line through
// posicion, so they must come after the lines.
std::optional<DocumentoEntrada> TablasEntrada::leerFilas(const ClaveEntrada &clave, Origen origen) const
{
    // The stored tables keep the working rows' shape under the names without "_Temporal".
    const auto tabla = [origen](const QString &trabajo) { return origen == Origen::Trabajo ? trabajo : trabajo.chopped(SufijoTrabajo.size()); };
    const QVariantList valores = valoresClave(clave);
    ResultSet cabecera = m_conexion.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3")
            .arg(RecordFields::columns(CamposEntrada::Cabecera()).join(QStringLiteral(", ")), tabla(Cabecera), CondicionClave),
        valores);
    // A key with no header row is a missing receipt, not an error.
    if (!cabecera.next())
        return std::nullopt;
    DocumentoEntrada documento;
    documento.clave = clave;
    RecordFields::read(CamposEntrada::Cabecera(), cabecera, documento);

    // orden is appended right after "ORDER BY Num_Linea", so it must be empty or start with a
    // comma.
    const auto consulta = [&](const QString &trabajo, const QStringList &columnas, const QString &orden) {
        return m_conexion.query(QStringLiteral("SELECT Num_Linea, %1 FROM %2 WHERE %3 ORDER BY Num_Linea%4")
                                    .arg(columnas.join(QStringLiteral(", ")), tabla(trabajo), CondicionClave, orden),
                                valores);
    };

    // Line rows are numbered from 1 without gaps; the line a number stands for is looked up anyway.
    QHash<int, qsizetype> posicion;
    for (ResultSet fila = consulta(Lineas, RecordFields::columns(CamposEntrada::Linea()), {}); fila.next();) {
        LineaEntrada linea;
        RecordFields::read(CamposEntrada::Linea(), fila, linea);
        // Maps each Num_Linea to its index in documento.lineas. The lines come in Num_Linea order,
        // as the query sorts them.
        posicion.insert(fila.integer(NumLinea), documento.lineas.size());
        documento.lineas.append(linea);
    }
    // A child row of a line that has no line row throws. Through Leer this drops the whole
    // document after a message.
    const auto lineaDe = [&](const ResultSet &fila) -> LineaEntrada & {
        const auto it = posicion.constFind(fila.integer(NumLinea));
        if (it == posicion.cend())
            throw DatabaseError(QStringLiteral("La entrada %1 tiene filas de una línea %2 que no existe.").arg(clave.codigo).arg(fila.integer(NumLinea)));
        return documento.lineas[*it];
    };
    // lista selects which list of the line receives the records, in Num_Linea and then Orden
    // order.
    const auto enOrden = [&]<typename Registro>(const QString &tabla, const QList<RecordField<Registro>> &campos,
                                                QList<Registro> LineaEntrada::*lista) {
        for (ResultSet fila = consulta(tabla, RecordFields::columns(campos), QStringLiteral(", Orden")); fila.next();) {
            Registro registro;
            RecordFields::read(campos, fila, registro);
            (lineaDe(fila).*lista) << registro;
        }
    };

    for (ResultSet fila = consulta(NSeries, {QStringLiteral("NroSerie")}, QStringLiteral(", Orden")); fila.next();)
        lineaDe(fila).nSeries << fila.text(QStringLiteral("NroSerie"));
    enOrden(Atipicos, CamposEntrada::Atipico(), &LineaEntrada::atipicos);
    enOrden(CambiosPvp, CamposEntrada::CambioPvp(), &LineaEntrada::cambiosPvp);
    enOrden(Diferencias, CamposEntrada::Diferencia(), &LineaEntrada::diferencias);

    // Qualities are read before the distribution rows, because each distribution row is attached
    // to a combination that already exists. If a line repeats a combination, find_if takes the
    // first one.
    for (ResultSet fila = consulta(Cualidades, {QStringLiteral("CualidadX"), QStringLiteral("CualidadY"), QStringLiteral("Unidades")},
                                   QStringLiteral(", Orden"));
         fila.next();)
        lineaDe(fila).cualidades << CualidadEntrada{fila.integer(QStringLiteral("CualidadX")), fila.integer(QStringLiteral("CualidadY")),
                                                    fila.money(QStringLiteral("Unidades")), {}};
    for (ResultSet fila = consulta(Reparto, {QStringLiteral("CualidadX"), QStringLiteral("CualidadY"), QStringLiteral("Cod_AlmacenD"),
                                             QStringLiteral("Unidades")},
                                   QStringLiteral(", CualidadX, CualidadY, Orden"));
         fila.next();) {
        LineaEntrada &linea = lineaDe(fila);
        const int x = fila.integer(QStringLiteral("CualidadX"));
        const int y = fila.integer(QStringLiteral("CualidadY"));
        const auto cualidad = std::find_if(linea.cualidades.begin(), linea.cualidades.end(),
                                           [&](const CualidadEntrada &c) { return c.cualidadX == x && c.cualidadY == y; });
        if (cualidad == linea.cualidades.end())
            throw DatabaseError(QStringLiteral("La entrada %1 reparte una combinación de cualidades que su línea no tiene.").arg(clave.codigo));
        cualidad->reparto << RepartoCualidad{fila.integer(QStringLiteral("Cod_AlmacenD")), fila.money(QStringLiteral("Unidades"))};
    }

    // Lot fields are read straight into the line, not into a list.
    for (ResultSet fila = consulta(Lotes, RecordFields::columns(CamposEntrada::Lote()), {}); fila.next();)
        RecordFields::read(CamposEntrada::Lote(), fila, lineaDe(fila));
    return documento;
}

QList<ResumenEntrada> TablasEntrada::EnEspera(int empresa, int empresaProveedores) const
{
    return resumenes(Origen::Trabajo, empresa, empresaProveedores);
}

QList<ResumenEntrada> TablasEntrada::Confirmadas(int empresa, int empresaProveedores) const
{
    return resumenes(Origen::Almacenada, empresa, empresaProveedores);
}

// Placeholders bind in order: empresaProveedores to the supplier join, empresa to the WHERE, and
// ResumenesRecientes to the dialect's limit clause. The LEFT JOIN keeps receipts whose supplier is
// not found. Lineas counts the receipt's line rows.
QList<ResumenEntrada> TablasEntrada::resumenes(Origen origen, int empresa, int empresaProveedores) const
{
    // Without the suffix the query reads Entradas and Entradas_Lineas, the stored tables.
    const QString sufijo = origen == Origen::Trabajo ? SufijoTrabajo : QString();
    QList<ResumenEntrada> entradas;
    try {
        ResultSet filas = m_conexion.query(
            QStringLiteral("SELECT e.Cod_Ejercicio, e.Cod_Almacen, e.Codigo, e.Fecha, e.Proveedor, p.Nombre, e.Documento,"
                           " (SELECT COUNT(*) FROM Entradas_Lineas%1 l WHERE l.Cod_Empresa = e.Cod_Empresa"
                           " AND l.Cod_Ejercicio = e.Cod_Ejercicio AND l.Cod_Almacen = e.Cod_Almacen AND l.Codigo = e.Codigo) AS Lineas"
                           " FROM Entradas%1 e LEFT JOIN Proveedores p ON p.Cod_Empresa = ? AND p.Codigo = e.Proveedor"
                           " WHERE e.Cod_Empresa = ? ORDER BY e.Fecha DESC, e.Cod_Almacen, e.Codigo DESC %2")
                .arg(sufijo, m_conexion.dialect().limit()),
            {empresaProveedores, empresa, ResumenesRecientes});
        while (filas.next())
            entradas.append({.clave = {empresa, filas.integer(QStringLiteral("Cod_Ejercicio")), filas.integer(QStringLiteral("Cod_Almacen")),
                                       filas.integer(QStringLiteral("Codigo"))},
                             .fecha = filas.date(QStringLiteral("Fecha")),
                             .proveedor = filas.integer(QStringLiteral("Proveedor")),
                             .nombreProveedor = filas.text(QStringLiteral("Nombre")),
                             .documento = filas.text(QStringLiteral("Documento")),
                             .lineas = filas.integer(QStringLiteral("Lineas"))});
    } catch (const DatabaseError &error) {
        // The error is shown, and the caller gets an empty list, the same as when there are no
        // receipts.
        rechazar(error.message());
        return {};
    }
    return entradas;
}
