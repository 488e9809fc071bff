/*
 * Finds a field by column name, returning the first match or null.
 */
#include "catalogue/DescripcionTabla.h"

const Campo *DescripcionTabla::campo(const QString &columna) const
{
    for (const Campo &c : campos)
        if (c.columna == columna)
            return &c;
    return nullptr;
}
