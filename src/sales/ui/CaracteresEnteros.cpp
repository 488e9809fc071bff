/*
 * Refuses any text whose last UTF-16 unit is a high surrogate; every other text is accepted.
 */
#include "sales/ui/CaracteresEnteros.h"

QValidator::State CaracteresEnteros::validate(QString &texto, int &) const
{
    return !texto.isEmpty() && texto.back().isHighSurrogate() ? Invalid : Acceptable;
}
