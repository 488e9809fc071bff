/*
 * Stores one line of a warehouse order inside a single Procedimiento::Ejecutar call, which
 * receives the procedure's name for its messages. Both refusals are thrown before the INSERT, so a
 * line without an order code or numbered below 1 is never written. The nine values are bound in
 * the order of the column list, keyed by the company together with the order's codigo and
 * numLinea.
 */
#include "receipts/reposicion/clsPedidos_Alm_Lineas.h"

#include "components/context/clsEmpresa.h"
#include "receipts/reposicion/Procedimiento.h"

clsPedidos_Alm_Lineas::clsPedidos_Alm_Lineas(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos)
{
}

bool clsPedidos_Alm_Lineas::Insertar()
{
    return Procedimiento::Ejecutar(m_conexion, m_dialogos, QStringLiteral("clsPedidos_Alm_Lineas::Insertar"), [this] {
        // The refusals throw DatabaseError so that they reach the same handler as a real database
        // failure and are reported the same way.
        if (codigo == 0)
            throw DatabaseError(QStringLiteral("La línea no tiene pedido: guarde antes el pedido."));
        if (numLinea < 1)
            throw DatabaseError(QStringLiteral("El número de línea %1 no es válido: las líneas se numeran desde 1.").arg(numLinea));
        // A line without a lot binds a null int QVariant, so the column gets NULL rather than 0.
        // The Currency amounts go through QVariant::fromValue.
        m_conexion.execute(QStringLiteral("INSERT INTO Pedidos_Almacen_Lineas (Cod_Empresa, Codigo, Num_Linea, Cod_Articulo, Bultos, Unidades, "
                                          "Cod_Lote, UxCaja, UxFraccion) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                           {m_empresa.Codigo(), codigo, numLinea, codArticulo, bultos, QVariant::fromValue(unidades),
                            codLote ? QVariant(*codLote) : QVariant(QMetaType::fromType<int>()), QVariant::fromValue(uxCaja),
                            QVariant::fromValue(uxFraccion)});
    });
}
