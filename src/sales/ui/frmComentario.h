#pragma once

#include <QDialog>

class QPlainTextEdit;

// The comment editor of the sales lines: a text of several lines, "Aceptar" / "Cancelar".
class frmComentario : public QDialog
{
public:
    frmComentario(QWidget *parent, const QString &texto);
    QString texto() const;

private:
    QPlainTextEdit *m_texto;
};
