#pragma once

class CicloDocumento;
class QWidget;
struct CabeceraVenta;

// Reads the header the sales window shows into the document's header, for the working tables:
// the header row follows the screen, so a held or interrupted document comes back as it was seen.
class EspejoCabecera
{
public:
    EspejoCabecera(const QWidget &ventana, CicloDocumento &ciclo) : m_ventana(ventana), m_ciclo(ciclo) {}

    bool actualizar();   // after a change of the header
    bool espera();       // the exit button of a document with lines

private:
    CabeceraVenta leer() const;

    const QWidget &m_ventana;
    CicloDocumento &m_ciclo;
};
