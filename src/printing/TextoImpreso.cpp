#include "printing/TextoImpreso.h"

namespace TextoImpreso {

QString recortado(const QString &texto)
{
    if (texto.size() <= LongitudMaxima)
        return texto;
    qsizetype corte = LongitudMaxima - 1;
    // A character outside the basic plane is kept whole or left out, never halved.
    if (texto.at(corte - 1).isHighSurrogate())
        --corte;
    return texto.left(corte) + QChar(u'…');
}

}
