#include "printing/ui/SelectorSalida.h"

#include "platform/services/DialogService.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"

#include <QPrinterInfo>

namespace {

using Dispositivo = PreferenciasImpresion::Dispositivo;

const QString predeterminada = QStringLiteral("Impresora predeterminada");

} // namespace

SelectorSalida::SelectorSalida(int usuario, int tipoDoc, DialogService &dialogos, QWidget *parent)
    : QComboBox(parent), m_usuario(usuario), m_tipoDoc(tipoDoc), m_dialogos(dialogos)
{
    setObjectName(QStringLiteral("cboImpresion"));
    setToolTip(QStringLiteral("Dónde se imprime el documento al confirmarlo"));
    addItem(PreferenciasImpresion::Nombre(Dispositivo::Pantalla));
    addItem(predeterminada);
    addItems(QPrinterInfo::availablePrinterNames());

    SettingsStore ajustes(AppPaths::userSettingsPath());
    const PreferenciasImpresion::Preferencia elegida = PreferenciasImpresion(ajustes, m_usuario).Leer(m_tipoDoc);
    if (elegida.dispositivo == Dispositivo::Pantalla) {
        setCurrentIndex(0);
    } else if (!elegida.impresora.isEmpty()) {
        // A printer no longer installed stays shown as chosen: printing then says it is missing.
        if (findText(elegida.impresora) < 0)
            addItem(elegida.impresora);
        setCurrentText(elegida.impresora);
    } else {
        setCurrentText(predeterminada);
    }
    connect(this, &QComboBox::activated, this, &SelectorSalida::guardar);
}

PreferenciasImpresion::Preferencia SelectorSalida::preferencia() const
{
    if (currentIndex() == 0)
        return {.dispositivo = Dispositivo::Pantalla};
    return {.dispositivo = Dispositivo::Impresora, .impresora = currentIndex() == 1 ? QString() : currentText()};
}

void SelectorSalida::guardar()
{
    SettingsStore ajustes(AppPaths::userSettingsPath());
    if (!PreferenciasImpresion(ajustes, m_usuario).Guardar(m_tipoDoc, preferencia()))
        m_dialogos.message(QStringLiteral("No se pudo guardar dónde imprimir en %1.").arg(ajustes.path()), QStringLiteral("¡Atención!"),
                           DialogIcon::Warning);
}
