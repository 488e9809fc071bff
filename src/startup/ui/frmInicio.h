#pragma once

#include "platform/database/Connection.h"

#include <QDialog>

class DialogService;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The login dialog: user, password and, when asked for, the company to work in.
class frmInicio : public QDialog
{
    Q_OBJECT
public:
    frmInicio(Connection conexion, DialogService &dialogos, const QString &version, const QString &carpetaPrograma,
              QWidget *parent = nullptr);

    void setMostrar_Empresas(bool mostrar) { m_mostrarEmpresas = mostrar; }
    // Fills the company list again and clears the password; called before every showing.
    void Cargar();

    bool Result() const { return m_result; }
    QString Login() const { return m_login; }
    QString Password() const { return m_password; }
    int Empresa() const { return m_empresa; }

private:
    void aceptar();
    void cancelar();

    Connection m_conexion;
    DialogService &m_dialogos;
    QString m_carpetaPrograma;
    bool m_mostrarEmpresas = true;
    bool m_result = false;
    QString m_login;
    QString m_password;
    int m_empresa = 0;

    QLineEdit *m_txtUsuario;
    QLineEdit *m_txtClave;
    QLabel *m_lblEmpresa;
    QComboBox *m_cboEmpresa;
};
