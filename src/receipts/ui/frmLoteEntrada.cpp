/*
 * A small dialog for a receipt line's lot, with four length-limited edits filled from the current
 * LoteEntrada. The expiry edit is disabled unless the caller allows it. Accepting first checks
 * that any expiry text reads as a date, and the caller then reads the trimmed values back through
 * lote().
 */
#include "receipts/ui/frmLoteEntrada.h"

#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "platform/ui/BotonesAceptarCancelar.h"

#include <QFormLayout>
#include <QLineEdit>

namespace {

// Each edit is parented to the dialog and named, and its length is capped so text longer than the
// stored field cannot be typed.
QLineEdit *campo(QWidget *padre, const char *nombre, const QString &texto, int largo)
{
    auto *edit = new QLineEdit(texto, padre);
    edit->setObjectName(QString::fromLatin1(nombre));
    edit->setMaxLength(largo);
    return edit;
}

} // namespace

frmLoteEntrada::frmLoteEntrada(QWidget *parent, DialogService &dialogos, const QString &titulo, const LoteEntrada &actual,
                               bool conCaducidad)
    : QDialog(parent), m_dialogos(dialogos),
      m_txtLote(campo(this, "txtLote", actual.lote, LargoLote)),
      m_txtCaducidad(campo(this, "txtCaducidad", actual.caducidad.isValid() ? clsUtilidades::FormatoFecha(actual.caducidad) : QString(),
                           10)),
      m_txtTono(campo(this, "txtTono", actual.tono, LargoTonoCalibre)),
      m_txtCalibre(campo(this, "txtCalibre", actual.calibre, LargoTonoCalibre))
{
    setObjectName(QStringLiteral("frmLoteEntrada"));
    setWindowTitle(QStringLiteral("Lote"));
    m_txtCaducidad->setEnabled(conCaducidad);
    auto *formulario = new QFormLayout(this);
    // The title sits on a row of its own, with no field beside it.
    formulario->addRow(titulo, static_cast<QWidget *>(nullptr));
    formulario->addRow(QStringLiteral("&Lote:"), m_txtLote);
    formulario->addRow(QStringLiteral("&Caducidad:"), m_txtCaducidad);
    formulario->addRow(QStringLiteral("&Tono:"), m_txtTono);
    formulario->addRow(QStringLiteral("Ca&libre:"), m_txtCalibre);
    // Accepting goes through aceptar so the expiry check runs, while cancelling rejects at once.
    formulario->addRow(new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { reject(); }));
}

LoteEntrada frmLoteEntrada::lote() const
{
    // The expiry is parsed again from the text; after aceptar, any non-empty text here is known to
    // parse.
    return {m_txtLote->text().trimmed(), clsUtilidades::LeerFecha(m_txtCaducidad->text().trimmed()), m_txtTono->text().trimmed(),
            m_txtCalibre->text().trimmed()};
}

void frmLoteEntrada::aceptar()
{
    const QString caducidad = m_txtCaducidad->text().trimmed();
    // An empty expiry is allowed. Only non-empty text that does not parse is refused, and the
    // dialog then stays open with the focus back on the field.
    if (!caducidad.isEmpty() && !clsUtilidades::LeerFecha(caducidad).isValid()) {
        m_dialogos.message(QStringLiteral("Especifique un valor de fecha valido."), QStringLiteral("¡ Atención !"), DialogIcon::Warning);
        m_txtCaducidad->setFocus();
        return;
    }
    accept();
}
