#include "startup/CambioClave.h"
#include "support/SesionDePrueba.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "shell/ui/frmModuloExterno.h"
#include "shell/ui/frmPrincipal.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

class NoChange : public DialogoCambioClave
{
public:
    bool mostrar(clsEmpresa &, const Connection &, int) override { return false; }
};

class frmPrincipalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Distribuciones Uno')"));
        db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios (Codigo, Alias, Nombre) VALUES (5, 'ana', 'Ana')"));
        db->main.execute(QStringLiteral("INSERT INTO SGD_Usuarios_Grupos (CodUsuario, CodGrupo) VALUES (5, 1)"));
        QDir(dir.path()).mkpath(QStringLiteral("Menus"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"),
                                dir.filePath(QStringLiteral("Menus/Zelvorin_Principal.xml"))));

        prueba = std::make_unique<SesionDePrueba>(*db);
        ventana = std::make_unique<frmPrincipal>(prueba->sesion,
                                                 frmPrincipal::Entorno{dir.path(), dir.filePath(QStringLiteral("usuario.ini")), {}},
                                                 noChange, [this] { ++closed; });
        ventana->setCodigoEmpresa(1);
        ventana->show();
        ventana->Cargar();
    }

    void TearDown() override
    {
        ventana.reset();
        prueba.reset();
        db.reset();
    }

    QStringList open(const QString &name) const
    {
        QStringList found;
        for (QMdiSubWindow *sub : ventana->findChild<QMdiArea *>()->subWindowList())
            if (sub->widget()->objectName() == name)
                found << sub->widget()->windowTitle();
        return found;
    }

    std::unique_ptr<TestDatabase> db = std::make_unique<TestDatabase>(Engine::SQLite);
    QTemporaryDir dir;
    NoChange noChange;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<frmPrincipal> ventana;
    int closed = 0;
};

TEST_F(frmPrincipalTest, MenuCommandsOpenTheirWindows)
{
    EXPECT_TRUE(ventana->windowTitle().contains(QStringLiteral("Empresa: Distribuciones Uno")));
    EXPECT_TRUE(ventana->principal().cargado());

    QAction *facturas = ventana->findChild<QAction *>();
    for (QAction *action : ventana->findChildren<QAction *>())
        if (action->property("cmdId").toInt() == 1105)
            facturas = action;
    ASSERT_EQ(facturas->property("cmdId").toInt(), 1105);
    facturas->trigger();
    facturas->trigger();
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 2) << "a new invoice window each time";

    ventana->ejecutarComando(1109);
    ventana->ejecutarComando(1109);
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 3) << "the shared window is focused, not opened twice";

    ventana->ejecutarComando(1037);
    auto *modulo = ventana->findChild<frmModuloExterno *>(QStringLiteral("frmModulo1037"));
    ASSERT_NE(modulo, nullptr);
    const QStringList received = [&] {
        QStringList items;
        auto *list = modulo->findChild<QListWidget *>(QStringLiteral("lstEntregado"));
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }();
    EXPECT_EQ(received.size(), 2);
    EXPECT_EQ(received.value(1), QStringLiteral("Empresa: 1 - Distribuciones Uno"));
}

TEST_F(frmPrincipalTest, OutsideModuleMessagesReachTheStatusBar)
{
    ventana->ejecutarComando(1030);   // a module whose events the main window handles
    auto *modulo = ventana->findChild<frmModuloExterno *>(QStringLiteral("frmModulo1030"));
    ASSERT_NE(modulo, nullptr);
    emit modulo->evento(QStringLiteral("MsgSB"), {QStringLiteral("Cliente 43 guardado")});
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("panelMensajes"))->text(), QStringLiteral("Cliente 43 guardado "));
}

TEST_F(frmPrincipalTest, CatalogueCommandsOpenTheirMaintenanceWindowsOnce)
{
    const QList<std::pair<int, const char *>> comandos = {
        {1039, "frmClientes"}, {1029, "frmArticulos"}, {1044, "frmProveedores"}, {1059, "frmTarifas"}, {1415, "frmEjercicios"}};
    for (const auto &[id, nombre] : comandos) {
        SCOPED_TRACE(nombre);
        ventana->ejecutarComando(id);
        ventana->ejecutarComando(id);
        EXPECT_EQ(open(QString::fromLatin1(nombre)).size(), 1) << "the open window is brought forward";
        EXPECT_NE(ventana->findChild<frmMantenimiento *>(QString::fromLatin1(nombre)), nullptr);
    }
    ASSERT_TRUE(ventana->Cargar_Empresa());
    for (const auto &[id, nombre] : comandos)
        EXPECT_TRUE(open(QString::fromLatin1(nombre)).isEmpty()) << nombre << " belongs to the company it was opened for";
}

TEST_F(frmPrincipalTest, ClosingAsksAndNoKeepsTheProgramRunning)
{
    prueba->dialogos.answer(DialogButton::No);
    ventana->close();
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("¿ Desea salir de Zelvorin ?"));
    EXPECT_EQ(prueba->dialogos.shown().last().defaultButton, DialogButton::No);

    prueba->dialogos.answer(DialogButton::Yes);
    ventana->ejecutarComando(1027);
    EXPECT_EQ(closed, 1);
}

} // namespace
