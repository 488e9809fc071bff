#pragma once

struct FacturaResumen;

// Prints a batch invoice once it is committed: mascaraCopias holds 2^k for each copy k to print,
// each as many times as the customer's invoice copies.
class ImpresionFacturas
{
public:
    virtual ~ImpresionFacturas() = default;
    virtual void Imprimir(const FacturaResumen &factura, int mascaraCopias) = 0;
};

// Printing off: the report side plugs in here.
class SinImpresion final : public ImpresionFacturas
{
public:
    void Imprimir(const FacturaResumen &, int) override {}
};
