#pragma once

#include <QString>

#include <optional>

// Reversible cipher for the stored connection user, password and connection string.
// Authenticated encryption with a random nonce: the same text gives a different result each time,
// and a damaged text or a wrong key is detected. The result is "z1:" + base64url, so it fits INI
// files and text columns unquoted.
class clsCifrado
{
public:
    static QString Cifrar(const QString &texto, const QString &clave);
    // Nothing when the text was not made with that key or is damaged.
    static std::optional<QString> Descifrar(const QString &cifrado, const QString &clave);
    // The installation's default key text, the default of the setting that holds the key.
    static QString ClavePredeterminada();
};
