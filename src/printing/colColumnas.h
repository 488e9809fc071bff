#pragma once

#include "printing/clsColumna.h"

#include <QList>
#include <QString>

// The columns of a printed list, in order, each findable by its key when it was given one.
class colColumnas
{
public:
    // A new column in a bold 7-point font; stored under the key when the key is not empty.
    clsColumna &Add(const QString &nombre, const QString &titulo, ReportAlignment alineacion,
                    int ancho, bool visible, const QString &clave = {});

    // By position from 0, or by key; nullptr when there is none.
    clsColumna *Item(int indice);
    clsColumna *Item(const QString &clave);

    int Count() const { return int(m_columnas.size()); }
    void Remove(int indice);
    void Clear();

    QList<clsColumna>::const_iterator begin() const { return m_columnas.cbegin(); }
    QList<clsColumna>::const_iterator end() const { return m_columnas.cend(); }

private:
    QList<clsColumna> m_columnas;
    QList<QString> m_claves;   // one per column, empty when it has none
};
