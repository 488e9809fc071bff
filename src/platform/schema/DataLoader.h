#pragma once

#include "platform/database/Connection.h"

#include <QJsonArray>

// Loads rows given as JSON into tables with one prepared insert per table:
//   [{"tabla": "Empresas", "contabilidad": false, "filas": [{"Codigo": 1, ...}, ...]}, ...]
// All rows of one entry carry the same fields. Returns the number of rows written.
class DataLoader
{
public:
    static int load(const Connection &main, const Connection &accounting, const QJsonArray &tables);
};
