#pragma once

#include "context/Sesion.h"

#include <QMainWindow>
#include <functional>
#include <memory>

class QMdiArea;
class clsEmpresa;

// The main window: one MDI area for every window of the program, the company in the caption and
// the status bar. It owns the company context that the windows it opens receive.
class frmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    frmPrincipal(Sesion sesion, std::function<void()> alCerrar, QWidget *parent = nullptr);
    ~frmPrincipal() override;

    int CodigoEmpresa() const { return m_codigoEmpresa; }
    void setCodigoEmpresa(int codigo) { m_codigoEmpresa = codigo; }
    // Loads the company into the window's own context; false when it cannot be loaded.
    bool Cargar_Empresa();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    Sesion m_sesion;
    std::function<void()> m_alCerrar;
    std::unique_ptr<clsEmpresa> m_empresa;
    QMdiArea *m_mdi;
    int m_codigoEmpresa = 0;
};
