#pragma once

#include <QList>
#include <QString>

// The context menu of the sales window's line grid for a document kind: items by identifier, as
// the window's handler knows them.
struct ItemMenuLineas
{
    enum Id {
        FichaArticulo = 1, UltimasCompras = 2, NumerosSerie = 3, KitMaestro = 4, CambiarComposicion = 5, Ubicaciones = 6,
        Columnas = 7, Lotes = 8, OrdenSuministro = 9, MarcarPendienteEntrega = 10, MarcarOrdenSuministro = 11,
        DesmarcarTodos = 12, PedidosCliente = 13
    };

    int id = 0;
    QString texto;
    bool iniciaGrupo = false;   // a separator goes before it
    QList<ItemMenuLineas> submenu;

    static QList<ItemMenuLineas> para(int tipoDoc);
};
