/*
 * Builds the comment dialog: a plain-text editor, filled with the given text, above accept and
 * cancel buttons. texto() returns whatever the editor holds at that moment, whether or not the
 * dialog was accepted.
 */
#include "sales/ui/frmComentario.h"

#include "platform/ui/BotonesAceptarCancelar.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

frmComentario::frmComentario(QWidget *parent, const QString &texto) : QDialog(parent), m_texto(new QPlainTextEdit(texto, this))
{
    setObjectName(QStringLiteral("frmComentario"));
    setWindowTitle(QStringLiteral("Comentario"));
    m_texto->setObjectName(QStringLiteral("txtComentario"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_texto);
    layout->addWidget(new BotonesAceptarCancelar(this, [this] { accept(); }, [this] { reject(); }));
    resize(480, 200);
}

QString frmComentario::texto() const
{
    return m_texto->toPlainText();
}
