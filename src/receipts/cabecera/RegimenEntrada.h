#pragma once

#include <QString>

// The tax regime of a goods receipt, decided once from where the supplier and the warehouse are:
// a supplier and a warehouse on the same side of the IVA territory pay the company's own tax; across
// it the goods are an import and carry none on the receipt.
class RegimenEntrada
{
public:
    static constexpr int Exenta = 1;
    static constexpr int ConImpuesto = 2;
    static constexpr int Importacion = 3;

    // proveedorIva: the supplier is in the IVA territory; almacenIva: the warehouse keeps IVA.
    static int Determinar(bool declaraIgic, bool proveedorIva, bool almacenIva);
    // The information line's text for a regime.
    static QString Texto(int regimen, bool almacenIva);
};
