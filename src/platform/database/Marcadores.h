#pragma once

#include <QString>
#include <QStringList>

// The "?" placeholders of a statement's values, for an IN list or a multi-row VALUES.
inline QString marcadores(qsizetype cuantos)
{
    return QStringList(cuantos, QStringLiteral("?")).join(QStringLiteral(", "));
}

// cuantas rows of cuantos values each: "(?, ?), (?, ?)".
inline QString filasDeMarcadores(qsizetype cuantas, qsizetype cuantos)
{
    return QStringList(cuantas, QLatin1Char('(') + marcadores(cuantos) + QLatin1Char(')')).join(QStringLiteral(", "));
}
