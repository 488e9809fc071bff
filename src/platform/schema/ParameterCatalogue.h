#pragma once

#include "platform/database/Connection.h"

#include <QJsonObject>

// The company parameters every installation knows, with their defaults. Installing adds the
// definitions that are missing and leaves existing ones (and their values) alone. The schema
// step that creates the catalogue's table installs it in the same transaction.
class ParameterCatalogue
{
public:
    static QJsonObject bundled();
    static int install(const Connection &connection, const QJsonObject &catalogue = bundled());
    // True when the database knows no parameter: company settings such as the lock-out limits
    // would silently fall away.
    static bool isEmpty(const Connection &connection);
    // Stores per-company values given by key: [{"Cod_Empresa": 1, "Clave": "...", "Valor": "..."}].
    static int setValues(const Connection &connection, const QJsonArray &values);
};
