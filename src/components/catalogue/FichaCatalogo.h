#pragma once

#include "platform/database/DatabaseError.h"

#include <QString>

#include <functional>
#include <optional>

// What every record of the catalogue does on load: read it, keep it, or say why not. No database
// error leaves the class: a failed load answers false, forgets the record it held and keeps the
// reason in ultimoError().
template <typename Registro>
class FichaCatalogo
{
public:
    const Registro &Datos() const { return m_datos; }
    QString ultimoError() const { return m_ultimoError; }
    // The last load found no such record (rather than failing to read it).
    bool noExiste() const { return m_noExiste; }

protected:
    void anotarError(const QString &error) const { m_ultimoError = error; }
    // texto: what was looked for, as the messages name it ("el cliente 7", "la serie 2").
    bool cargar(const QString &texto, const std::function<std::optional<Registro>()> &leer)
    {
        m_datos = Registro();
        m_noExiste = false;
        try {
            std::optional<Registro> datos = leer();
            if (!datos) {
                m_noExiste = true;
                m_ultimoError = QStringLiteral("No existe %1.").arg(texto);
                return false;
            }
            m_datos = std::move(*datos);
            m_ultimoError.clear();
            return true;
        } catch (const DatabaseError &error) {
            m_ultimoError = QStringLiteral("No se pudo leer %1: %2").arg(texto, error.message());
            return false;
        }
    }

private:
    Registro m_datos;
    mutable QString m_ultimoError;
    bool m_noExiste = false;
};
