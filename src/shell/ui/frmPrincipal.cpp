#include "frmPrincipal.h"

#include "context/clsEmpresa.h"
#include "context/clsUsuario.h"
#include "services/DialogService.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QStatusBar>

frmPrincipal::frmPrincipal(Sesion sesion, std::function<void()> alCerrar, QWidget *parent)
    : QMainWindow(parent), m_sesion(std::move(sesion)), m_alCerrar(std::move(alCerrar)), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setCentralWidget(m_mdi);
    resize(1200, 800);
}

frmPrincipal::~frmPrincipal() = default;

bool frmPrincipal::Cargar_Empresa()
{
    m_empresa = std::make_unique<clsEmpresa>(m_sesion.Conexion, *m_sesion.reloj);
    m_empresa->setCodigo(m_codigoEmpresa);
    if (!m_empresa->Cargar()) {
        m_sesion.dialogos->critical(m_empresa->ultimoError(), QStringLiteral("frmPrincipal:Cargar_Empresa"));
        return false;
    }
    m_sesion.cEmpresa = m_empresa.get();
    setWindowTitle(QStringLiteral("Zelvorin v%1 - %2").arg(m_sesion.version, m_empresa->Nombre()));
    statusBar()->showMessage(QStringLiteral("%1 | Usuario: %2").arg(m_empresa->Nombre(), m_sesion.usuario->Nombre()));
    return true;
}

void frmPrincipal::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (m_alCerrar)
        m_alCerrar();
}
