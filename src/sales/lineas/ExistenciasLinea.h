#pragma once

#include "platform/database/Connection.h"
#include "sales/lineas/SelectoresLinea.h"

#include <optional>

class clsEmpresa;

// What line entry reads besides the price: what the line pickers list, read from the catalogue and the stock: an article's quality matrix,
// the lots, serials and locations of a warehouse, the invoiced lines a return may refer to and a
// kit's composition. Each read answers std::nullopt when it failed, ultimoError() saying why.
class ExistenciasLinea
{
public:
    // The routine that computes the location a line is picked from (company, warehouse, article):
    // Ubic1..5 joined by "-", trailing empty parts left out; empty when none.
    static inline const QString RutinaUbicacion = QStringLiteral("fn_DevUbicacionArticulo");
    // Registers the routine above; start-up and tests call it once.
    static void registrarRutinas();

    ExistenciasLinea(Connection conexion, const clsEmpresa &empresa);

    std::optional<MallaCualidades> Malla(int articulo) const;
    // Lots with stock, earliest expiry first.
    std::optional<QList<LoteDisponible>> Lotes(int almacen, int articulo) const;
    // Serials in stock (a sale) or sold (a return) of the article in the warehouse.
    std::optional<QStringList> NumerosSerie(int almacen, int articulo, bool devolucion) const;
    // The article's locations in the warehouse, with stock first.
    std::optional<QList<UbicacionDisponible>> Ubicaciones(int almacen, int articulo) const;
    // The computed picking location through RutinaUbicacion, split at "-" into at most five parts.
    std::optional<UbicacionLinea> UbicacionCalculada(int almacen, int articulo, Currency unidades) const;
    // Lines of the customer's invoices (tipoDoc 1) or delivery notes (2) holding the article, newest first.
    std::optional<QList<LineaFacturada>> Facturadas(int tipoDoc, int cliente, int articulo) const;
    std::optional<QList<ComponenteKit>> Kit(int articulo) const;
    // Whether the warehouse keeps lots.
    std::optional<bool> AlmacenConLotes(int almacen) const;

    // Article entry's checks: out of the warehouse's assortment, held by a pending-credit (APA)
    // document of the warehouse, on the customer's orders still to serve.
    std::optional<bool> FueraDeSurtido(int almacen, int articulo) const;
    std::optional<bool> EnDocumentoAPA(int almacen, int articulo) const;
    std::optional<bool> PedidosPendientes(int cliente, int articulo) const;

    QString ultimoError() const { return m_ultimoError; }

private:
    template <typename Lectura>
    auto leer(const QString &que, Lectura lectura) const -> std::optional<decltype(lectura())>;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    mutable QString m_ultimoError;
};
