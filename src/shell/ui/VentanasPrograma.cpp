#include "shell/ui/VentanasPrograma.h"

#include "catalogue/ui/VentanasCatalogo.h"
#include "shell/Comandos.h"

QHash<int, CrearVentana> VentanasPrograma::todas()
{
    using namespace Comando;
    const CrearVentana catalogo = [](Sesion &sesion, const EntradaComando &entrada) {
        return VentanasCatalogo::abrir(entrada.ventana, sesion);
    };
    return {
        {Articulos, catalogo}, {Clientes, catalogo}, {Proveedores, catalogo}, {Tarifas, catalogo},
        {Almacenes, catalogo}, {SeriesDocumentos, catalogo}, {Agentes, catalogo}, {FormasPago, catalogo},
        {Transportistas, catalogo}, {Zonas, catalogo}, {RutasReparto, catalogo}, {FamiliaArticulos, catalogo},
        {Ejercicios, catalogo},
    };
}
