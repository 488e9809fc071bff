/*
 * Implements the wait window: a frameless tool window with an information icon and a bold message.
 * Each new text refits the width to the text plus a fixed margin, and each show centres it on the
 * active window or, failing that, on the screen.
 */
#include "shell/ui/frmMsg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace {

// Room for the picture and the borders beside the text: 2500 twips.
constexpr int margenTwips = 2500;
constexpr int twipsPorPulgada = 1440;

} // namespace

frmMsg::frmMsg(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_lblMsg(new QLabel(QStringLiteral("Realizando operación, espere un momento por favor..."), this))
{
    setObjectName(QStringLiteral("frmMsg"));
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont negrita = m_lblMsg->font();
    negrita.setBold(true);
    m_lblMsg->setFont(negrita);

    auto *imagen = new QLabel(this);
    const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(lado, lado));

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(imagen);
    layout->addWidget(m_lblMsg, 1);
    ajustarAncho();
}

QString frmMsg::Mensaje() const
{
    return m_lblMsg->text();
}

void frmMsg::setMensaje(const QString &mensaje)
{
    if (!mensaje.isEmpty())
        m_lblMsg->setText(mensaje);
    ajustarAncho();
    // Repainted at once because the caller usually blocks right after, when no paint event would
    // run.
    m_lblMsg->repaint();
}

void frmMsg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    centrar();
}

void frmMsg::ajustarAncho()
{
    // 2500 twips at 1440 per inch: at 96 logical dpi that is 2500*96/1440, 166 pixels after
    // integer division.
    const int margen = margenTwips * logicalDpiX() / twipsPorPulgada;
    setFixedWidth(m_lblMsg->fontMetrics().horizontalAdvance(m_lblMsg->text()) + margen);
    adjustSize();
}

void frmMsg::centrar()
{
    const QWidget *dueno = QApplication::activeWindow();
    QRect area;
    // The wait window itself can be the active one; centring on its own frame would not move it,
    // so the screen is used instead.
    if (dueno && dueno != this)
        area = dueno->frameGeometry();
    else if (const QScreen *pantalla = screen())
        area = pantalla->availableGeometry();
    else
        return;
    QRect marco = frameGeometry();
    marco.moveCenter(area.center());
    move(marco.topLeft());
}
