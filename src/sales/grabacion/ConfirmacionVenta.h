#pragma once

#include "platform/database/Connection.h"
#include "sales/documento/DocumentoVenta.h"
#include "sales/grabacion/AbonoAnterior.h"
#include "sales/grabacion/GrabacionDocumento.h"

#include <functional>
#include <optional>

class Clock;
class DialogService;
class TablasTrabajo;
class VentanaConfirmacion;
class clsEmpresa;

// Confirming a sales document (F9): the checks of the header and the lines in their fixed order,
// each of which may stop with a message or ask (No stops); the header handed over with the totals
// rebuilt from the lines and the decorator's discount cap; the store, new or of the changes; and
// the window's reaction to the store's code, from ReaccionGrabacion's table.
//
// The checks work on a copy: what they change (the supply types, the capped discounts) reaches the
// document and its working rows only once every question has been answered Yes. Once the store
// answers 0 the window begins a new document before it prints, so a failed print never leaves the
// stored document in the window to be stored again.
class ConfirmacionVenta
{
public:
    // What the window knows beyond the document.
    struct Contexto
    {
        std::optional<ClaveVenta> modificando;   // the stored document being changed
        QDate fechaCarga;                            // the date when the document was started or loaded
        bool fechaValida = true;                     // the date field holds a date
        QString nombreCliente;                       // empty: the customer field holds no valid customer
        std::function<bool()> comprobarCliente;      // the customer checks at confirmation; false after their message
        // An earlier credit of the document a credit refers to (AbonoAnterior::Buscar).
        std::function<std::optional<AbonoAnterior>()> abonoAnterior;
    };

    static constexpr int Detenida = -1;   // a check stopped the confirmation

    ConfirmacionVenta(Connection conexion, const clsEmpresa &empresa, const Clock &reloj, DialogService &dialogos,
                      VentanaConfirmacion &ventana);

    // Confirms the window's document; answers the store's code, or Detenida.
    int Confirmar(DocumentoVenta &documento, TablasTrabajo &tablas, const Contexto &contexto);

    // The checks alone, on propuesto (a copy of the document, which they may change).
    bool Comprobar(DocumentoVenta &propuesto, const Contexto &contexto);

private:
    bool fecha(const DocumentoVenta &d, const Contexto &c);
    bool cliente(const DocumentoVenta &d, const Contexto &c);
    bool vende(const DocumentoVenta &d);
    bool descuentosCabecera(const DocumentoVenta &d);
    bool entrega(const DocumentoVenta &d, const Contexto &c);
    bool articulosBloqueados(const DocumentoVenta &d);
    bool documentoApa(const DocumentoVenta &d);
    bool lotesYUbicaciones(const DocumentoVenta &d);
    bool preguntasLineas(const DocumentoVenta &d, const Contexto &c);
    bool tiposSuministro(DocumentoVenta &d);
    // The hand-over: the series of the kinds that take a fixed one, the decorator's cap (asked
    // about when it changed a line of a longer document) and the totals from the lines.
    bool entregar(DocumentoVenta &d, const Contexto &c);
    void reaccionar(const ResultadoGrabacion &resultado, DocumentoVenta &documento, TablasTrabajo &tablas);

    bool avisar(const QString &texto, const QString &titulo = {});
    // Shows an error that stops the confirmation; answers false.
    bool fallar(const QString &error);
    bool preguntar(const QString &texto);
    QList<int> filas(const DocumentoVenta &d, const std::function<bool(const LineaVenta &)> &condicion) const;
    // Highlights filas and, when there are any, stops with texto.
    bool resaltarYDetener(const QList<int> &filas, const QString &texto, const QString &titulo = {});

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    const Clock &m_reloj;
    DialogService &m_dialogos;
    VentanaConfirmacion &m_ventana;
};
