/*
 * Turns a stored column choice into chooser rows and back, and turns the rows into grid columns.
 * leer parses and filters the text, texto writes it back, and visibles adds the fixed and default
 * columns to the chosen ones.
 */
#include "components/utilities/EleccionColumnas.h"

#include <QStringList>

#include <algorithm>

EleccionColumnas::EleccionColumnas(QList<Elegible> elegibles) : m_elegibles(std::move(elegibles))
{
}

QList<int> EleccionColumnas::leer(const QString &texto) const
{
    const auto ofrecida = [this](int fila) {
        return std::any_of(m_elegibles.cbegin(), m_elegibles.cend(), [fila](const Elegible &e) { return e.fila == fila; });
    };
    QList<int> filas;
    // Parts that are empty, not numbers, not offered or repeated are dropped, and the first order
    // is kept: "3; x;5;3" gives 3, 5 when both rows are offered.
    for (const QString &parte : texto.split(u';', Qt::SkipEmptyParts)) {
        bool numero = false;
        const int fila = parte.trimmed().toInt(&numero);
        if (numero && ofrecida(fila) && !filas.contains(fila))
            filas.append(fila);
    }
    return filas;
}

QString EleccionColumnas::texto(const QList<int> &filas)
{
    QStringList partes;
    for (int fila : filas)
        partes << QString::number(fila);
    return partes.join(u';');
}

QSet<int> EleccionColumnas::visibles(const QList<int> &eleccion) const
{
    QSet<int> columnas;
    for (const Elegible &e : m_elegibles)
        if (e.fija || e.porDefecto || eleccion.contains(e.fila))
            columnas.insert(e.columna);
    return columnas;
}
