#pragma once

#include "platform/database/ConnectionSettings.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// The connection settings store: one INI group per application key ("Zelvorin", "Zelvorin_Tienda2",
// and its accounting twin "Lumbrat..."). User, password and connection text are kept enciphered;
// once loaded they stay in memory only.
class ConnectionProfiles
{
public:
    ConnectionProfiles(const QString &iniPath, const QString &cipherKey);

    void setClave(const QString &key) { m_key = key; }
    QString clave() const { return m_key; }
    // The main keys that hold a profile, for the connection choice.
    QStringList perfiles() const;
    // Loads the settings of the current key; false when a secret cannot be deciphered.
    bool Cargar();

    QString DSN() const { return m_dsn; }
    QString Servidor() const { return m_servidor; }
    QString BaseDatos() const { return m_baseDatos; }
    QString Usuario() const { return m_usuario; }
    int TiempoConexion() const { return m_tiempoConexion; }
    int TiempoComando() const { return m_tiempoComando; }
    // Where to connect: the connection text with the user, password and time-outs applied.
    std::optional<ConnectionSettings> destino() const;

    // Writes a profile: the main data under key, the accounting data under its twin key. False,
    // with nothing written, when the file is not a profiles file (problemaFichero).
    bool guardar(const QString &key, const ConnectionSettings &main, const ConnectionSettings &accounting);

    // Why the file at path may not receive profiles: it exists and is not INI text (a database,
    // a binary file). Empty for an INI file and for a file yet to be created.
    static QString problemaFichero(const QString &path);

    static QString claveContabilidad(const QString &mainKey);

private:
    QString m_path;
    QString m_cipherKey;
    QString m_key;
    QString m_dsn, m_servidor, m_baseDatos, m_usuario, m_clave, m_cadena;
    int m_tiempoConexion = 15;
    int m_tiempoComando = 30;
};
