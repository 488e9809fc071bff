#include "shell/ui/VentanasPrograma.h"

#include "shell/Comandos.h"
#include "sales/ui/frmFacturacion.h"

QHash<int, CrearVentana> VentanasPrograma::todas()
{
    // Every sales command opens the sales window for the kind its row of the dispatch table gives.
    const CrearVentana facturacion = [](Sesion &s, const EntradaComando &e) { return new frmFacturacion(s, e.tipoDoc); };
    return {
        {Comando::Facturas, facturacion},
        {Comando::Albaranes, facturacion},
        {Comando::Presupuestos, facturacion},
        {Comando::Proformas, facturacion},
        {Comando::FacturacionExtraordinaria, facturacion},
        {Comando::AlbaranesServicioTecnico, facturacion},
        {Comando::AlbaranesLogistica, facturacion},
    };
}
