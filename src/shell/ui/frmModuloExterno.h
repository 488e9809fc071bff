#pragma once

#include <QDialog>
#include <QVariantList>

class QLabel;

// The window of an outside module: it shows the command that opened it and what it received.
// Windows whose events the main window handles can raise them from here.
class frmModuloExterno : public QDialog
{
    Q_OBJECT
public:
    // entregado: one line per item handed over, in order ("Empresa: 1 - ...").
    frmModuloExterno(int id, const QString &titulo, QChar clase, const QStringList &entregado, bool conEventos,
                     QWidget *parent = nullptr);

signals:
    // An event of the module: its name and arguments.
    void evento(const QString &nombre, const QVariantList &argumentos);
};
