/*
 * Maps each command id that already has a window to the function that builds it. Catalogue
 * commands share one builder that opens the window named in the command's row. Sales and
 * document-list commands share builders that pass on the row's document kind. The last three build
 * their window directly and ignore the row. The main window looks an id up here and reports a
 * command without an entry as not available.
 */
#include "shell/ui/VentanasPrograma.h"

#include "catalogue/ui/VentanasCatalogo.h"
#include "invoicing/ui/frmFacturacion_Resumen_Filtro.h"
#include "receipts/ui/frmEntradas_Almacen.h"
#include "receipts/ui/frmPedidosProveedores.h"
#include "sales/ui/frmDocumentosVenta.h"
#include "sales/ui/frmFacturacion.h"
#include "shell/Comandos.h"

QHash<int, CrearVentana> VentanasPrograma::todas()
{
    using namespace Comando;
    const CrearVentana catalogo = [](Sesion &sesion, const EntradaComando &entrada) {
        // The row's window name decides which catalogue window opens, so one builder serves every
        // catalogue command.
        return VentanasCatalogo::abrir(entrada.ventana, sesion);
    };
    // Every sales command opens the sales window for the kind its row of the dispatch table gives.
    const CrearVentana facturacion = [](Sesion &sesion, const EntradaComando &entrada) {
        return new frmFacturacion(sesion, entrada.tipoDoc);
    };
    const CrearVentana documentos = [](Sesion &sesion, const EntradaComando &entrada) {
        return new frmDocumentosVenta(sesion, entrada.tipoDoc);
    };
    return {
        {Articulos, catalogo}, {Clientes, catalogo}, {Proveedores, catalogo}, {Tarifas, catalogo},
        {Almacenes, catalogo}, {SeriesDocumentos, catalogo}, {Agentes, catalogo}, {FormasPago, catalogo},
        {Transportistas, catalogo}, {Zonas, catalogo}, {RutasReparto, catalogo}, {FamiliaArticulos, catalogo},
        {Ejercicios, catalogo},
        {Facturas, facturacion}, {Albaranes, facturacion}, {Presupuestos, facturacion}, {Proformas, facturacion},
        {FacturacionExtraordinaria, facturacion}, {AlbaranesServicioTecnico, facturacion}, {AlbaranesLogistica, facturacion},
        {VisorDocumentosVenta, documentos}, {VisorDocumentosCliente, documentos}, {ReimpresionFacturas, documentos},
        {VisorPresupuestos, documentos}, {VisorProformas, documentos},
        {FacturacionAlbaranes, [](Sesion &sesion, const EntradaComando &) { return new frmFacturacion_Resumen_Filtro(sesion); }},
        {EntradasAlmacen, [](Sesion &sesion, const EntradaComando &) { return new frmEntradas_Almacen(sesion); }},
        {PedidosProveedores, [](Sesion &sesion, const EntradaComando &) { return new frmPedidosProveedores(sesion); }},
    };
}
