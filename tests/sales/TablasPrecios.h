#pragma once

#include "platform/types/Currency.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The golden tables of sales prices and taxes, tests/data/sales/precios/<tabla>.json.
namespace TablasPrecios {

// The cases under clave of a table; a table that does not read fails the test.
QJsonArray Casos(const QString &tabla, const QString &clave = QStringLiteral("casos"));
// An amount held as decimal text ("9.99"); absent is 0.
Currency Importe(const QJsonObject &objeto, const QString &clave);
// The case's name for the failure trace.
std::string Nombre(const QJsonObject &caso);

}
