#pragma once

#include <QString>

class SettingsStore;

// How each program user wants each kind of document: shown in the viewer first ("Pantalla") or
// sent straight to a printer ("Impresora"), and which printer with its second setting (a tray).
// Printers belong to the workstation, so the choice is kept in the workstation's user settings.
class PreferenciasImpresion
{
public:
    enum class Dispositivo { Pantalla, Impresora };

    struct Preferencia
    {
        Dispositivo dispositivo = Dispositivo::Impresora;   // what printing did before anyone chose
        QString impresora;                                  // empty: the workstation's default
        int ajuste = 0;
    };

    PreferenciasImpresion(SettingsStore &ajustes, int usuario);

    Preferencia Leer(int tipoDoc) const;
    // False when the settings file could not be written.
    bool Guardar(int tipoDoc, const Preferencia &preferencia);

    static QString Nombre(Dispositivo dispositivo);

private:
    QString clave(int tipoDoc, const QString &campo) const;

    SettingsStore &m_ajustes;
    int m_usuario;
};
