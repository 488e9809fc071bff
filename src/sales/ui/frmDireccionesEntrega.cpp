/*
 * Builds a fresh modal dialog on each call, with one list row per address in the same order as
 * direcciones. The current row therefore indexes that list directly, and activating a row accepts
 * the dialog.
 */
#include "sales/ui/frmDireccionesEntrega.h"

#include "platform/ui/BotonesAceptarCancelar.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

std::optional<DireccionCliente> frmDireccionesEntrega::Elegir(const Cliente &cliente, const QList<DireccionCliente> &direcciones)
{
    QDialog dialogo(m_ventana);
    dialogo.setObjectName(QStringLiteral("frmDireccionesEntrega"));
    dialogo.setWindowTitle(QStringLiteral("Direcciones de entrega"));
    auto *lista = new QListWidget(&dialogo);
    lista->setObjectName(QStringLiteral("lstDirecciones"));
    for (const DireccionCliente &d : direcciones)
        lista->addItem(QStringLiteral("%1 - %2, %3 (%4)").arg(d.nombreComercial, d.direccion, d.localidad, d.provincia));
    // The first address is preselected, so Enter or Aceptar alone takes it. With no addresses the
    // current row stays -1 and the check below returns none.
    lista->setCurrentRow(0);
    QObject::connect(lista, &QListWidget::itemActivated, &dialogo, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(QStringLiteral("Entregar la mercancía de %1 en:").arg(cliente.nombre)));
    layout->addWidget(lista);
    layout->addWidget(new BotonesAceptarCancelar(&dialogo, [&dialogo] { dialogo.accept(); }, [&dialogo] { dialogo.reject(); }));
    dialogo.resize(520, 260);
    // Both a cancel and a missing current row give no address.
    if (dialogo.exec() != QDialog::Accepted || lista->currentRow() < 0)
        return std::nullopt;
    return direcciones.at(lista->currentRow());
}
