#pragma once

#include "platform/database/Connection.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

class Clock;

// What to generate: how many delivery notes, of how many lines, dated in a range (ascending with
// their numbers) or, without one, today.
struct PedidoAlbaranes
{
    int albaranes = 0;
    int lineas = 8;
    QDate desde;
    QDate hasta;

    static constexpr int MaximoLineas = 999;
    // From the options --albaranes N [--lineas L] [--desde AAAA-MM-DD --hasta AAAA-MM-DD], each
    // answered by opcion (empty when not given).
    static std::optional<PedidoAlbaranes> Leer(const std::function<QString(const QString &)> &opcion, QString &problema);
};

struct AlbaranesGenerados
{
    int serie = 0;
    int albaranes = 0;
    int lineas = 0;
    int abandonados = 0;   // working documents of killed runs removed at the start
};

// Billable delivery notes for the generated customers that the sales window would accept for a
// delivery note (ClienteVenta::Admite: no blocked customer), each typed into the working tables
// and stored by GrabacionDocumento as the sales window stores it (number, stock, taxes), one note
// per transaction: several generators may run against one database, each note stored whole. The
// articles are those without lots, expiry dates or kits, at the company's first tariff's price.
//
// A run works under a session of its own (SesionHerramienta) and ties its working documents to
// it; it starts by removing those of runs that were killed halfway, whose sessions are closed as
// abandoned by then, and leaves alone those of runs still alive.
class GeneradorAlbaranes
{
public:
    GeneradorAlbaranes(Connection conexion, const Clock &reloj);

    // Refuses with a message in problema, storing nothing, when the database lacks what a note
    // needs or the whole range comes before the series' last delivery note; stops with a
    // message, keeping the notes stored, when a note is refused.
    AlbaranesGenerados generar(const PedidoAlbaranes &pedido, QString &problema) const;

private:
    Connection m_conexion;
    const Clock &m_reloj;
};
