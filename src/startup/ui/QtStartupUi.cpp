#include "QtStartupUi.h"

#include "context/Sesion.h"
#include "frmRegisterActiveX.h"
#include "ui/frmPrincipal.h"

#include <QInputDialog>

QtStartupUi::QtStartupUi() = default;
QtStartupUi::~QtStartupUi() = default;

bool QtStartupUi::registrarComponentes()
{
    frmRegisterActiveX ventana;
    ventana.exec();
    return ventana.Result();
}

std::optional<QString> QtStartupUi::elegirPerfil(const QStringList &perfiles, const QString &actual)
{
    bool aceptado = false;
    const QString elegido = QInputDialog::getItem(nullptr, QStringLiteral("Conexión"), QStringLiteral("Elija la conexión:"), perfiles,
                                                  qMax(0, int(perfiles.indexOf(actual))), false, &aceptado);
    if (!aceptado || elegido.isEmpty())
        return std::nullopt;
    return elegido;
}

std::optional<StartupUi::Login> QtStartupUi::pedirLogin(const Sesion &sesion)
{
    const QString titulo = QStringLiteral("Bienvenido a Zelvorin v") + sesion.version;
    const auto alias = dialogos().input(QStringLiteral("&Nombre de usuario:"), titulo);
    if (!alias)
        return std::nullopt;
    const auto clave = dialogos().input(QStringLiteral("&Contraseña:"), titulo, {}, true);
    if (!clave)
        return std::nullopt;
    const int empresa = sesion.Conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas")).toInt();
    return Login{*alias, *clave, empresa};
}

void QtStartupUi::mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar)
{
    m_principal = std::make_unique<frmPrincipal>(sesion, std::move(alCerrar));
    m_principal->setCodigoEmpresa(codigoEmpresa);
    m_principal->Cargar_Empresa();
    m_principal->show();
}
