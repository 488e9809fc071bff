#pragma once

#include "platform/types/Currency.h"

#include <QList>
#include <QString>

#include <functional>

class clsEmpresa;

// The tax regime of a sales document: whether tax applies, which one and how, and the lists the
// sales window offers to change it.
class RegimenImpuesto
{
public:
    static constexpr int Exenta = 1;
    static constexpr int ConImpuesto = 2;
    static constexpr int Exportacion = 3;

    // The warehouse's tax: IGIC, any other value IVA.
    static constexpr int AlmacenIgic = 0;
    // Document tax type that leaves each line its own.
    static constexpr int TipoEstipulado = -1;
    static constexpr int TiposImpuesto = 10;

    // An entry of a list: its text and its item data.
    struct Opcion
    {
        QString texto;
        int valor = 0;

        bool operator==(const Opcion &) const = default;
    };

    using Porcentaje = std::function<Currency(int tipo)>;

    // From "DeclaraIgic", the series' tax class, the customer's tax-area flag (IVA area) and the
    // warehouse's tax.
    static int Calcular_Regimen_Impuesto(bool declaraIgic, int claseSerie, bool clienteZonaIva, int impuestoAlmacen);
    // The regime label; manual when the regime was chosen by hand and differs from the computed one.
    static QString Etiqueta(int regimen, int impuestoAlmacen, bool manual = false);
    static QString NombreImpuesto(int impuestoAlmacen);
    // The tax system of a warehouse's tax, as the rates and a stored document's tax model number
    // it: 0 IGIC, 1 IVA.
    static int Sistema(int impuestoAlmacen) { return impuestoAlmacen == AlmacenIgic ? 0 : 1; }
    // The regime in words, as a message names it: "exenta", "con impuestos", "como exportación".
    static QString Descripcion(int regimen);

    static QList<Opcion> Regimenes(int impuestoAlmacen);
    // Exemption causes, reverse-charge modes or the export's single entry.
    static QList<Opcion> Detalles(int regimen, bool impuestoDeducible);
    // "Estipulado", "0 %" and each type 1..10 with a rate above 0.
    static QList<Opcion> Tipos(const Porcentaje &porcentaje);

    // A rate as the lists and the information line show it: "7 %", "9,5 %".
    static QString TextoPorcentaje(Currency tasa);
    // The rate of a tax type under the warehouse's tax, at the company's working date.
    static Currency Tipo_Impuesto_Porcentaje(const clsEmpresa &empresa, int impuestoAlmacen, int tipo);
};
