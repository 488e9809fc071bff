#include "cipher/clsCifrado.h"
#include "database/Connection.h"
#include "database/DatabaseError.h"
#include "settings/AppPaths.h"
#include "settings/SettingsStore.h"
#include "ui/QtDialogService.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QStatusBar>

namespace {

std::optional<ConnectionSettings> profileTarget(const SettingsStore &profiles, const QString &key, const QString &cipherKey)
{
    const auto target = clsCifrado::Descifrar(profiles.text(key + QStringLiteral("/CadenaConexion")), cipherKey);
    if (!target)
        return std::nullopt;
    auto settings = ConnectionSettings::parse(*target);
    if (settings) {
        settings->password = clsCifrado::Descifrar(profiles.text(key + QStringLiteral("/Clave")), cipherKey).value_or(QString());
        settings->connectTimeoutSeconds = profiles.integer(key + QStringLiteral("/TiempoConexion"), 15);
        settings->commandTimeoutSeconds = profiles.integer(key + QStringLiteral("/TiempoComando"), 30);
    }
    return settings;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvorin"));
    QtDialogService dialogs;

    const SettingsStore profiles(AppPaths::profilesPath());
    if (profiles.text(QStringLiteral("Zelvorin/BaseDatos")).isEmpty())
        return 0;   // nothing configured: end silently
    const QString cipherKey = SettingsStore(AppPaths::installationSettingsPath())
                                  .text(QStringLiteral("Cifrado/Clave"), clsCifrado::ClavePredeterminada());
    const auto main = profileTarget(profiles, QStringLiteral("Zelvorin"), cipherKey);
    const auto accounting = profileTarget(profiles, QStringLiteral("Lumbrat"), cipherKey);
    if (!main || !accounting) {
        dialogs.critical(QStringLiteral("El perfil de conexión no se puede leer."), QStringLiteral("¡ Atención !"));
        return 1;
    }

    try {
        auto [connection, accountingConnection] = Connection::open(*main, *accounting);
        QMainWindow window;
        window.setObjectName(QStringLiteral("frmPrincipal"));
        window.setWindowTitle(QStringLiteral("Zelvorin"));
        window.setCentralWidget(new QMdiArea(&window));
        const QString company = connection.scalar(QStringLiteral("SELECT Nombre_1 FROM Empresas ORDER BY Codigo")).toString();
        window.statusBar()->showMessage(company);
        window.resize(1024, 700);
        window.show();
        return app.exec();
    } catch (const DatabaseError &error) {
        dialogs.critical(error.message(), QStringLiteral("Zelvorin:Main"));
        return 1;
    }
}
