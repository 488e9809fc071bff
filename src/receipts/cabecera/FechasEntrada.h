#pragma once

#include "sales/documento/Validacion.h"

#include <QDate>
#include <QString>

class Clock;
class clsEmpresa;

// The checks of a receipt's date and accounting date as the user leaves them; the first rule
// that fails is the one said.
class FechasEntrada
{
public:
    struct Resultado
    {
        Validacion validacion;
        QDate fecha;   // the date read, when accepted
    };

    FechasEntrada(const clsEmpresa &empresa, const Clock &reloj);

    // Not a date, before "Compras_MinFecha", after today, in a closed fiscal year.
    Resultado Fecha(const QString &texto) const;
    // The same but for the minimum date; the year checked is the receipt date's, which the
    // accounting date follows.
    Resultado FechaContable(const QString &texto, const QDate &fechaEntrada) const;

private:
    Validacion ejercicioAbierto(int anio) const;

    const clsEmpresa &m_empresa;
    const Clock &m_reloj;
};
