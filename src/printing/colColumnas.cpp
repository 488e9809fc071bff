/*
 * Keeps two parallel lists, the columns and their keys, and every add, removal and clear changes
 * both together. This way a key's index is always its column's index.
 */
#include "printing/colColumnas.h"

clsColumna &colColumnas::Add(const QString &nombre, const QString &titulo, ReportAlignment alineacion,
                             int ancho, bool visible, const QString &clave)
{
    clsColumna columna;
    columna.Nombre = nombre;
    columna.Titulo = titulo;
    columna.TextAling = alineacion;
    columna.Width = ancho;
    columna.Visible = visible;
    m_columnas.append(columna);
    m_claves.append(clave);
    // The reference points into m_columnas, and a later Add or Remove can invalidate it.
    return m_columnas.last();
}

clsColumna *colColumnas::Item(int indice)
{
    return indice >= 0 && indice < Count() ? &m_columnas[indice] : nullptr;
}

clsColumna *colColumnas::Item(const QString &clave)
{
    // An empty key is never searched for, because every keyless column stores an empty key. A
    // duplicate key finds the first column that has it.
    const qsizetype indice = clave.isEmpty() ? -1 : m_claves.indexOf(clave);
    return Item(int(indice));
}

void colColumnas::Remove(int indice)
{
    if (indice < 0 || indice >= Count())
        return;
    m_columnas.removeAt(indice);
    m_claves.removeAt(indice);
}

void colColumnas::Clear()
{
    m_columnas.clear();
    m_claves.clear();
}
