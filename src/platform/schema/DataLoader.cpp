/*
 * Loads rows described in JSON into the main or the accounting database, one table entry at a
 * time. Each entry gets one parameterised INSERT, built from its first row's keys and run once per
 * row. Table and field names are spliced into the SQL text, so they are checked as identifiers
 * first, while values travel only as bound parameters. The first bad entry or row throws a
 * DatabaseError, and rows executed before it are not undone here.
 */
#include "platform/schema/DataLoader.h"

#include "platform/database/DatabaseError.h"

#include <QJsonObject>

int DataLoader::load(const Connection &main, const Connection &accounting, const QJsonArray &tables)
{
    int written = 0;
    for (const QJsonValue &entry : tables) {
        const QJsonObject object = entry.toObject();
        const QString tableName = object.value(QStringLiteral("tabla")).toString();
        if (!ConnectionSettings::isValidIdentifier(tableName))
            throw DatabaseError(QStringLiteral("Nombre de tabla no válido en los datos: %1").arg(tableName));
        // A missing or non-boolean "contabilidad" reads as false, so an entry goes to the main
        // connection unless it says true.
        const Connection &target = object.value(QStringLiteral("contabilidad")).toBool() ? accounting : main;
        const QJsonArray rows = object.value(QStringLiteral("filas")).toArray();
        if (rows.isEmpty())
            continue;

        // QJsonObject keys come back sorted, so {"Nombre": "A", "Codigo": 1} gives the columns
        // "Codigo, Nombre" and the placeholders "?, ?".
        const QStringList fields = rows.first().toObject().keys();
        for (const QString &field : fields)
            if (!ConnectionSettings::isValidIdentifier(field))
                throw DatabaseError(QStringLiteral("Nombre de campo no válido en los datos: %1").arg(field));
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(target.table(tableName), fields.join(QStringLiteral(", ")),
                                     QStringList(fields.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        for (const QJsonValue &rowValue : rows) {
            const QJsonObject row = rowValue.toObject();
            // Key lists are compared whole, so a row with a missing or extra field stops the load
            // instead of inserting a default or failing on an unknown column.
            if (row.keys() != fields)
                throw DatabaseError(QStringLiteral("Las filas de %1 no tienen todas los mismos campos.").arg(tableName));
            QVariantList values;
            for (const QString &field : fields)
                values << row.value(field).toVariant();
            target.execute(sql, values);
            ++written;
        }
    }
    return written;
}
