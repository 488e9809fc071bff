#include "startup/ConnectionProfiles.h"

#include "components/cipher/clsCifrado.h"
#include "platform/settings/SettingsStore.h"

ConnectionProfiles::ConnectionProfiles(const QString &iniPath, const QString &cipherKey)
    : m_path(iniPath), m_cipherKey(cipherKey), m_key(QStringLiteral("Zelvorin"))
{
}

QString ConnectionProfiles::claveContabilidad(const QString &mainKey)
{
    return QString(mainKey).replace(QStringLiteral("Zelvorin"), QStringLiteral("Lumbrat"), Qt::CaseSensitive);
}

QStringList ConnectionProfiles::perfiles() const
{
    QStringList keys;
    for (const QString &group : SettingsStore(m_path).childGroups())
        if (group.contains(QLatin1String("Zelvorin")))
            keys << group;
    return keys;
}

bool ConnectionProfiles::Cargar()
{
    const SettingsStore store(m_path);
    const QString group = m_key + QLatin1Char('/');
    const auto secret = [&](const QString &name, QString &into) {
        const QString stored = store.text(group + name);
        if (stored.isEmpty()) {
            into.clear();
            return true;
        }
        const auto plain = clsCifrado::Descifrar(stored, m_cipherKey);
        into = plain.value_or(QString());
        return plain.has_value();
    };
    m_dsn = store.text(group + QStringLiteral("DSN"));
    m_servidor = store.text(group + QStringLiteral("Servidor"));
    m_baseDatos = store.text(group + QStringLiteral("BaseDatos"));
    m_tiempoConexion = store.integer(group + QStringLiteral("TiempoConexion"), 15);
    m_tiempoComando = store.integer(group + QStringLiteral("TiempoComando"), 30);
    const bool user = secret(QStringLiteral("Usuario"), m_usuario);
    const bool password = secret(QStringLiteral("Clave"), m_clave);
    const bool text = secret(QStringLiteral("CadenaConexion"), m_cadena);
    return user && password && text;
}

std::optional<ConnectionSettings> ConnectionProfiles::destino() const
{
    auto settings = ConnectionSettings::parse(m_cadena);
    if (!settings)
        return std::nullopt;
    if (!m_usuario.isEmpty())
        settings->user = m_usuario;
    if (!m_clave.isEmpty())
        settings->password = m_clave;
    settings->connectTimeoutSeconds = m_tiempoConexion;
    settings->commandTimeoutSeconds = m_tiempoComando;
    return settings;
}

bool ConnectionProfiles::guardar(const QString &key, const ConnectionSettings &main, const ConnectionSettings &accounting)
{
    SettingsStore store(m_path);
    const auto write = [&](const QString &group, const ConnectionSettings &target) {
        const QString prefix = group + QLatin1Char('/');
        store.setValue(prefix + QStringLiteral("DSN"), QString());
        store.setValue(prefix + QStringLiteral("Servidor"), target.host);
        store.setValue(prefix + QStringLiteral("BaseDatos"), target.database);
        store.setValue(prefix + QStringLiteral("Usuario"), clsCifrado::Cifrar(target.user, m_cipherKey));
        store.setValue(prefix + QStringLiteral("Clave"), clsCifrado::Cifrar(target.password, m_cipherKey));
        store.setValue(prefix + QStringLiteral("CadenaConexion"), clsCifrado::Cifrar(target.toTarget(), m_cipherKey));
        store.setValue(prefix + QStringLiteral("TiempoConexion"), target.connectTimeoutSeconds);
        store.setValue(prefix + QStringLiteral("TiempoComando"), target.commandTimeoutSeconds);
    };
    write(key, main);
    write(claveContabilidad(key), accounting);
    return store.sync();
}
