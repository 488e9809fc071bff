#pragma once

#include "startup/CambioClave.h"

#include <QDialog>

class Clock;
class DialogService;
class QLineEdit;

// The password change a user is made to do: current password, new password twice.
class frmCambioClave : public QDialog
{
    Q_OBJECT
public:
    frmCambioClave(const Connection &conexion, int usuario, const Clock &reloj, DialogService &dialogos, QWidget *parent = nullptr);
    bool cambiada() const { return m_cambiada; }

private:
    void aceptar();

    const Connection &m_conexion;
    int m_usuario;
    const Clock &m_reloj;
    DialogService &m_dialogos;
    bool m_cambiada = false;
    QLineEdit *m_txtActual;
    QLineEdit *m_txtNueva;
    QLineEdit *m_txtRepetida;
};

// Shows frmCambioClave modally for the start-up.
class QtDialogoCambioClave : public DialogoCambioClave
{
public:
    QtDialogoCambioClave(const Clock &reloj, DialogService &dialogos) : m_reloj(reloj), m_dialogos(dialogos) {}
    bool mostrar(clsEmpresa &empresa, const Connection &conexion, int usuario) override;

private:
    const Clock &m_reloj;
    DialogService &m_dialogos;
};
