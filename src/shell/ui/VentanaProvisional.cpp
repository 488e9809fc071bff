/*
 * Builds the placeholder window: it keeps the real window's object name, a title cleaned of menu
 * marks, and a label listing the details it was given.
 */
#include "shell/ui/VentanaProvisional.h"

#include <QLabel>
#include <QVBoxLayout>

VentanaProvisional::VentanaProvisional(const QString &nombre, const QString &titulo, const QStringList &detalles, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(nombre);
    // "&Facturas..." becomes the title "Facturas".
    setWindowTitle(QString(titulo).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    setAttribute(Qt::WA_DeleteOnClose);
    QStringList lineas;
    // Each detail is escaped so that its text shows as written inside the rich-text label.
    for (const QString &detalle : detalles)
        lineas << detalle.toHtmlEscaped();
    auto *texto = new QLabel(QStringLiteral("<b>%1</b><br>%2<br><br>Esta ventana todavía no está disponible en esta versión.")
                                 .arg(windowTitle().toHtmlEscaped(), lineas.join(QStringLiteral("<br>"))),
                             this);
    texto->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    layout->addStretch();
    resize(640, 420);
}
