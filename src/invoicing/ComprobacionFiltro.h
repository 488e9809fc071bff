#pragma once

#include "invoicing/CriteriosFacturacion.h"
#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

class clsEmpresa;

// The rules a batch invoicing run must pass before it writes anything, in the order the window
// checks its fields at Accept: one place for them, so that the window, the command line and the
// run itself refuse alike. Each failure names its field so that the window can put the focus there.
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

    ComprobacionFiltro(Connection conexion, const clsEmpresa &empresa, QDate hoy);

    // The invoice date: a date, not after today unless allowed, not older than the days allowed,
    // and in an open fiscal year. The text is the field's (dd/mm/yyyy).
    std::optional<Aviso> Fecha(const QString &texto) const;
    std::optional<Aviso> Fecha(const QDate &fecha) const;
    // Why no invoice can be dated in anio: its fiscal year is missing or closed.
    std::optional<Aviso> Ejercicio(int anio) const;
    // The warehouse the invoices are posted to, and the invoice series.
    std::optional<Aviso> Almacen(int almacen) const;
    std::optional<Aviso> Serie(int serie) const;
    // Every check of Accept on the criteria of a run: the invoice date, the notes' date range,
    // the warehouse, the series, and last that no invoice would be dated before one of its notes
    // (the range may end after the invoice date only when each invoice of one note takes the
    // note's date; the run then leaves the later notes of other invoices pending).
    std::optional<Aviso> Comprobar(const CriteriosFacturacion &criterios) const;

    // dd/mm/yyyy, the form the date fields hold; an invalid date otherwise.
    static QDate LeerFecha(const QString &texto);

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    QDate m_hoy;
};
