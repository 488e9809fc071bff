#pragma once

#include "startup/StartupUi.h"
#include "startup/ui/frmCambioClave.h"
#include "platform/ui/QtDialogService.h"

#include <memory>

class Clock;
class frmInicio;

// Start-up on the screen: the real windows of the program.
class QtStartupUi : public StartupUi
{
public:
    // Opens the main window of the program on the logged-in session.
    using AbrirPrincipal = std::function<void(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar)>;

    QtStartupUi(const Clock &reloj, AbrirPrincipal abrirPrincipal);
    ~QtStartupUi() override;

    DialogService &dialogos() override { return m_dialogos; }
    DialogoCambioClave &cambioClave() override { return m_cambioClave; }
    bool registrarComponentes() override;
    std::optional<QString> elegirPerfil(const QStringList &perfiles, const QString &actual) override;
    std::optional<Login> pedirLogin(const Sesion &sesion) override;
    void mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar) override;

private:
    QtDialogService m_dialogos;
    QtDialogoCambioClave m_cambioClave;
    std::unique_ptr<frmInicio> m_inicio;
    AbrirPrincipal m_abrirPrincipal;
};
