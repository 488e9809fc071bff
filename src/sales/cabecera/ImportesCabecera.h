#pragma once

#include "platform/types/Currency.h"

#include <QList>
#include <QString>

// Whether a header amount is a percent or an amount in euros: the kind stored with header
// discounts (TDto1, TDto2), financial expenses (TGDF) and carriage (TPortes).
enum class TipoImporte { Porcentaje = 0, Euros = 1 };

QString textoTipoImporte(TipoImporte tipo);

// The rules of the header's discounts, financial expenses and carriage value: which kinds the
// company allows ("FactExt_DtoCabPermitido") and how a typed value is taken.
class ImportesCabecera
{
public:
    // What the discount fields offer in a mode: the kinds of their lists, in order, and which
    // controls may be used.
    struct Modo
    {
        QList<TipoImporte> tipos;
        bool listasHabilitadas = false;
        bool importesHabilitados = true;
    };
    // A typed value once the field is left: the text it shows and the kind it takes; a refused
    // value empties the field.
    struct Resultado
    {
        bool aceptado = true;
        QString mensaje;
        QString texto;
        TipoImporte tipo = TipoImporte::Porcentaje;
    };

    // modo: "FactExt_DtoCabPermitido" (0 % only, 1 € only, 2 both, 3 none); maximo:
    // "FactExt_MaxDtoPCab", the cap of mode 0.
    ImportesCabecera(int modo, Currency maximo);

    static Modo modo(int dtoCabPermitido);
    const Modo &modo() const { return m_modo; }

    // A header discount typed with its kind.
    Resultado descuento(const QString &texto, TipoImporte tipo) const;
    // Financial expenses and carriage value: above 100 they can only be an amount.
    static Resultado gastos(const QString &texto, TipoImporte tipo);

private:
    int m_dtoCabPermitido;
    Currency m_maximo;
    Modo m_modo;
};
