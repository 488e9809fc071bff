/*
 * Builds the line grid's context menu for a document kind. Three article items come first for
 * every kind. The stock items are added only for invoices and the two delivery-note kinds. The kit
 * and column items always come last. Each item carries the identifier the window's handler acts
 * on.
 */
#include "sales/lineas/ItemMenuLineas.h"

#include "sales/documento/TiposDocumento.h"

QList<ItemMenuLineas> ItemMenuLineas::para(int tipoDoc)
{
    QList<ItemMenuLineas> items = {{FichaArticulo, QStringLiteral("Ficha del Artículo")},
                                   {PedidosCliente, QStringLiteral("Pedidos de Cliente")},
                                   {UltimasCompras, QStringLiteral("Últimas compras")}};
    // Serial numbers, locations, lots and supply marks belong to the kinds that move stock.
    if (tipoDoc == TipoDoc::Factura || tipoDoc == TipoDoc::AlbaranFacturable || tipoDoc == TipoDoc::AlbaranLogistica) {
        // The third field sets iniciaGrupo, so separators come before Números de Serie and Orden
        // de Suministro. The latter's fourth field holds its three marking actions as a submenu.
        items += {{NumerosSerie, QStringLiteral("Números de Serie"), true},
                  {Ubicaciones, QStringLiteral("Ubicaciones")},
                  {Lotes, QStringLiteral("Lotes")},
                  {OrdenSuministro, QStringLiteral("Orden de Suministro"), true,
                   {{MarcarPendienteEntrega, QStringLiteral("Marcar todos - Pendiente de Entrega")},
                    {MarcarOrdenSuministro, QStringLiteral("Marcar todos - Orden de Suministro")},
                    {DesmarcarTodos, QStringLiteral("Desmarcar todos")}}}};
    }
    // Added for every kind, so without the stock items Kit Maestro follows Últimas compras, still
    // behind a separator.
    items += {{KitMaestro, QStringLiteral("Kit Maestro"), true},
              {CambiarComposicion, QStringLiteral("Cambiar Composición")},
              {Columnas, QStringLiteral("Columnas..."), true}};
    return items;
}
