#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QList>

// The terms of a payment form (Formas_Pago): whether it makes due dates, how many, the days from
// the invoice date to the first and between the following ones, and their document kind.
struct PlazosFormaPago
{
    bool generarPrev = false;   // GenerarPrev
    int nroVtos = 0;            // NroVtos
    int primerVto = 0;          // PrimerVto
    int restoVtos = 0;          // RestoVtos
    int tipoDoc = 0;            // TipoDoc, a document kind of the accounting data

    // A form that makes no due dates of its own is paid on the invoice date.
    bool tienePlazos() const { return generarPrev && nroVtos > 0; }
};

// The due dates of an invoice (Calcular_Vencimientos and Ajustar_Dia_Pago): the amount
// split into the payment form's instalments, each dated by the form's terms and moved to one of
// the customer's payment days (Clientes.DiaPago_1 and DiaPago_2, 0 = none).
class VencimientosFactura
{
public:
    struct Vencimiento
    {
        QDate fecha;
        Currency importe;
        int tipoDoc = 0;

        bool operator==(const Vencimiento &) const = default;
    };

    // Every instalment is amount / NroVtos rounded to cents once, the last takes what the others
    // leave, so that they add up to the amount exactly, a negative one (a credit) too. The first
    // falls PrimerVto days after the date, each other RestoVtos days after the one before. A form
    // without terms gives one due date: the date itself, with the whole amount, not moved.
    static QList<Vencimiento> Calcular_Vencimientos(Currency importe, const QDate &fecha, const PlazosFormaPago &plazos,
                                                    int diaPago1, int diaPago2);

    // The first of the customer's payment days on or after the date: in its month when one is left
    // there, else the earliest in the next month. A day beyond the end of a month is its last
    // day (31 in April is the 30th). Without payment days (both 0) the date is kept. The order of
    // the two days does not matter, and a single one may be given in either.
    //
    // Two departures from the legacy routine, both of which could give a date that is no payment
    // day or lies before the due date: a date on the first payment day stays there (the legacy
    // one moved it on to the second), and with one payment day a date after it goes to that day
    // of the next month (the legacy one went back to that day of the same month, or to "day 0").
    static QDate Ajustar_Dia_Pago(const QDate &fecha, int dia1, int dia2);
};
