/*
 * A combo box for choosing where a kind of document prints for a user. It lists the screen, the
 * default printer and each installed printer. It opens on the choice stored in the user's settings
 * file, and saves a new choice each time the user picks one.
 */
#include "printing/ui/SelectorSalida.h"

#include "platform/services/DialogService.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "printing/ListaImpresoras.h"

#include <QPrinterInfo>

namespace {

using Dispositivo = PreferenciasImpresion::Dispositivo;

} // namespace

SelectorSalida::SelectorSalida(int usuario, int tipoDoc, DialogService &dialogos, QWidget *parent)
    : QComboBox(parent), m_usuario(usuario), m_tipoDoc(tipoDoc), m_dialogos(dialogos)
{
    setObjectName(QStringLiteral("cboImpresion"));
    setToolTip(QStringLiteral("Dónde se imprime el documento al confirmarlo"));
    // Each entry keeps the printer it prints on: empty for the default, none for the screen.
    addItem(PreferenciasImpresion::Nombre(Dispositivo::Pantalla));
    addItem(ListaImpresoras::Predeterminada, QString());
    for (const QString &impresora : QPrinterInfo::availablePrinterNames())
        addItem(impresora, impresora);

    SettingsStore ajustes(AppPaths::userSettingsPath());
    const PreferenciasImpresion::Preferencia elegida = PreferenciasImpresion(ajustes, m_usuario).Leer(m_tipoDoc);
    if (elegida.dispositivo == Dispositivo::Pantalla) {
        setCurrentIndex(0);
    } else {
        // A printer no longer installed stays shown as chosen: printing then says it is missing.
        if (findData(elegida.impresora) < 0)
            addItem(elegida.impresora, elegida.impresora);
        setCurrentIndex(findData(elegida.impresora));
    }
    // activated fires only when the user chooses, not on the setCurrentIndex calls above, so
    // loading the combo saves nothing.
    connect(this, &QComboBox::activated, this, &SelectorSalida::guardar);
}

PreferenciasImpresion::Preferencia SelectorSalida::preferencia() const
{
    const QVariant impresora = currentData();
    if (!impresora.isValid())
        return {.dispositivo = Dispositivo::Pantalla};
    return {.dispositivo = Dispositivo::Impresora, .impresora = impresora.toString()};
}

void SelectorSalida::guardar()
{
    // The settings store is opened afresh on each save, and its path is shown in the message if
    // the save fails.
    SettingsStore ajustes(AppPaths::userSettingsPath());
    if (!PreferenciasImpresion(ajustes, m_usuario).Guardar(m_tipoDoc, preferencia()))
        m_dialogos.message(QStringLiteral("No se pudo guardar dónde imprimir en %1.").arg(ajustes.path()), QStringLiteral("¡Atención!"),
                           DialogIcon::Warning);
}
