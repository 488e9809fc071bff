#pragma once

struct FacturaResumen;

// Sends a batch invoice to the centralized credit server inside its transaction, after its notes
// are marked; a failure throws and the invoice rolls back.
class SubidaCredito
{
public:
    virtual ~SubidaCredito() = default;
    virtual void Subir(const FacturaResumen &factura) = 0;
};

// Until the upload exists: nothing is sent.
class SinSubidaCredito final : public SubidaCredito
{
public:
    void Subir(const FacturaResumen &) override {}
};
