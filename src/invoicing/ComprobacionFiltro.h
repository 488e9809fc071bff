#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

class clsEmpresa;

// The checks of the batch invoicing filter, in the order the window makes them at Accept and
// when a field is left. Each failure names its field so that the window can put the focus there.
class ComprobacionFiltro
{
public:
    struct Aviso
    {
        QString mensaje;
        QString campo;   // the object name of the field to focus
        QString titulo;

        bool operator==(const Aviso &) const = default;
    };

    // The fields as typed.
    struct Campos
    {
        QString fecha;
        QString serie;
        int almacen = 0;
        QString desde;
        QString hasta;
    };

    ComprobacionFiltro(Connection conexion, const clsEmpresa &empresa, QDate hoy);

    // The invoice date: a date, not after today unless allowed, not older than the days allowed,
    // and in an open fiscal year.
    std::optional<Aviso> Fecha(const QString &texto) const;
    // Every check of Accept, the fiscal year included.
    std::optional<Aviso> Aceptar(const Campos &campos) const;

    // dd/mm/yyyy, the form the date fields hold; an invalid date otherwise.
    static QDate LeerFecha(const QString &texto);

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    QDate m_hoy;
};
