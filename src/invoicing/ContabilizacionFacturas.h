#pragma once

#include "platform/database/Connection.h"

struct FacturaResumen;

// The accounting side of a batch invoice: its due dates, worked out before its transaction when
// the company keeps a portfolio, and its posting inside the transaction once it has its number,
// which answers the entry number the invoice keeps.
class ContabilizacionFacturas
{
public:
    virtual ~ContabilizacionFacturas() = default;
    virtual void Vencimientos(const FacturaResumen &factura, const Connection &contabilidad) = 0;
    virtual int Contabilizar(const FacturaResumen &factura, const Connection &contabilidad) = 0;
};

// Until the accounting posting exists: no due dates, no entry.
class SinContabilizacion final : public ContabilizacionFacturas
{
public:
    void Vencimientos(const FacturaResumen &, const Connection &) override {}
    int Contabilizar(const FacturaResumen &, const Connection &) override { return 0; }
};
