#pragma once

#include "platform/database/Connection.h"
#include "receipts/documento/ClaveEntrada.h"
#include "receipts/costes/TablaImpuestosEntrada.h"

#include <QDate>
#include <QList>
#include <QStringList>

class Clock;

// `recibir`: a goods receipt received as a file (EntradaXml), for the first company of the
// database, typed as the receipt window types it: supplier and warehouse taken, the header's
// date, amounts and expenses by the window's rules, each line looked up and confirmed through
// EntradaEnCurso (its lot from the file), then confirmed as F9 confirms it: the checks in their
// order and the posting. A question the checks ask is answered No. A refusal cancels the working
// receipt, so nothing stays behind, neither stored nor on the working tables.
class RecibirEntrada
{
public:
    struct Peticion
    {
        QString fichero;
        int proveedor = 0;
        int almacen = 0;
        QDate fecha;   // none: today
    };
    // A line as it was stored.
    struct LineaGrabada
    {
        int articulo = 0;
        Currency importeCargado;
        Currency cuotaImpuesto;
        Currency precioG;
    };
    struct Resultado
    {
        bool grabada = false;
        bool fallo = false;     // not stored because the database failed, not because the input was refused
        QStringList mensajes;   // what the rules said, the refusal last
        ClaveEntrada clave;
        QList<LineaGrabada> lineas;
        TablaImpuestosEntrada impuestos;
    };

    RecibirEntrada(Connection conexion, const Clock &reloj);

    Resultado Ejecutar(const Peticion &peticion) const;

private:
    // The stored receipt's lines and taxes, as they were written.
    void leerGrabada(Resultado &resultado) const;

    Connection m_conexion;
    const Clock &m_reloj;
};
