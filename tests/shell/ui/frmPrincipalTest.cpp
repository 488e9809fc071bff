#include "startup/CambioClave.h"
#include "shell/Comandos.h"
#include "shell/ui/TemaIconos.h"
#include "support/SesionDePrueba.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "shell/ui/frmModuloExterno.h"
#include "shell/ui/frmPrincipal.h"
#include "sales/ui/frmDocumentosVenta.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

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
        // As the program does before it builds any window.
        TemaIconos::instalar();
        crear(1);
    }

    void crear(int empresa, QHash<int, CrearVentana> ventanas = VentanasPrograma::todas())
    {
        ventana.reset();
        ventana = std::make_unique<frmPrincipal>(
            prueba->sesion, frmPrincipal::Entorno{dir.path(), dir.filePath(QStringLiteral("usuario.ini")), {}, std::move(ventanas)},
            noChange, [this] { ++closed; });
        ventana->setCodigoEmpresa(empresa);
        ventana->show();
        ventana->Cargar();
    }

    QAction *accion(int id) const
    {
        for (QAction *action : ventana->findChildren<QAction *>())
            if (action->property("cmdId").toInt() == id)
                return action;
        return nullptr;
    }

    // Runs a command that shows a modal dialog and cancels the dialog; the dialog's name.
    QString cancelarDialogo(int id)
    {
        QString abierto;
        QTimer::singleShot(0, [&abierto] {
            QWidget *dialogo = QApplication::activeModalWidget();
            if (!dialogo)
                return;
            abierto = dialogo->objectName();
            QTest::mouseClick(dialogo->findChild<QPushButton *>(QStringLiteral("cmdCancelar")), Qt::LeftButton);
        });
        accion(id)->trigger();
        return abierto;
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

    QAction *facturas = accion(Comando::Facturas);
    ASSERT_NE(facturas, nullptr);
    facturas->trigger();
    facturas->trigger();
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 2) << "a new invoice window each time";

    ventana->ejecutarComando(Comando::FacturacionExtraordinaria);
    ventana->ejecutarComando(Comando::FacturacionExtraordinaria);
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 3) << "the shared window is focused, not opened twice";

    ventana->ejecutarComando(Comando::ContactosClientes);
    auto *modulo = ventana->findChild<frmModuloExterno *>(QStringLiteral("frmModulo%1").arg(Comando::ContactosClientes));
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

// A module handed the user's restriction is not opened with a guess when the restriction cannot
// be read: the error is shown instead.
// The commands that list or reprint sales documents open the document list, each on its kind:
// an invoice is reprinted from the menu.
TEST_F(frmPrincipalTest, SalesDocumentCommandsOpenTheDocumentListOnTheirKind)
{
    const QList<std::pair<int, QString>> comandos = {{Comando::ReimpresionFacturas, QStringLiteral("Facturación")},
                                                     {Comando::VisorPresupuestos, QStringLiteral("Presupuestos")},
                                                     {Comando::VisorProformas, QStringLiteral("Proforma")},
                                                     {Comando::VisorDocumentosVenta, QStringLiteral("Todos")},
                                                     {Comando::VisorDocumentosCliente, QStringLiteral("Todos")}};
    for (const auto &[id, tipo] : comandos) {
        SCOPED_TRACE(id);
        ASSERT_NE(accion(id), nullptr);
        accion(id)->trigger();
        auto *lista = qobject_cast<frmDocumentosVenta *>(ventana->findChild<QMdiArea *>()->activeSubWindow()->widget());
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->findChild<QComboBox *>(QStringLiteral("cboTipo"))->currentText(), tipo);
    }
    EXPECT_EQ(open(QStringLiteral("frmDocumentosVenta")).size(), comandos.size());
    EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.texts().join(' ').toStdString();
}

TEST_F(frmPrincipalTest, AModuleIsNotHandedARestrictionThatCouldNotBeRead)
{
    const QString nombre = QStringLiteral("frmModulo%1").arg(Comando::DocumentosAnulados);
    ventana->ejecutarComando(Comando::DocumentosAnulados);
    auto *modulo = ventana->findChild<frmModuloExterno *>(nombre);
    ASSERT_NE(modulo, nullptr);
    EXPECT_EQ(modulo->findChild<QListWidget *>(QStringLiteral("lstEntregado"))->findItems(QStringLiteral("Acceso restringido: No"), Qt::MatchExactly).size(), 1);
    delete modulo->parentWidget();

    db->main.execute(QStringLiteral("DROP TABLE SGD_Funciones_Grupos"));
    prueba->dialogos.clear();
    ventana->ejecutarComando(Comando::DocumentosAnulados);
    EXPECT_EQ(ventana->findChild<frmModuloExterno *>(nombre), nullptr);
    ASSERT_EQ(prueba->dialogos.count(), 1);
    EXPECT_EQ(prueba->dialogos.shown().first().icon, DialogIcon::Critical);
    EXPECT_TRUE(prueba->dialogos.lastText().startsWith(QStringLiteral("No se pudieron comprobar los permisos del usuario: ")))
        << prueba->dialogos.lastText().toStdString();
}

TEST_F(frmPrincipalTest, OutsideModuleMessagesReachTheStatusBar)
{
    ventana->ejecutarComando(Comando::ModificacionRapidaArticulos);   // a module whose events the main window handles
    auto *modulo = ventana->findChild<frmModuloExterno *>(QStringLiteral("frmModulo%1").arg(Comando::ModificacionRapidaArticulos));
    ASSERT_NE(modulo, nullptr);
    emit modulo->evento(QStringLiteral("MsgSB"), {QStringLiteral("Cliente 43 guardado")});
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("panelMensajes"))->text(), QStringLiteral("Cliente 43 guardado "));
}

TEST_F(frmPrincipalTest, CatalogueCommandsOpenTheirMaintenanceWindowsOnce)
{
    const QList<std::pair<int, const char *>> comandos = {{Comando::Clientes, "frmClientes"},
                                                          {Comando::Articulos, "frmArticulos"},
                                                          {Comando::Proveedores, "frmProveedores"},
                                                          {Comando::Tarifas, "frmTarifas"},
                                                          {Comando::Ejercicios, "frmEjercicios"}};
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
    ventana->ejecutarComando(Comando::Salir);
    EXPECT_EQ(closed, 1);
}

TEST_F(frmPrincipalTest, ACompanyThatFailsToLoadLeavesItsWaysOutWorking)
{
    prueba->dialogos.clear();
    crear(99);
    EXPECT_FALSE(ventana->principal().cargado());
    ASSERT_EQ(prueba->dialogos.count(), 1);
    EXPECT_EQ(prueba->dialogos.shown().last().title, QStringLiteral("frmPrincipal:Cargar_Empresa"));
    EXPECT_FALSE(accion(Comando::Facturas)->isEnabled());

    for (int id : {Comando::CambiarUsuario, Comando::CambiarEmpresa}) {
        ASSERT_TRUE(accion(id)->isEnabled()) << id;
        EXPECT_EQ(cancelarDialogo(id), QStringLiteral("frmInicio")) << id;
    }

    QApplication::setActiveWindow(ventana.get());
    prueba->dialogos.answer(DialogButton::Yes);
    QTest::keyClick(ventana.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("¿ Desea salir de Zelvorin ?"));
    EXPECT_EQ(closed, 1);
}

TEST_F(frmPrincipalTest, ExternalLinksStartTheirProgramWithItsArgumentsAndNoShell)
{
    // A program in a folder with a blank in its name, which writes down the arguments it got.
    QDir(dir.path()).mkpath(QStringLiteral("Mis Herramientas"));
    const QString programa = dir.filePath(QStringLiteral("Mis Herramientas/anotar"));
    const QString anotado = dir.filePath(QStringLiteral("argumentos.txt"));
    QFile script(programa);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../argumentos.txt\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    db->main.execute(
        QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo) VALUES "
                       "(1, 7, 'Anotar', '\"%app.path%/Mis Herramientas/anotar\" --empresa %EMP% \"%usr%\" ''$(id)'';x')"));
    crear(1);

    QAction *vinculo = accion(Comando::PrimerVinculo + 7);
    ASSERT_NE(vinculo, nullptr);
    vinculo->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(anotado).size() > 0; }, 5000));
    QFile resultado(anotado);
    ASSERT_TRUE(resultado.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(resultado.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("--empresa"), QStringLiteral("1"), QStringLiteral("ana"), QStringLiteral("'$(id)';x")}));
    EXPECT_EQ(prueba->dialogos.count(), 0);
}

TEST_F(frmPrincipalTest, EveryCommandWhoseLayoutEntryNamesAnIconShowsIt)
{
    QString error;
    const auto layout = CommandLayout::load(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources/Menus/Zelvorin_Principal.xml"), &error);
    ASSERT_TRUE(layout) << error.toStdString();
    int conIcono = 0;
    std::function<void(const QList<CommandLayout::Node> &)> revisar = [&](const QList<CommandLayout::Node> &nodos) {
        for (const CommandLayout::Node &nodo : nodos) {
            revisar(nodo.children);
            if (nodo.icon.isEmpty())
                continue;
            ++conIcono;
            EXPECT_TRUE(QIcon::hasThemeIcon(nodo.icon))
                << nodo.icon.toStdString() << ": is the icon theme installed (scripts/deps.sh)?";
            QAction *action = accion(nodo.id);
            ASSERT_NE(action, nullptr) << nodo.id;
            EXPECT_FALSE(action->icon().isNull()) << nodo.id << " " << nodo.icon.toStdString();
        }
    };
    revisar(layout->menus());
    EXPECT_GT(conIcono, 0);
}

TEST_F(frmPrincipalTest, ARegisteredWindowOpensForItsCommandWithTheSession)
{
    QList<int> tiposDoc;
    const auto ventanaDePrueba = [&tiposDoc](const char *nombre) {
        return [&tiposDoc, nombre](Sesion &sesion, const EntradaComando &entrada) -> QWidget * {
            tiposDoc << entrada.tipoDoc;
            auto *widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(nombre));
            widget->setWindowTitle(sesion.cEmpresa->Nombre());
            return widget;
        };
    };
    crear(1, {{Comando::Clientes, ventanaDePrueba("frmClientes")}, {Comando::Albaranes, ventanaDePrueba("frmFacturacion")},
              {Comando::Proformas, ventanaDePrueba("frmFacturacion")}});

    ventana->ejecutarComando(Comando::Clientes);
    EXPECT_EQ(open(QStringLiteral("frmClientes")), QStringList{QStringLiteral("Distribuciones Uno")});
    EXPECT_EQ(ventana->findChild<frmModuloExterno *>(), nullptr) << "no placeholder";

    ventana->ejecutarComando(Comando::Albaranes);
    ventana->ejecutarComando(Comando::Proformas);
    ventana->ejecutarComando(Comando::Proformas);
    EXPECT_EQ(tiposDoc, (QList<int>{0, 2, 4})) << "the shared window is built once";
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 2);
    ventana->ejecutarComando(Comando::Facturas);
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 3) << "a command without a line: the placeholder";
}

} // namespace
