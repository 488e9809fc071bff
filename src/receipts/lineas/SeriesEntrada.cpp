/*
 * Reads the serials available in a warehouse and checks a chosen list against a serial request.
 * EnAlmacen's answer is what Comprobar takes as enAlmacen; Comprobar is static and queries
 * nothing, so the caller also gathers the serials on the receipt's other lines.
 */
#include "receipts/lineas/SeriesEntrada.h"

#include "components/context/clsEmpresa.h"

#include <QSet>

SeriesEntrada::SeriesEntrada(Connection conexion, const clsEmpresa &empresa) : m_conexion(std::move(conexion)), m_empresa(empresa)
{
}

QStringList SeriesEntrada::EnAlmacen(int almacen, int articulo) const
{
    // Only rows with Disponible non-zero, sorted by serial.
    ResultSet filas = m_conexion.query(QStringLiteral("SELECT NSerie FROM Almacen_NSeries WHERE Cod_Empresa = ? AND Cod_Almacen = ?"
                                                      " AND Cod_Articulo = ? AND Disponible <> 0 ORDER BY NSerie"),
                                       {m_empresa.Codigo(), almacen, articulo});
    QStringList series;
    while (filas.next())
        series << filas.text(QStringLiteral("NSerie"));
    return series;
}

Validacion SeriesEntrada::Comprobar(const PeticionSeries &peticion, const QStringList &elegidas, const QStringList &otrasLineas,
                                    const QStringList &enAlmacen)
{
    // The count is checked first: a request for 3 with 2 chosen is refused before any serial is
    // looked at.
    if (elegidas.size() != peticion.cantidad)
        return Validacion::rechazo(QStringLiteral("Debe indicar %1 números de serie.").arg(peticion.cantidad));
    // Serials are checked in list order and the first that fails names the message.
    QSet<QString> vistas;
    for (const QString &serie : elegidas) {
        // Blank or space-only serials are refused; the length is measured untrimmed, so
        // surrounding spaces count towards LargoSerie.
        if (serie.trimmed().isEmpty())
            return Validacion::rechazo(QStringLiteral("Hay un número de serie vacío."));
        if (serie.size() > LargoSerie)
            return Validacion::rechazo(QStringLiteral("El número de serie %1 pasa de %2 caracteres.").arg(serie).arg(LargoSerie));
        // Comparison is exact, so "A1" and " A1" are different serials.
        if (vistas.contains(serie))
            return Validacion::rechazo(QStringLiteral("El número de serie %1 está repetido.").arg(serie));
        vistas.insert(serie);
        if (otrasLineas.contains(serie))
            return Validacion::rechazo(QStringLiteral("El número de serie %1 ya está en otra línea de la entrada.").arg(serie));
        // A return must pick serials in stock; goods coming in must bring serials not yet in
        // stock.
        if (peticion.devolucion && !enAlmacen.contains(serie))
            return Validacion::rechazo(QStringLiteral("El número de serie %1 no está en el almacén.").arg(serie));
        if (!peticion.devolucion && enAlmacen.contains(serie))
            return Validacion::rechazo(QStringLiteral("El número de serie %1 ya está en el almacén.").arg(serie));
    }
    return Validacion::correcta();
}
