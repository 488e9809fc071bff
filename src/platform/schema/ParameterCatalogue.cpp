/*
 * Reads the parameter catalogue bundled as a Qt resource and upserts its definitions into
 * Empresas_Parametros by Id. It also reports whether that table is empty, and stores per-company
 * values in Empresas_Parametros_Valores after resolving each Clave to its Id. Statements come from
 * the connection's dialect, so the same code serves both engines.
 */
#include "platform/schema/ParameterCatalogue.h"

#include "platform/database/DatabaseError.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

QJsonObject ParameterCatalogue::bundled()
{
    QFile file(QStringLiteral(":/schema/parametros.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("No se encuentra el catálogo de parámetros."));
    // Malformed JSON is not reported: fromJson then returns a null document whose object() is
    // empty, and install adds nothing from it.
    return QJsonDocument::fromJson(file.readAll()).object();
}

int ParameterCatalogue::install(const Connection &connection, const QJsonObject &catalogue)
{
    int added = 0;
    // A missing "parametros" array gives zero definitions. Within an entry, missing fields become
    // 0 or an empty string through toInt and toString.
    for (const QJsonValue &value : catalogue.value(QStringLiteral("parametros")).toArray()) {
        const QJsonObject p = value.toObject();
        // No replace columns are given, unlike in setValues, which is how definitions already in
        // the table keep their description and default.
        added += connection.execute(
            connection.dialect().upsert({.table = QStringLiteral("Empresas_Parametros"),
                                         .columns = {"Id", "Clave", "Descripcion", "Tipo", "Valor_Predeterminado", "Runtime"},
                                         .key = {"Id"}}),
            {p.value(QStringLiteral("Id")).toInt(), p.value(QStringLiteral("Clave")).toString(),
             p.value(QStringLiteral("Descripcion")).toString(), p.value(QStringLiteral("Tipo")).toInt(),
             p.value(QStringLiteral("Valor_Predeterminado")).toString(), p.value(QStringLiteral("Runtime")).toInt()});
    }
    return added;
}

bool ParameterCatalogue::isEmpty(const Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas_Parametros")).toInt() == 0;
}

int ParameterCatalogue::setValues(const Connection &connection, const QJsonArray &values)
{
    int written = 0;
    for (const QJsonValue &value : values) {
        const QJsonObject v = value.toObject();
        const QString key = v.value(QStringLiteral("Clave")).toString();
        // An unknown Clave throws, and values written for earlier entries of the same array stay
        // written.
        const QVariant id = connection.scalar(QStringLiteral("SELECT Id FROM Empresas_Parametros WHERE Clave = ?"), {key});
        if (id.isNull())
            throw DatabaseError(QStringLiteral("El parámetro %1 no existe en el catálogo.").arg(key));
        // Only Valor is replaced on a key clash, so a second value for the same company and key
        // overwrites the first. A missing Cod_Empresa becomes 0.
        written += connection.execute(
            connection.dialect().upsert({.table = QStringLiteral("Empresas_Parametros_Valores"),
                                         .columns = {"Cod_Empresa", "IdPrm", "Valor"},
                                         .key = {"Cod_Empresa", "IdPrm"},
                                         .replace = {"Valor"}}),
            {v.value(QStringLiteral("Cod_Empresa")).toInt(), id, v.value(QStringLiteral("Valor")).toString()});
    }
    return written;
}
