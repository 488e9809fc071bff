#pragma once

#include "receipts/documento/DocumentoEntrada.h"

#include <QString>

// The header's discount (D) and its expenses inside (G1) and outside (G2) the invoice as each line
// takes them. Prorated by amount they are percents of the line's amount, to five decimals: P1 for
// what changes the invoice (G1 - D), P2 for what comes outside it (G2). Prorated by units they are
// amounts per unit of the receipt's total units, and nothing when those are not above 0.
// The shares are exact decimals rounded once, to Currency's four decimals.
class AjustesCabeceraEntrada
{
public:
    // The invoice's amount S is 0, so amount-type adjustments could not be turned into percents.
    static QString AvisoFaltaImporte()
    {
        return QStringLiteral("Debe espcificar el Importe Total de la Compra para prorratear bien el Costo");
    }
    static QString TituloAviso() { return QStringLiteral("¡ Atención !"); }

    static AjustesCabeceraEntrada Calcular_Porcentajes_Cabecera(const DocumentoEntrada &documento);

    // As the header shows them: percents, or euros per unit when prorated by units.
    double P1() const;
    double P2() const;
    // An amount-type adjustment was left out because the invoice's amount is 0: the caller warns
    // with AvisoFaltaImporte. Prorated by units the invoice's amount does not matter.
    bool FaltaImporte() const { return m_faltaImporte; }

    // The share of P1 a line's amount gets (by units, its units do); negative for a discount.
    Currency Dentro(Currency importe, Currency unidades) const;
    // The share of P1 and P2 together, a single rounding when prorated by amount.
    Currency Total(Currency importe, Currency unidades) const;

private:
    // Prorated by units, a receipt whose units do not add up above 0 has nothing to spread over.
    bool hayUnidades() const { return m_unidades > Currency(); }

    bool m_porUnidades = false;
    // By amount: P1 and P2 in hundred-thousandths of a percent.
    qint64 m_p1 = 0;
    qint64 m_p2 = 0;
    // By units: G1 - D, G2 and the receipt's total units.
    Currency m_dentro;
    Currency m_fuera;
    Currency m_unidades;
    bool m_faltaImporte = false;
};
