#include "sales/grabacion/NumeracionDocumentos.h"

namespace {

const QString Tabla = QStringLiteral("Numeracion_Documentos");
// A series starts at 1 and each document adds 1 to its last number.
const int Paso = 1;

}

std::optional<int> NumeracionDocumentos::Siguiente(int empresa, int serie, int tipoDoc, const QDate &fecha) const
{
    // The first document of a series creates its counter; later ones raise it under the row's
    // lock, unless their date is earlier than the last one's: then no row comes back.
    const QVariant numero = m_conexion.scalar(
        m_conexion.dialect().upsert({.table = Tabla,
                                     .columns = {"Cod_Empresa", "Cod_Ejercicio", "Serie", "TipoDoc", "Ultimo", "Fecha"},
                                     .key = {"Cod_Empresa", "Cod_Ejercicio", "Serie", "TipoDoc"},
                                     .replace = {"Fecha"},
                                     .add = {"Ultimo"},
                                     .ascending = QStringLiteral("Fecha"),
                                     .returning = {"Ultimo"}}),
        {empresa, fecha.year(), serie, tipoDoc, Paso, fecha});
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
