#pragma once

#include "platform/database/Connection.h"

struct FacturaResumen;

// Posts a batch invoice to accounting inside its transaction, once it has its number; answers the
// entry number the invoice keeps.
class ContabilizacionFacturas
{
public:
    virtual ~ContabilizacionFacturas() = default;
    virtual int Contabilizar(const FacturaResumen &factura, const Connection &contabilidad) = 0;
};

// Until the accounting posting exists: no entry.
class SinContabilizacion final : public ContabilizacionFacturas
{
public:
    int Contabilizar(const FacturaResumen &, const Connection &) override { return 0; }
};
