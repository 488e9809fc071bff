/*
 * Runs the lifecycle of one sales document while it is being written. It owns the document and the
 * working-table helper, and asks before cancelling a document that has lines. After a hold or a
 * cancel, it starts a fresh document of the same kind. Each header change is copied into the
 * document before the working tables are written.
 */
#include "sales/documento/CicloDocumento.h"

#include "sales/documento/TablasTrabajo.h"
#include "platform/services/DialogService.h"

CicloDocumento::CicloDocumento(int tipoDoc, Connection conexion, const clsEmpresa &empresa, DialogService &dialogos)
    : m_dialogos(dialogos),
      m_tablas(std::make_unique<TablasTrabajo>(std::move(conexion), empresa, dialogos)),
      m_documento(std::make_unique<DocumentoVenta>())
{
    m_documento->tipoDoc = tipoDoc;
}

CicloDocumento::~CicloDocumento() = default;

bool CicloDocumento::hayLineas() const
{
    return !m_documento->lineas.isEmpty();
}

QString CicloDocumento::textoSalir() const
{
    // The exit button reads E&spera once the document has lines and &Salir otherwise; the & marks
    // the shortcut letter.
    return hayLineas() ? QStringLiteral("E&spera") : QStringLiteral("&Salir");
}

bool CicloDocumento::confirmarCancelar() const
{
    // A document without lines is cancelled without asking. Otherwise No is the default answer.
    if (!hayLineas())
        return true;
    return m_dialogos.message(QStringLiteral("¿Esta seguro que desea cancelar el documento?"), QStringLiteral("Confirmar"),
                              DialogIcon::Question, DialogButton::Yes | DialogButton::No, DialogButton::No)
           == DialogButton::Yes;
}

bool CicloDocumento::actualizarCabecera(const CabeceraVenta &cabecera)
{
    m_documento->cabecera = cabecera;
    // The new header stays in the document even if writing the working tables fails.
    return m_tablas->Actualizar_Cabecera(*m_documento);
}

bool CicloDocumento::espera(const CabeceraVenta &cabecera)
{
    m_documento->cabecera = cabecera;
    // On failure the document is kept, with its new header, and false is returned.
    if (!m_tablas->Espera(*m_documento))
        return false;
    nuevo();
    return true;
}

bool CicloDocumento::cancelar()
{
    if (!m_tablas->Borrar_Temporal(*m_documento))
        return false;
    nuevo();
    return true;
}

void CicloDocumento::nuevo()
{
    // Resetting wipes every field, so the kind is saved and restored to keep the cycle on the same
    // document type.
    const int tipoDoc = m_documento->tipoDoc;
    *m_documento = DocumentoVenta();
    m_documento->tipoDoc = tipoDoc;
}
