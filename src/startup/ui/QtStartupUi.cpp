#include "startup/ui/QtStartupUi.h"

#include "components/context/Sesion.h"
#include "startup/ui/frmInicio.h"
#include "startup/ui/frmRegisterActiveX.h"

#include <QCoreApplication>
#include <QInputDialog>

QtStartupUi::QtStartupUi(const Clock &reloj, AbrirPrincipal abrirPrincipal)
    : m_cambioClave(reloj, m_dialogos), m_abrirPrincipal(std::move(abrirPrincipal))
{
}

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
    // The same dialog serves every attempt; it reloads its company list each time.
    if (!m_inicio)
        m_inicio = std::make_unique<frmInicio>(sesion.Conexion, m_dialogos, sesion.version, QCoreApplication::applicationDirPath());
    m_inicio->Cargar();
    m_inicio->exec();
    if (!m_inicio->Result())
        return std::nullopt;
    return Login{m_inicio->Login(), m_inicio->Password(), m_inicio->Empresa()};
}

void QtStartupUi::mostrarPrincipal(Sesion &sesion, int codigoEmpresa, std::function<void()> alCerrar)
{
    m_inicio.reset();
    m_abrirPrincipal(sesion, codigoEmpresa, std::move(alCerrar));
}
