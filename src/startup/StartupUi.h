#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class DialogService;
class DialogoCambioClave;
struct Sesion;

// What the user sees during start-up: the windows are real ones in the program and scripted
// stand-ins in the tests of the start-up sequence.
class StartupUi
{
public:
    struct Login
    {
        QString alias;
        QString password;
        int empresa = 0;   // 0 when no company was chosen
    };

    virtual ~StartupUi() = default;
    virtual DialogService &dialogos() = 0;
    virtual DialogoCambioClave &cambioClave() = 0;
    // Registers the components for this user; the registration window's result.
    virtual bool registrarComponentes() = 0;
    // The connection choice; std::nullopt when cancelled.
    virtual std::optional<QString> elegirPerfil(const QStringList &perfiles, const QString &actual) = 0;
    // The login dialog, shown again for each attempt; std::nullopt when cancelled.
    virtual std::optional<Login> pedirLogin(const Sesion &sesion) = 0;
    // Shows the main window on the logged-in session; it owns the rest of the run and calls
    // alCerrar when it closes.
    virtual void mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar) = 0;
};
