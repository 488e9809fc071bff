#pragma once

#include "platform/database/Connection.h"
#include "sales/documento/ClaveVenta.h"
#include "sales/documento/DocumentoVenta.h"

#include <optional>

// An earlier credit of the document a credit refers to: a credit must not pay back a document
// twice without the clerk knowing.
struct AbonoAnterior
{
    int serie = 0;
    int codigo = 0;

    bool operator==(const AbonoAnterior &) const = default;

    // The first stored credit or rectification by return of credito's family, year (of its date) and
    // series whose reference is credito's; nothing when the reference is 0 or there is none. A
    // sale's reference is the customer's own number, not a credited document, so sales do not
    // count; nor does the stored document being changed, which is credito itself. A database
    // error is thrown.
    static std::optional<AbonoAnterior> Buscar(const Connection &conexion, int empresa, const DocumentoVenta &credito,
                                               const std::optional<ClaveVenta> &modificando = std::nullopt);
};
