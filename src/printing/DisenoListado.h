#pragma once

#include "printing/ListadoRejilla.h"

#include <QList>

// Where each column of a list goes on the page, in twips: the page turns landscape when the
// columns do not fit across it standing, and with `ajustar` they stretch to fill its width.
class DisenoListado
{
public:
    struct Colocacion
    {
        int x = 0;
        int y = 0;
        int ancho = 0;
    };

    DisenoListado(QList<ColumnaListado> columnas, int separador);

    // True when the columns with their gaps are wider than the standing page.
    bool apaisado(int anchoVertical) const;
    // One place per column, on a page this wide. Widths scale by the same factor as the page
    // space, each rounded to a whole twip with halves to the even number.
    QList<Colocacion> colocar(int anchoPagina, bool ajustar) const;

private:
    int total() const;   // the widths with one gap each

    QList<ColumnaListado> m_columnas;
    int m_separador;
};
