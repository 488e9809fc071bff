#include "startup/ui/frmCambioClave.h"

#include "platform/services/DialogService.h"
#include "platform/ui/BotonesAceptarCancelar.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmCambioClave::frmCambioClave(const Connection &conexion, int usuario, const Clock &reloj, DialogService &dialogos, QWidget *parent)
    : QDialog(parent), m_conexion(conexion), m_usuario(usuario), m_reloj(reloj), m_dialogos(dialogos)
{
    setObjectName(QStringLiteral("frmCambioClave"));
    setWindowTitle(QStringLiteral("Cambio de contraseña"));
    const auto campo = [this](const char *nombre) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(nombre));
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    };
    m_txtActual = campo("txtActual");
    m_txtNueva = campo("txtNueva");
    m_txtRepetida = campo("txtRepetida");
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Contraseña &actual:"), m_txtActual);
    form->addRow(QStringLiteral("&Nueva contraseña:"), m_txtNueva);
    form->addRow(QStringLiteral("&Repita la nueva:"), m_txtRepetida);

    auto *botones = new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Debe cambiar su contraseña para continuar."), this));
    layout->addLayout(form);
    layout->addWidget(botones);
}

void frmCambioClave::aceptar()
{
    const QString error = CambioClave::cambiar(m_conexion, m_usuario, m_txtActual->text(), m_txtNueva->text(), m_txtRepetida->text(), m_reloj);
    if (!error.isEmpty()) {
        m_dialogos.message(error, QStringLiteral("¡ Atención !"), DialogIcon::Warning);
        return;
    }
    m_cambiada = true;
    accept();
}

bool QtDialogoCambioClave::mostrar(clsEmpresa &, const Connection &conexion, int usuario)
{
    frmCambioClave ventana(conexion, usuario, m_reloj, m_dialogos);
    ventana.exec();
    return ventana.cambiada();
}
