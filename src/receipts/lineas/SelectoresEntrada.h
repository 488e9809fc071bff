#pragma once

#include "platform/types/Currency.h"
#include "receipts/documento/LineaEntrada.h"
#include "sales/lineas/SelectoresLinea.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

// The lot data of a receipt line.
struct LoteEntrada
{
    QString lote;
    QDate caducidad;
    QString tono;
    QString calibre;

    bool operator==(const LoteEntrada &) const = default;
};

// What the serial dialogs are asked: cantidad serials of the article, typed new for goods that come
// in, or picked among those in the warehouse for goods that go back to the supplier.
struct PeticionSeries
{
    int articulo = 0;
    int cantidad = 0;
    bool devolucion = false;
    QStringList disponibles;   // in the warehouse and on no other line: what a return may pick
    QStringList actuales;      // the line's own when it is changed
};

// The dialogs a receipt line opens as it is confirmed. The window implements them (receipts/ui);
// tests answer from a script. Each answers std::nullopt when the user cancels; what comes back is
// checked by the line's rules, which ask again after saying what is wrong.
class SelectoresEntrada
{
public:
    virtual ~SelectoresEntrada() = default;

    // unidades: signed as the line keeps them; conCaducidad: the expiry is asked for.
    virtual std::optional<LoteEntrada> Lote(int articulo, Currency unidades, const LoteEntrada &actual, bool conCaducidad) = 0;
    virtual std::optional<QStringList> NumerosSerie(const PeticionSeries &peticion) = 0;
    // The units of each combination of the article's two qualities; actuales are the line's when
    // it is changed. Only combinations with units come back.
    virtual std::optional<QList<CualidadEntrada>> Cualidades(const MallaCualidades &malla, const QList<CualidadEntrada> &actuales) = 0;
};
