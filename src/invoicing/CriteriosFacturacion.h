#pragma once

#include <QDate>
#include <QList>

#include <array>
#include <limits>

// What a batch invoicing run bills: the invoices' date, series and warehouse, and the criteria
// that pick the pending delivery notes. Every value reaches the database bound.
struct CriteriosFacturacion
{
    static constexpr int Sin = std::numeric_limits<int>::max();   // open upper bound of a range
    using Cadena = std::array<int, 10>;                              // chain levels 1..10, 0 = level not used

    QDate fechaFactura;
    int serie = 0;
    int almacen = 0;
    int clienteI = 0;
    int clienteF = Sin;
    // The customer range is tested against the parent of every child customer.
    bool incluirClientesHijos = false;
    int diaCierre = 0;   // 0: only customers without a closing day
    QDate fechaI;
    QDate fechaF;
    int zonaI = 0;
    int zonaF = Sin;
    int rutaI = 0;
    int rutaF = Sin;
    bool agruparPorFormaPago = false;
    Cadena cadenaI{};
    Cadena cadenaF{};
    QList<int> excluirZonas;
    QList<int> excluirRutas;
    int mascaraCopias = 1;   // copies to print: 2^k for each copy k; 0 prints nothing

    bool operator==(const CriteriosFacturacion &) const = default;
};
