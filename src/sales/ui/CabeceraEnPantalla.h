#pragma once

class QWidget;
struct CabeceraVenta;

// Shows a document's header in the sales window's fields, as EspejoCabecera reads them back: what
// a retrieval brought is what the screen shows and the working header keeps.
class CabeceraEnPantalla
{
public:
    static void Mostrar(QWidget &ventana, const CabeceraVenta &cabecera);
};
