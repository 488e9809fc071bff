#pragma once

#include <QList>
#include <QSet>

// What only the grid's view knows about its columns: their widths on screen, in twips, and which
// are hidden. A column without a width prints 1500 twips wide.
struct PresentacionRejilla
{
    QList<int> anchos;
    QSet<int> ocultas;
};
