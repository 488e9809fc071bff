#include "startup/ui/frmRegisterActiveX.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

frmRegisterActiveX::frmRegisterActiveX(QWidget *parent) : QDialog(parent, Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmRegisterActiveX"));
    setModal(true);
    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *texto = new QLabel(QStringLiteral("Registrando componentes, espere por favor."), panel);
    m_lblInfo = new QLabel(QStringLiteral("[]"), panel);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_pgb = new QProgressBar(panel);
    m_pgb->setObjectName(QStringLiteral("pgb"));
    auto *inner = new QVBoxLayout(panel);
    inner->addWidget(texto);
    inner->addWidget(m_lblInfo);
    inner->addWidget(m_pgb);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(panel);
}

void frmRegisterActiveX::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    QTimer::singleShot(0, this, &frmRegisterActiveX::registrar);
}

void frmRegisterActiveX::registrar()
{
    // The program links its components: there is nothing to register per user on this platform.
    m_pgb->setRange(0, 1);
    m_pgb->setValue(1);
    m_result = true;
    accept();
}
