#pragma once

#include "platform/database/Connection.h"

#include <QJsonObject>

// The company parameters every installation knows, with their defaults. Installing adds the
// definitions that are missing and leaves existing ones (and their values) alone.
class ParameterCatalogue
{
public:
    static QJsonObject bundled();
    static int install(const Connection &connection, const QJsonObject &catalogue = bundled());
    // Stores per-company values given by key: [{"Cod_Empresa": 1, "Clave": "...", "Valor": "..."}].
    static int setValues(const Connection &connection, const QJsonArray &values);
};
