#include "shell/ui/VentanasPrograma.h"

QHash<int, CrearVentana> VentanasPrograma::todas()
{
    return {};
}
