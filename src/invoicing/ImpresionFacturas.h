#pragma once

struct FacturaResumen;

// Prints a batch invoice once it is committed: mascaraCopias holds 2^k for each copy k to print,
// each as many times as the customer's invoice copies. Answers whether it was printed.
class ImpresionFacturas
{
public:
    virtual ~ImpresionFacturas() = default;
    virtual bool Imprimir(const FacturaResumen &factura, int mascaraCopias) = 0;
};

// Printing off: the report side plugs in here. Nothing asked to print goes unprinted.
class SinImpresion final : public ImpresionFacturas
{
public:
    bool Imprimir(const FacturaResumen &, int) override { return true; }
};
