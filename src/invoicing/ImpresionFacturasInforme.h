#pragma once

#include "invoicing/ImpresionFacturas.h"
#include "platform/database/Connection.h"

class Clock;
class DialogService;
class SalidaImpresora;
class clsEmpresa;

// Prints each committed invoice of a run on the invoice template, as the sales window prints one:
// every chosen copy as one job with the customer's invoice copies. The first failure is told once
// and prints nothing more, so a missing printer does not stop the invoicing nor ask at every
// invoice; the run names every invoice left unprinted.
class ImpresionFacturasInforme final : public ImpresionFacturas
{
public:
    // `destino` names the printer; empty, the workstation's default.
    ImpresionFacturasInforme(Connection conexion, const clsEmpresa &empresa, const Clock &reloj, DialogService &dialogos,
                             SalidaImpresora &impresora, QString destino = {});

    bool Imprimir(const FacturaResumen &factura, int mascaraCopias) override;

private:
    Connection m_conexion;
    const clsEmpresa &m_empresa;
    const Clock &m_reloj;
    DialogService &m_dialogos;
    SalidaImpresora &m_impresora;
    QString m_destino;
    bool m_fallo = false;
};
