#pragma once

class CamposCabecera;
class CicloDocumento;

// Reads the header the sales window shows into the document's header, for the working tables:
// the header row follows the screen, so a held or interrupted document comes back as it was seen.
class EspejoCabecera
{
public:
    EspejoCabecera(const CamposCabecera &campos, CicloDocumento &ciclo) : m_campos(campos), m_ciclo(ciclo) {}

    bool actualizar();   // after a change of the header
    bool espera();       // the exit button of a document with lines

private:
    const CamposCabecera &m_campos;
    CicloDocumento &m_ciclo;
};
