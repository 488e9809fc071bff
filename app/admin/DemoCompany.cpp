/*
 * Fills an empty database with the demo installation read from a JSON resource: its tables,
 * parameter values, the catalogue and the users with their groups. The refusal on existing
 * companies comes before any write. The loads then run inside one transaction opened on main,
 * which is committed only after the last user is inserted.
 */
#include "admin/DemoCompany.h"

#include "admin/DemoCatalogue.h"
#include "platform/schema/ParameterCatalogue.h"
#include "components/cipher/PasswordHash.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/DataLoader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void DemoCompany::load(const Connection &main, const Connection &accounting, const Clock &clock)
{
    QFile file(QStringLiteral(":/demo/empresa_demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw DatabaseError(QStringLiteral("No se encuentran los datos de la empresa de demostración."));
    const QJsonObject demo = QJsonDocument::fromJson(file.readAll()).object();

    // Checked after the file is read but before the transaction opens: any row in Empresas refuses
    // the load.
    if (main.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas")).toInt() > 0)
        throw DatabaseError(QStringLiteral("La base de datos ya tiene empresas: la demostración sólo se carga en una base de datos vacía."));

    Transaction transaction = main.transaction();
    DataLoader::load(main, accounting, demo.value(QStringLiteral("tablas")).toArray());
    ParameterCatalogue::setValues(main, demo.value(QStringLiteral("parametros")).toArray());
    DemoCatalogue::load(main, accounting);

    for (const QJsonValue &value : demo.value(QStringLiteral("usuarios")).toArray()) {
        const QJsonObject user = value.toObject();
        const int code = user.value(QStringLiteral("Codigo")).toInt();
        const QString password = user.value(QStringLiteral("Clave")).toString();
        // Two hashes are stored, one of the password as given and one of its lower-case form;
        // FechaPassword takes clock.now().
        main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Password, PasswordMinusculas, Nombre, AccesoCentral, FechaPassword) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {code, user.value(QStringLiteral("Alias")).toString(), PasswordHash::hash(password), PasswordHash::hash(password.toLower()),
                      user.value(QStringLiteral("Nombre")).toString(), user.value(QStringLiteral("AccesoCentral")).toBool(), clock.now()});
        // Each group number in Grupos gives one membership row for this user.
        for (const QJsonValue &group : user.value(QStringLiteral("Grupos")).toArray())
            main.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (?, ?)"), {code, group.toInt()});
    }
    transaction.commit();
}
