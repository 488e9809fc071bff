/*
 * Builds the dialog that stands for an outside module: a header with its title, command id and
 * delivery class, the list of items it was handed and, when the main window listens to it, a
 * button that raises a status-bar event. Closing through the button box deletes it unless the
 * caller turned delete-on-close off.
 */
#include "shell/ui/frmModuloExterno.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmModuloExterno::frmModuloExterno(int id, const QString &titulo, QChar clase, const QStringList &entregado, bool conEventos,
                                   QWidget *parent)
    : QDialog(parent)
{
    // Matches the key the main window builds for rows that name no window.
    setObjectName(QStringLiteral("frmModulo%1").arg(id));
    setWindowTitle(QString(titulo).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    setAttribute(Qt::WA_DeleteOnClose);

    auto *cabecera = new QLabel(QStringLiteral("<b>%1</b><br>Módulo externo, comando %2 (entrega %3)")
                                    .arg(windowTitle().toHtmlEscaped())
                                    .arg(id)
                                    .arg(clase),
                                this);
    auto *lista = new QListWidget(this);
    lista->setObjectName(QStringLiteral("lstEntregado"));
    lista->addItems(entregado);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cabecera);
    layout->addWidget(new QLabel(QStringLiteral("Recibido:"), this));
    layout->addWidget(lista);
    if (conEventos) {
        auto *eventos = new QHBoxLayout;
        auto *mensaje = new QPushButton(QStringLiteral("Mensaje a la barra de estado..."), this);
        mensaje->setObjectName(QStringLiteral("cmdMsgSB"));
        // Only an accepted input emits; the event is named MsgSB and carries the typed text, even
        // an empty one, as its one argument.
        connect(mensaje, &QPushButton::clicked, this, [this] {
            bool aceptado = false;
            const QString texto = QInputDialog::getText(this, windowTitle(), QStringLiteral("Texto:"), QLineEdit::Normal, {}, &aceptado);
            if (aceptado)
                emit evento(QStringLiteral("MsgSB"), {texto});
        });
        eventos->addWidget(mensaje);
        eventos->addStretch();
        layout->addLayout(eventos);
    }
    auto *botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button closes the dialog, which also ends exec when it was run modally.
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(botones);
    resize(520, 360);
}
