#pragma once

#include "platform/database/Connection.h"

#include <QDate>

#include <optional>

// The numbers of stored sales documents: one counter row per company, fiscal year (the year of
// the date), series and kind. A number is taken and the counter raised in one atomic statement
// inside the storing transaction, so parallel workstations never share a number, and a rollback
// gives it back: no gaps.
class NumeracionDocumentos
{
public:
    explicit NumeracionDocumentos(Connection conexion) : m_conexion(std::move(conexion)) {}

    // Takes the next number for a document dated fecha and records that date as the series' last.
    // std::nullopt, with nothing changed, when fecha is earlier than the last numbered document's.
    std::optional<int> Siguiente(int empresa, int serie, int tipoDoc, const QDate &fecha) const;
    // The number the next document would take today; a guess that another workstation may overtake.
    int Estimado(int empresa, int serie, int tipoDoc, const QDate &fecha) const;

private:
    Connection m_conexion;
};
