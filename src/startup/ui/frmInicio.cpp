#include "startup/ui/frmInicio.h"

#include "components/utilities/Ayudantes.h"
#include "startup/Autenticacion.h"
#include "platform/services/DialogService.h"
#include "platform/ui/BotonesAceptarCancelar.h"
#include "platform/ui/EnviarTab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmInicio::frmInicio(Connection conexion, DialogService &dialogos, const QString &version, const QString &carpetaPrograma,
                     QWidget *parent)
    : QDialog(parent), m_conexion(std::move(conexion)), m_dialogos(dialogos), m_carpetaPrograma(carpetaPrograma)
{
    setObjectName(QStringLiteral("frmInicio"));
    setWindowTitle(QStringLiteral("Bienvenido a Zelvorin v") + version);

    auto *mensaje = new QLabel(QStringLiteral("Escriba un nombre de usuario y una contraseña para autentificar la sesión de Zelvorin."), this);
    mensaje->setObjectName(QStringLiteral("lblMSg1"));
    mensaje->setWordWrap(true);
    m_txtUsuario = new QLineEdit(this);
    m_txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    m_txtClave = new QLineEdit(this);
    m_txtClave->setObjectName(QStringLiteral("txtClave"));
    m_txtClave->setEchoMode(QLineEdit::Password);
    m_cboEmpresa = new QComboBox(this);
    m_cboEmpresa->setObjectName(QStringLiteral("cboEmpresa"));
    m_cboEmpresa->installEventFilter(new EnterComoTab(this));

    auto *form = new QFormLayout;
    auto *lblUsuario = new QLabel(QStringLiteral("&Nombre de usuario:"), this);
    lblUsuario->setBuddy(m_txtUsuario);
    auto *lblClave = new QLabel(QStringLiteral("&Contraseña:"), this);
    lblClave->setBuddy(m_txtClave);
    m_lblEmpresa = new QLabel(QStringLiteral("Empresa:"), this);
    m_lblEmpresa->setBuddy(m_cboEmpresa);
    form->addRow(lblUsuario, m_txtUsuario);
    form->addRow(lblClave, m_txtClave);
    form->addRow(m_lblEmpresa, m_cboEmpresa);

    auto *botones = new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { cancelar(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mensaje);
    layout->addLayout(form);
    layout->addWidget(botones);
    setTabOrder(m_txtUsuario, m_txtClave);
    setTabOrder(m_txtClave, m_cboEmpresa);
    setTabOrder(m_cboEmpresa, botones->findChild<QPushButton *>(QStringLiteral("cmdAceptar")));
}

void frmInicio::Cargar()
{
    m_result = false;
    m_txtClave->clear();
    m_cboEmpresa->clear();
    m_cboEmpresa->setVisible(m_mostrarEmpresas);
    m_lblEmpresa->setVisible(m_mostrarEmpresas);
    if (m_mostrarEmpresas) {
        int seleccion = -1;
        for (const Autenticacion::EmpresaLogin &empresa : Autenticacion::EmpresasLogin(m_conexion)) {
            m_cboEmpresa->addItem(empresa.nombre, empresa.codigo);
            if (empresa.preseleccionada)
                seleccion = m_cboEmpresa->count() - 1;   // the last marked company wins
        }
        m_cboEmpresa->setCurrentIndex(seleccion);
    }
    adjustSize();
    m_txtUsuario->setFocus();
}

void frmInicio::aceptar()
{
    const QString login = m_txtUsuario->text().trimmed();
    if (login.isEmpty())
        return;
    if (login.toLower() == QLatin1String("soporte"))
        Ayudantes::CrearAccesosSoporte(m_carpetaPrograma, QStringLiteral("Soporte Orvik VNC"));
    if (m_mostrarEmpresas && m_cboEmpresa->count() > 0 && m_cboEmpresa->currentIndex() < 0) {
        m_dialogos.message(QStringLiteral("Seleccione la empresa que desea trabajar."), QStringLiteral("¡ Atención !"), DialogIcon::Information);
        return;
    }
    m_login = login;
    m_password = m_txtClave->text();
    if (m_cboEmpresa->currentIndex() >= 0)
        m_empresa = m_cboEmpresa->currentData().toInt();
    m_result = true;
    accept();
}

void frmInicio::cancelar()
{
    m_result = false;
    reject();
}
