/*
 * Reads and writes one print preference for each user and document type in a SettingsStore, as
 * three keys built by clave. Leer starts from the Preferencia defaults and overrides them from the
 * store, while Guardar writes all three keys and returns whether the store synced.
 */
#include "printing/PreferenciasImpresion.h"

#include "platform/settings/SettingsStore.h"

namespace {

const QString campoDispositivo = QStringLiteral("Dispositivo");
const QString campoImpresora = QStringLiteral("Impresora");
const QString campoAjuste = QStringLiteral("Ajuste");

} // namespace

PreferenciasImpresion::PreferenciasImpresion(SettingsStore &ajustes, int usuario) : m_ajustes(ajustes), m_usuario(usuario)
{
}

PreferenciasImpresion::Preferencia PreferenciasImpresion::Leer(int tipoDoc) const
{
    Preferencia preferencia;
    // Only the screen is named on purpose: any other stored text keeps the printer.
    if (m_ajustes.text(clave(tipoDoc, campoDispositivo)) == Nombre(Dispositivo::Pantalla))
        preferencia.dispositivo = Dispositivo::Pantalla;
    preferencia.impresora = m_ajustes.text(clave(tipoDoc, campoImpresora));
    preferencia.ajuste = m_ajustes.integer(clave(tipoDoc, campoAjuste));
    return preferencia;
}

bool PreferenciasImpresion::Guardar(int tipoDoc, const Preferencia &preferencia)
{
    // The device is stored as its Nombre text, which is the text Leer compares against.
    m_ajustes.setValue(clave(tipoDoc, campoDispositivo), Nombre(preferencia.dispositivo));
    m_ajustes.setValue(clave(tipoDoc, campoImpresora), preferencia.impresora);
    m_ajustes.setValue(clave(tipoDoc, campoAjuste), preferencia.ajuste);
    return m_ajustes.sync();
}

QString PreferenciasImpresion::Nombre(Dispositivo dispositivo)
{
    return dispositivo == Dispositivo::Pantalla ? QStringLiteral("Pantalla") : QStringLiteral("Impresora");
}

QString PreferenciasImpresion::clave(int tipoDoc, const QString &campo) const
{
    // For user 3, document type 12 and field Ajuste, the key is "Usuario3/Impresion12_Ajuste".
    return QStringLiteral("Usuario%1/Impresion%2_%3").arg(m_usuario).arg(tipoDoc).arg(campo);
}
