/*
 * Looks up, with one query on the header table of the credit's stored family, the earliest stored
 * credit or return rectification that carries the same reference. The caller uses the answer to
 * warn before a document is credited twice.
 */
#include "sales/grabacion/AbonoAnterior.h"

#include "sales/documento/TiposDocumento.h"

std::optional<AbonoAnterior> AbonoAnterior::Buscar(const Connection &conexion, int empresa, const DocumentoVenta &credito,
                                                   const std::optional<ClaveVenta> &modificando)
{
    const CabeceraVenta &cabecera = credito.cabecera;
    const TipoDocumento *tipo = TiposDocumento::Buscar(credito.tipoDoc);
    // Nothing is searched without a reference, for a kind without an entry, or for a family this
    // program does not read.
    if (cabecera.refCliente == 0 || !tipo || !tipo->familia.existe())
        return std::nullopt;
    // The year of the credit's date is matched against Cod_Ejercicio. The two Tipo values limit
    // the search to credits and return rectifications.
    QString sql = QStringLiteral("SELECT Serie, Codigo FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ?"
                                 " AND RefCliente = ? AND Tipo IN (?, ?)")
                      .arg(tipo->familia.cabecera);
    QVariantList valores{empresa, cabecera.fecha.year(), cabecera.serie, cabecera.refCliente, OperacionVenta::Abono,
                         OperacionVenta::RectificacionDevolucion};
    // When a stored credit is being changed, its own row is excluded by its full key; otherwise
    // the search would find the credit itself.
    if (modificando) {
        sql += QStringLiteral(" AND NOT (Cod_Ejercicio = ? AND Serie = ? AND Codigo = ? AND TipoDoc = ?)");
        valores << modificando->ejercicio << modificando->serie << modificando->codigo << modificando->tipoDoc;
    }
    // Rows are ordered by Codigo and the dialect's row limit is bound to 1, so the lowest code
    // wins.
    sql += QStringLiteral(" ORDER BY Codigo ") + conexion.dialect().limit();
    valores << 1;
    ResultSet fila = conexion.query(sql, valores);
    if (!fila.next())
        return std::nullopt;
    return AbonoAnterior{fila.integer(QStringLiteral("Serie")), fila.integer(QStringLiteral("Codigo"))};
}
