#include "sales/NumeracionDocumentos.h"

namespace {

const QString Tabla = QStringLiteral("Numeracion_Documentos");

}

std::optional<int> NumeracionDocumentos::Siguiente(int empresa, int serie, int tipoDoc, const QDate &fecha) const
{
    // The first document of a series creates its counter; later ones raise it under the row's
    // lock, unless their date is earlier than the last one's: then no row comes back.
    const QVariant numero = m_conexion.scalar(
        QStringLiteral("INSERT INTO %1 (Cod_Empresa, Cod_Ejercicio, Serie, TipoDoc, Ultimo, Fecha) VALUES (?, ?, ?, ?, 1, ?)"
                       " ON CONFLICT (Cod_Empresa, Cod_Ejercicio, Serie, TipoDoc)"
                       " DO UPDATE SET Ultimo = %1.Ultimo + 1, Fecha = excluded.Fecha WHERE %1.Fecha <= excluded.Fecha"
                       " RETURNING Ultimo")
            .arg(Tabla),
        {empresa, fecha.year(), serie, tipoDoc, fecha});
    if (numero.isNull())
        return std::nullopt;
    return numero.toInt();
}

int NumeracionDocumentos::Estimado(int empresa, int serie, int tipoDoc, const QDate &fecha) const
{
    return m_conexion
               .scalar(QStringLiteral("SELECT Ultimo FROM %1 WHERE Cod_Empresa = ? AND Cod_Ejercicio = ? AND Serie = ? AND TipoDoc = ?")
                           .arg(Tabla),
                       {empresa, fecha.year(), serie, tipoDoc})
               .toInt()
           + 1;
}
