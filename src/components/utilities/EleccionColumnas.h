#pragma once

#include <QList>
#include <QSet>
#include <QString>

// The columns of a grid that its user may show or hide, and a user's stored choice of them: the
// numbers of the rows chosen, joined by ";".
class EleccionColumnas
{
public:
    // A row of the column chooser.
    struct Elegible
    {
        int fila = 0;
        int columna = 0;
        QString titulo;
        bool fija = false;        // always shown
        bool porDefecto = false;  // shown without a choice
    };

    explicit EleccionColumnas(QList<Elegible> elegibles);

    const QList<Elegible> &elegibles() const { return m_elegibles; }

    // The rows a stored choice lists; those the chooser does not offer are left out.
    QList<int> leer(const QString &texto) const;
    static QString texto(const QList<int> &filas);
    // The grid columns shown with a choice: the fixed and default ones and those chosen.
    QSet<int> visibles(const QList<int> &eleccion) const;

private:
    QList<Elegible> m_elegibles;
};
