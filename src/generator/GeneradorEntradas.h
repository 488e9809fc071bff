#pragma once

#include "platform/database/Connection.h"

#include <QString>

#include <functional>
#include <optional>

class Clock;

// What to generate: how many goods receipts, of how many lines.
struct PedidoEntradas
{
    int entradas = 0;
    int lineas = 8;

    static constexpr int MaximoLineas = 999;
    // From the options --entradas N [--lineas L], each answered by opcion (empty when not given).
    static std::optional<PedidoEntradas> Leer(const std::function<QString(const QString &)> &opcion, QString &problema);
};

struct EntradasGeneradas
{
    int almacen = 0;
    int entradas = 0;
    int lineas = 0;
};

// Goods receipts dated today from the generated suppliers, each of the articles the supplier is
// the main reference of (those a receipt takes without a window: no kits, serials, qualities,
// parents, articles struck off or blocked in the warehouse), at their last purchase cost, into the
// company's first warehouse that is not blocked. Each is typed through EntradaEnCurso as the
// receipt window types it (a line with a lot gets a lot of today's receipts) and confirmed
// through its checks and GrabacionEntrada, which numbers and costs it: several generators may run
// against one database. Each receipt names itself as the supplier's document by its working
// code, which no two receipts share, so the check of a repeated document never stops it.
class GeneradorEntradas
{
public:
    GeneradorEntradas(Connection conexion, const Clock &reloj);

    // Refuses with a message in problema, storing nothing, when the database lacks what a receipt
    // needs; stops with a message, keeping the receipts posted and leaving none on the working
    // tables, when a receipt is refused.
    EntradasGeneradas generar(const PedidoEntradas &pedido, QString &problema) const;

private:
    Connection m_conexion;
    const Clock &m_reloj;
};
