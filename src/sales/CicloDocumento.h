#pragma once

#include <QString>

class DialogService;

// Where the document in the sales window stands between one document and the next: its working
// code and whether it has lines, which decide what leaving and cancelling do.
class CicloDocumento
{
public:
    explicit CicloDocumento(DialogService &dialogos) : m_dialogos(dialogos) {}

    int codigoTrabajo() const { return m_codigoTrabajo; }
    void setCodigoTrabajo(int codigo) { m_codigoTrabajo = codigo; }
    bool hayLineas() const { return m_lineas > 0; }
    void setLineas(int lineas) { m_lineas = lineas; }

    // The exit button: it leaves an empty document, and puts one with lines on hold.
    QString textoSalir() const;
    // Cancelling a document with lines asks first; an empty one is simply started again.
    bool confirmarCancelar() const;
    // Starts the next document: no working code, no lines.
    void nuevo();

private:
    DialogService &m_dialogos;
    int m_codigoTrabajo = 0;
    int m_lineas = 0;
};
