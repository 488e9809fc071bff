#pragma once

#include "platform/database/Connection.h"

#include <QString>

#include <memory>

class DialogService;
class TablasTrabajo;
class clsEmpresa;
struct CabeceraVenta;
struct DocumentoVenta;

// The document in the sales window between one document and the next: its header and lines as
// the working tables mirror them, and what leaving, holding and cancelling do with it.
class CicloDocumento
{
public:
    CicloDocumento(int tipoDoc, Connection conexion, const clsEmpresa &empresa, DialogService &dialogos);
    ~CicloDocumento();

    DocumentoVenta &documento() { return *m_documento; }
    const DocumentoVenta &documento() const { return *m_documento; }
    TablasTrabajo &tablas() { return *m_tablas; }
    bool hayLineas() const;

    // The exit button: it leaves an empty document, and puts one with lines on hold.
    QString textoSalir() const;
    // Cancelling a document with lines asks first; an empty one is simply started again.
    bool confirmarCancelar() const;

    // The header changed on screen: the working header row follows it once there is one.
    bool actualizarCabecera(const CabeceraVenta &cabecera);
    // Keeps the document in the working tables with the header shown, and starts the next one.
    bool espera(const CabeceraVenta &cabecera);
    // Removes the document from the working tables and starts the next one.
    bool cancelar();

private:
    void nuevo();

    DialogService &m_dialogos;
    std::unique_ptr<TablasTrabajo> m_tablas;
    std::unique_ptr<DocumentoVenta> m_documento;
};
