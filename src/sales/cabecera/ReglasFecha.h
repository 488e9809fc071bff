#pragma once

#include "sales/documento/Validacion.h"
#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

#include <optional>

class Clock;
class clsEmpresa;

// The checks of a sales document's date field, in the order the user meets them.
class ReglasFecha
{
public:
    struct Ajustes
    {
        int tipoDoc = 0;
        bool permitirFechaMayor = false;   // "FactAlbPermitirFechaMayorActual"
        int diasMenos = 0;                 // "FactExt_FechaDiasMenosActual", for invoices
        // The stored document's date when one is being changed: its year may not change.
        std::optional<QDate> fechaOriginal;
    };
    struct Resultado
    {
        Validacion validacion;
        QDate fecha;     // the date read, when valid
        QString texto;   // what the field shows once accepted
    };

    ReglasFecha(Connection conexion, int empresa, const Clock &reloj, Ajustes ajustes);
    // The company's parameters for a document kind.
    static Ajustes leer(const clsEmpresa &empresa, int tipoDoc);

    void setFechaOriginal(std::optional<QDate> fecha) { m_ajustes.fechaOriginal = fecha; }
    const Ajustes &ajustes() const { return m_ajustes; }

    Resultado validar(const QString &texto) const;

private:
    Validacion ejercicio(int anio) const;

    Connection m_conexion;
    int m_empresa;
    const Clock &m_reloj;
    Ajustes m_ajustes;
};
