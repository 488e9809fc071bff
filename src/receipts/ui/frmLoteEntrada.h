#pragma once

#include "receipts/lineas/SelectoresEntrada.h"

#include <QDialog>

class DialogService;
class QLineEdit;

// The lot of a receipt line: lot, expiry (when the article and the warehouse keep it), shade and
// calibre. An expiry that is not a date is said and keeps the dialog open.
class frmLoteEntrada : public QDialog
{
public:
    static constexpr int LargoLote = 30;
    static constexpr int LargoTonoCalibre = 10;

    frmLoteEntrada(QWidget *parent, DialogService &dialogos, const QString &titulo, const LoteEntrada &actual, bool conCaducidad);

    LoteEntrada lote() const;

private:
    void aceptar();

    DialogService &m_dialogos;
    QLineEdit *m_txtLote;
    QLineEdit *m_txtCaducidad;
    QLineEdit *m_txtTono;
    QLineEdit *m_txtCalibre;
};
