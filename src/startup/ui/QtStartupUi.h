#pragma once

#include "StartupUi.h"
#include "ui/QtDialogService.h"

#include <memory>

class frmPrincipal;

// Start-up on the screen: the real windows of the program.
class QtStartupUi : public StartupUi
{
public:
    QtStartupUi();
    ~QtStartupUi() override;

    DialogService &dialogos() override { return m_dialogos; }
    bool registrarComponentes() override;
    std::optional<QString> elegirPerfil(const QStringList &perfiles, const QString &actual) override;
    std::optional<Login> pedirLogin(const Sesion &sesion) override;
    void mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar) override;

private:
    QtDialogService m_dialogos;
    std::unique_ptr<frmPrincipal> m_principal;
};
