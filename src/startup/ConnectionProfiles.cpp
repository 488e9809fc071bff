/*
 * Reads and writes the INI file of connection profiles, with one group per key. Cargar reads the
 * plain fields of the current key and deciphers user, password and connection text with the cipher
 * key. destino parses the loaded text and applies those secrets and time-outs. guardar writes a
 * main group and its accounting twin, enciphered, but first asks problemaFichero whether the
 * existing file looks like INI text. perfiles lists only groups whose name holds the default key
 * word.
 */
#include "startup/ConnectionProfiles.h"

#include "startup/ConnectionTarget.h"
#include "components/cipher/clsCifrado.h"
#include "platform/settings/SettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A profiles file is a few kilobytes; anything much larger is something else.
constexpr qint64 largestProfilesFile = 1024 * 1024;

// Every line of an INI text is blank, a comment, a [group] or a key=value.
bool isIniText(const QByteArray &content)
{
    // A NUL byte marks binary content.
    if (content.contains('\0'))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(content);
    // Content that is not valid UTF-8 is refused.
    if (utf8.hasError())
        return false;
    // Each line is checked on its own. For example, "[Grupo]", "; nota" and "x=1" fit, but "hola"
    // fails. Any line that contains '=' anywhere passes.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        const QStringView trimmed = line.trimmed();
        const bool fits = trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'))
                          || (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) || trimmed.contains(QLatin1Char('='));
        if (!fits)
            return false;
    }
    return true;
}

} // namespace

// The current key starts as the default main key.
ConnectionProfiles::ConnectionProfiles(const QString &iniPath, const QString &cipherKey)
    : m_path(iniPath), m_cipherKey(cipherKey), m_key(QStringLiteral("Zelvorin"))
{
}

QString ConnectionProfiles::claveContabilidad(const QString &mainKey)
{
    // Every occurrence is replaced, case-sensitively. A key without the main word comes back
    // unchanged, so its twin is the same group.
    return QString(mainKey).replace(QStringLiteral("Zelvorin"), QStringLiteral("Lumbrat"), Qt::CaseSensitive);
}

QStringList ConnectionProfiles::perfiles() const
{
    QStringList keys;
    // Twin keys have every occurrence of the main word replaced, so this filter leaves them out.
    for (const QString &group : SettingsStore(m_path).childGroups())
        if (group.contains(QLatin1String("Zelvorin")))
            keys << group;
    return keys;
}

bool ConnectionProfiles::Cargar()
{
    const SettingsStore store(m_path);
    const QString group = m_key + QLatin1Char('/');
    // An absent or empty value succeeds and clears the field. A decipher failure also clears the
    // field but reports false.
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
    // 15 and 30 are passed as the defaults for a missing key, matching the member initialisers.
    m_tiempoConexion = store.integer(group + QStringLiteral("TiempoConexion"), 15);
    m_tiempoComando = store.integer(group + QStringLiteral("TiempoComando"), 30);
    // Each secret is stored in its own variable so that all three are attempted. Every field ends
    // up deciphered or cleared, even when an earlier one fails.
    const bool user = secret(QStringLiteral("Usuario"), m_usuario);
    const bool password = secret(QStringLiteral("Clave"), m_clave);
    const bool text = secret(QStringLiteral("CadenaConexion"), m_cadena);
    return user && password && text;
}

std::optional<ConnectionSettings> ConnectionProfiles::destino() const
{
    QString problem;
    // The parse reason is dropped, so callers see only std::nullopt.
    auto settings = ConnectionTarget::parse(m_cadena, problem);
    if (!settings)
        return std::nullopt;
    // The profile's user and password override those in the text only when they are non-empty.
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
    // The file is refused before SettingsStore opens it, so nothing is written to a file that is
    // not a profiles file.
    if (!problemaFichero(m_path).isEmpty())
        return false;
    SettingsStore store(m_path);
    const auto write = [&](const QString &group, const ConnectionSettings &target) {
        const QString prefix = group + QLatin1Char('/');
        // DSN is written empty. The connection comes from the enciphered text written below.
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
    // The twin is written to the same store, so both groups go out in the single sync whose result
    // is the answer.
    write(claveContabilidad(key), accounting);
    return store.sync();
}

QString ConnectionProfiles::problemaFichero(const QString &path)
{
    const QFileInfo info(path);
    // A missing file is accepted, since it will be created.
    if (!info.exists())
        return {};
    QFile file(path);
    // The size limit is checked before readAll, so a large file is never read whole. A directory,
    // an unreadable file or a text that is not INI gives the message.
    if (info.isFile() && info.size() <= largestProfilesFile && file.open(QIODevice::ReadOnly) && isIniText(file.readAll()))
        return {};
    return QStringLiteral("%1 no es un fichero de perfiles (texto INI): no se modifica.").arg(info.absoluteFilePath());
}
