#pragma once

#include "sales/documento/LineaVenta.h"

// The comment a line with serials may take after it, listing them: "S/N: A1 , A2". It belongs to
// that line: it is rewritten with it and goes when the line goes, and cannot be changed alone.
namespace ComentarioSeries {

inline const QString Prefijo = QStringLiteral("S/N: ");

inline QString Texto(const QStringList &series)
{
    return Prefijo + series.join(QStringLiteral(" , "));
}

inline bool Es(const LineaVenta &linea)
{
    return linea.esComentario() && linea.descripcion.startsWith(Prefijo);
}

}
