#pragma once

#include <QString>
#include <QVariant>

// A value as plain text that reads back the same anywhere: amounts and numbers with a decimal
// point, dates as yyyy-MM-dd, whatever the workstation's locale.
QString textoValor(const QVariant &valor);
