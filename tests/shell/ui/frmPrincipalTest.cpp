/*
 * Tests the main window frmPrincipal on an SQLite test database with one company and user 5, with
 * the bundled menu layout copied into a temporary folder. crear builds the window and can be
 * called again with another company or another table of command-to-window builders; the closing
 * callback counts in closed whether the program would quit. accion finds a menu action by its
 * cmdId property, open lists the titles of the sub-windows with a given object name, and
 * menuVentana reads the window list of the Ventana menu. The tests cover opening and reusing
 * windows, closing with a question, a failed company load, external links, icons, status messages,
 * placement on small screens and clashing Alt letters.
 */
#include "startup/CambioClave.h"
#include "shell/Comandos.h"
#include "shell/ui/TemaIconos.h"
#include "support/SesionDePrueba.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "shell/ui/frmPrincipal.h"
#include "sales/ui/frmDocumentosVenta.h"
#include "sales/ui/frmFacturacion.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QDialog>
#include <QAbstractButton>
#include <QGroupBox>
#include <QTabWidget>
#include <QSet>
#include <functional>

namespace {

class NoChange : public DialogoCambioClave
{
public:
    // Shows nothing and always answers false.
    bool mostrar(clsEmpresa &, const Connection &, int) override { return false; }
};

class frmPrincipalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db->installSchema();
        // Only company 1, user 5 and the user's group are inserted, so any other company code,
        // such as 99, has no row.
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
        // The old window is destroyed first, so two main windows never exist at the same time; the
        // builder table is moved into the Entorno.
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
        // Linear search over all actions of the window; null when none carries the id.
        for (QAction *action : ventana->findChildren<QAction *>())
            if (action->property("cmdId").toInt() == id)
                return action;
        return nullptr;
    }

    // Runs a command that shows a modal dialog and cancels the dialog; the dialog's name.
    QString cancelarDialogo(int id)
    {
        QString abierto;
        // The modal dialog runs its own loop inside trigger(), so the zero-delay timer fires
        // inside it. If no modal dialog is up, abierto stays empty and nothing is clicked.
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

    // The titles of the open windows as the Ventana menu lists them.
    QStringList menuVentana() const
    {
        QMenu *menu = nullptr;
        for (QAction *action : ventana->menuBar()->actions())
            if (action->text() == QStringLiteral("Ve&ntana"))
                menu = action->menu();
        if (!menu)
            return {QStringLiteral("(sin menú Ventana)")};
        // aboutToShow is emitted by hand, as opening the menu would. Every entry after the first
        // separator that is not itself a separator is taken as a window title.
        emit menu->aboutToShow();
        QStringList titulos;
        bool tras = false;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                tras = true;
            else if (tras)
                titulos << action->text();
        }
        return titulos;
    }

    QMdiArea *area() const { return ventana->findChild<QMdiArea *>(); }

    void TearDown() override
    {
        // Reverse of creation: the window before the session, the session before the database.
        ventana.reset();
        prueba.reset();
        db.reset();
    }

    QStringList open(const QString &name) const
    {
        QStringList found;
        // Titles rather than a count, so tests can compare both the number and the names.
        for (QMdiSubWindow *sub : ventana->findChild<QMdiArea *>()->subWindowList())
            if (sub->widget()->objectName() == name)
                found << sub->widget()->windowTitle();
        return found;
    }

    // Created with the fixture, before SetUp runs, and reset in TearDown only after the window and
    // the session.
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

    ventana->ejecutarComando(Comando::EntradasAlmacen);
    ventana->ejecutarComando(Comando::EntradasAlmacen);
    EXPECT_EQ(open(QStringLiteral("frmEntradas_Almacen")).size(), 1) << "one receipt window at a time";
    // The window opened last is shown maximised.
    EXPECT_TRUE(ventana->findChild<QMdiArea *>()->activeSubWindow()->isMaximized());
}

// The commands that list or reprint sales documents open the document list, each on its kind:
// an invoice is reprinted from the menu.
TEST_F(frmPrincipalTest, SalesDocumentCommandsOpenTheDocumentListOnTheirKind)
{
    // Each command with the text its document list must show in cboTipo.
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
    // Reloading the company must close every maintenance window opened for it.
    ASSERT_TRUE(ventana->Cargar_Empresa());
    for (const auto &[id, nombre] : comandos)
        EXPECT_TRUE(open(QString::fromLatin1(nombre)).isEmpty()) << nombre << " belongs to the company it was opened for";
}

TEST_F(frmPrincipalTest, ClosingAsksAndNoKeepsTheProgramRunning)
{
    // The answer is queued before close, so the question gets No: the window stays visible and the
    // callback is not run.
    prueba->dialogos.answer(DialogButton::No);
    ventana->close();
    EXPECT_TRUE(ventana->isVisible());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("¿ Desea salir de Zelvorin ?"));
    EXPECT_EQ(prueba->dialogos.shown().last().defaultButton, DialogButton::No);

    prueba->dialogos.answer(DialogButton::Yes);
    // Salir goes through the same question; with Yes the callback runs once.
    ventana->ejecutarComando(Comando::Salir);
    EXPECT_EQ(closed, 1);
}

TEST_F(frmPrincipalTest, ACompanyThatFailsToLoadLeavesItsWaysOutWorking)
{
    prueba->dialogos.clear();
    // Company 99 has no row, so loading fails with one dialog titled by the failing function, and
    // commands such as Facturas are disabled. Changing user or company must still work and open
    // frmInicio.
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
    // Ctrl+Q must still reach the quit question after the failed load.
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
    // The script writes each argument it got on its own line into argumentos.txt beside its
    // folder, so the test sees how the link's command line was split.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/../argumentos.txt\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    // In SQL '' stands for one quote, so the stored link ends in '$(id)';x. The placeholders must
    // become the program folder, the company code and the user's alias, and the last argument must
    // arrive unchanged, so no shell ran the $(id) or split at the semicolon.
    db->main.execute(
        QStringLiteral("INSERT INTO VinculosExternos (Cod_Empresa, Id, Nombre, Vinculo) VALUES "
                       "(1, 7, 'Anotar', '\"%app.path%/Mis Herramientas/anotar\" --empresa %EMP% \"%usr%\" ''$(id)'';x')"));
    // Rebuilt so the link just inserted appears as an action.
    crear(1);

    // Link actions are numbered from PrimerVinculo on by the link's Id, 7 here.
    QAction *vinculo = accion(Comando::PrimerVinculo + 7);
    ASSERT_NE(vinculo, nullptr);
    vinculo->trigger();
    // The program is started without waiting for it, so the test polls for up to 5 seconds for the
    // file to fill.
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
    // Walks the whole menu tree, checking each node's children before the node itself.
    std::function<void(const QList<CommandLayout::Node> &)> revisar = [&](const QList<CommandLayout::Node> &nodos) {
        for (const CommandLayout::Node &nodo : nodos) {
            revisar(nodo.children);
            if (nodo.icon.isEmpty())
                continue;
            ++conIcono;
            // A failure here can come from the icon theme missing on the machine rather than from
            // the window.
            EXPECT_TRUE(QIcon::hasThemeIcon(nodo.icon))
                << nodo.icon.toStdString() << ": is the icon theme installed (scripts/deps.sh)?";
            QAction *action = accion(nodo.id);
            ASSERT_NE(action, nullptr) << nodo.id;
            EXPECT_FALSE(action->icon().isNull()) << nodo.id << " " << nodo.icon.toStdString();
        }
    };
    revisar(layout->menus());
    // At least one entry must name an icon, or the loop would have checked nothing.
    EXPECT_GT(conIcono, 0);
}

// What a window reports, such as the number of the document it stored, reaches the status bar.
TEST_F(frmPrincipalTest, AWindowsMessagesReachTheStatusBar)
{
    ventana->ejecutarComando(Comando::Albaranes);
    auto *albaranes = ventana->findChild<frmFacturacion *>(QStringLiteral("frmFacturacion"));
    ASSERT_NE(albaranes, nullptr);
    emit albaranes->MsgSB(QStringLiteral("Albarán 2/37 grabado."));
    // The status panel shows the message followed by one space.
    EXPECT_EQ(ventana->findChild<QLabel *>(QStringLiteral("panelMensajes"))->text(), QStringLiteral("Albarán 2/37 grabado. "));
}

TEST_F(frmPrincipalTest, ARegisteredWindowOpensForItsCommandWithTheSession)
{
    QList<int> tiposDoc;
    // Each builder records the tipoDoc it was given and makes a plain widget with the given object
    // name, titled with the company's name, so the tests see what the main window passes in.
    const auto ventanaDePrueba = [&tiposDoc](const char *nombre) {
        return [&tiposDoc, nombre](Sesion &sesion, const EntradaComando &entrada) -> QWidget * {
            tiposDoc << entrada.tipoDoc;
            auto *widget = new QWidget;
            widget->setObjectName(QString::fromLatin1(nombre));
            widget->setWindowTitle(sesion.cEmpresa->Nombre());
            return widget;
        };
    };
    // Only these three commands have builders in the new window.
    crear(1, {{Comando::Clientes, ventanaDePrueba("frmClientes")}, {Comando::Albaranes, ventanaDePrueba("frmFacturacion")},
              {Comando::Proformas, ventanaDePrueba("frmFacturacion")}});

    ventana->ejecutarComando(Comando::Clientes);
    EXPECT_EQ(open(QStringLiteral("frmClientes")), QStringList{QStringLiteral("Distribuciones Uno")});
    EXPECT_EQ(prueba->dialogos.count(), 0);

    ventana->ejecutarComando(Comando::Albaranes);
    ventana->ejecutarComando(Comando::Proformas);
    ventana->ejecutarComando(Comando::Proformas);
    // Clientes passes tipoDoc 0, Albaranes 2 and Proformas 4; the second Proformas builds nothing
    // and only the two sales windows stay open.
    EXPECT_EQ(tiposDoc, (QList<int>{0, 2, 4})) << "the shared window is built once";
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 2);
    ventana->ejecutarComando(Comando::Facturas);
    EXPECT_EQ(open(QStringLiteral("frmFacturacion")).size(), 2) << "a command without a line opens nothing";
    // Facturas has no builder in this table, so the message names it by its caption.
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("«Facturas» todavía no está disponible en esta versión."));
}

// A command whose window this version lacks says so in one box, by its caption, and shows
// nothing of how the program reaches its data.
TEST_F(frmPrincipalTest, ACommandNotBuiltYetSaysSoByItsCaption)
{
    struct Caso
    {
        int id;
        const char *comando;
    };
    const Caso casos[] = {
        {Comando::ContactosClientes, "Contactos de Clientes"},        // an outside module
        {Comando::DocumentosAnulados, "Documentos Anulados"},         // a module handed the user's restriction
        {Comando::ModificacionRapidaArticulos, nullptr},              // a module whose events the window listened to
        {Comando::VisorEntradas, nullptr},                            // a window of its own
        {Comando::Calendario, "Calendario"},
        {Comando::BloquearFechaVentas, "Bloquear Fecha de Ventas"},   // a procedure
    };
    // The database path must never show in a message, the window title or the status panel.
    const QString ruta = db->mainSettings().database;
    ASSERT_FALSE(ruta.isEmpty());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.id);
        prueba->dialogos.clear();
        ventana->ejecutarComando(caso.id);
        EXPECT_TRUE(area()->subWindowList().isEmpty()) << "no window opens";
        ASSERT_EQ(prueba->dialogos.count(), 1);
        const auto &mostrado = prueba->dialogos.shown().first();
        EXPECT_EQ(mostrado.icon, DialogIcon::Information);
        // Where the case gives no text, the caption in the command bar is expected, with its & and
        // ... removed.
        const QString comando = caso.comando ? QString::fromUtf8(caso.comando)
                                             : ventana->barra().caption(caso.id).remove(QLatin1Char('&')).remove(QStringLiteral("..."));
        EXPECT_EQ(mostrado.text, QStringLiteral("«%1» todavía no está disponible en esta versión.").arg(comando));
        EXPECT_FALSE(mostrado.text.contains(ruta));
    }
    for (const QString &visible : {ventana->windowTitle(), ventana->findChild<QLabel *>(QStringLiteral("panelMensajes"))->text()})
        EXPECT_FALSE(visible.contains(ruta) || visible.contains(prueba->sesion.cadenaConexion)) << visible.toStdString();
}

TEST_F(frmPrincipalTest, TheMainWindowOpensMaximisedFirstAndThenAsItWasLeft)
{
    // With no saved geometry the window opens maximised.
    EXPECT_TRUE(ventana->windowState() & Qt::WindowMaximized);

    ventana->setWindowState(Qt::WindowNoState);
    ventana->setGeometry(40, 30, 1100, 800);
    const QRect dejada = ventana->geometry();
    // Closing with Yes leaves this geometry behind, and the next crear must read it back
    // unmaximised.
    prueba->dialogos.answer(DialogButton::Yes);
    ventana->close();
    ASSERT_EQ(closed, 1);

    crear(1);
    EXPECT_FALSE(ventana->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(ventana->geometry(), dejada);
}

// A window that closes itself with its own button takes its frame with it: nothing empty stays
// in the area and the Ventana menu no longer lists it.
TEST_F(frmPrincipalTest, AWindowClosedWithItsOwnButtonLeavesTheVentanaMenu)
{
    // A QDialog that closes itself with reject, registered for ContactosClientes, so a dialog's
    // own close is checked as well as the catalogue and sales windows' buttons.
    const auto dialogo = [](Sesion &, const EntradaComando &) -> QWidget * {
        auto *widget = new QDialog;
        widget->setObjectName(QStringLiteral("dlgPrueba"));
        widget->setWindowTitle(QStringLiteral("Diálogo de prueba"));
        auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), widget);
        cancelar->setObjectName(QStringLiteral("cmdCancelar"));
        QObject::connect(cancelar, &QPushButton::clicked, widget, &QDialog::reject);
        return widget;
    };
    QHash<int, CrearVentana> ventanas = VentanasPrograma::todas();
    ventanas.insert(Comando::ContactosClientes, dialogo);
    crear(1, ventanas);

    struct Caso
    {
        int id;
        const char *boton;
    };
    const Caso casos[] = {{Comando::Clientes, "cmdCerrar"}, {Comando::Facturas, "cmdSalir"}, {Comando::ContactosClientes, "cmdCancelar"}};
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.boton);
        ventana->ejecutarComando(caso.id);
        ASSERT_EQ(area()->subWindowList().size(), 1);
        QWidget *abierta = area()->subWindowList().first()->widget();
        const QString titulo = abierta->windowTitle();
        // The Ventana menu must list exactly the one open window's title.
        EXPECT_EQ(menuVentana(), QStringList{titulo});

        auto *boton = abierta->findChild<QPushButton *>(QString::fromLatin1(caso.boton));
        ASSERT_NE(boton, nullptr);
        QTest::mouseClick(boton, Qt::LeftButton);
        QCoreApplication::processEvents();
        // After the click and the queued events, the sub-window frame must be gone, not just its
        // content.
        EXPECT_TRUE(area()->subWindowList().isEmpty());
        EXPECT_EQ(menuVentana(), QStringList());
    }

    ventana->ejecutarComando(Comando::Clientes);
    // Minimising hides the window but must not remove its sub-window.
    area()->subWindowList().first()->showMinimized();
    QCoreApplication::processEvents();
    EXPECT_EQ(area()->subWindowList().size(), 1) << "a minimised window stays";
}

TEST_F(frmPrincipalTest, WindowsOpenInsideTheVisibleArea)
{
    // A window larger than any screen; each of the 12 openings must still fit inside the viewport.
    const auto grande = [](Sesion &, const EntradaComando &) -> QWidget * {
        auto *widget = new QWidget;
        widget->resize(3000, 2000);
        return widget;
    };
    crear(1, {{Comando::Clientes, grande}});
    const QRect visible = area()->viewport()->rect();
    for (int i = 0; i < 12; ++i) {
        ventana->ejecutarComando(Comando::Clientes);
        QMdiSubWindow *sub = area()->subWindowList().last();
        EXPECT_TRUE(visible.contains(sub->geometry())) << i;
    }
}

// On a 1024 x 768 screen every catalogue window shows its buttons whole inside the window area.
TEST_F(frmPrincipalTest, MaintenanceWindowsKeepTheirButtonsVisibleOnASmallScreen)
{
    ventana->setWindowState(Qt::WindowNoState);
    ventana->resize(1024, 768);
    ventana->show();
    QCoreApplication::processEvents();
    const QRect visible = area()->viewport()->rect();
    for (int id : {Comando::Articulos, Comando::Clientes, Comando::Proveedores, Comando::Tarifas, Comando::Almacenes,
                   Comando::SeriesDocumentos, Comando::Agentes, Comando::FormasPago, Comando::Transportistas, Comando::Zonas,
                   Comando::RutasReparto, Comando::FamiliaArticulos, Comando::Ejercicios}) {
        ventana->ejecutarComando(id);
        QMdiSubWindow *sub = area()->activeSubWindow();
        ASSERT_NE(sub, nullptr) << id;
        QCoreApplication::processEvents();
        for (QPushButton *boton : sub->widget()->findChildren<QPushButton *>()) {
            // Buttons hidden within their window, or shown in a separate top-level window, are not
            // checked against the area.
            if (!boton->isVisibleTo(sub->widget()) || boton->window() != ventana.get())
                continue;
            // The button's rectangle is mapped into viewport coordinates so it can be compared
            // with the visible rectangle.
            const QRect enArea(boton->mapTo(area()->viewport(), QPoint(0, 0)), boton->size());
            EXPECT_TRUE(visible.contains(enArea)) << sub->widget()->objectName().toStdString() << " "
                                                  << boton->objectName().toStdString();
        }
        // Each window is closed before the next opens, so every one is checked alone as the active
        // window.
        sub->close();
    }
}

// Alt and a letter inside a window must not be taken by a menu of the main window as well.
TEST_F(frmPrincipalTest, NoWindowReusesTheAltLettersOfTheMainMenu)
{
    // Returns the Alt letter of a text in upper case, the character after the first single &; &&
    // is a literal & and is skipped. Tracing: Ve&ntana gives N, A&&B gives a null QChar, and a
    // trailing & gives null because nothing follows it.
    const auto letra = [](const QString &texto) -> QChar {
        for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
            if (texto.at(i) != QLatin1Char('&'))
                continue;
            if (texto.at(i + 1) != QLatin1Char('&'))
                return texto.at(i + 1).toUpper();
            ++i;
        }
        return {};
    };
    QSet<QChar> delMenu;
    for (QAction *action : ventana->menuBar()->actions())
        if (const QChar c = letra(action->text()); !c.isNull())
            delMenu.insert(c);
    ASSERT_TRUE(delMenu.contains(QLatin1Char('N'))) << "Ve&ntana";
    ASSERT_TRUE(delMenu.contains(QLatin1Char('C'))) << "&Compras y Almacén";

    // Opens a window for every registered command, then gathers the texts of labels, buttons,
    // group box titles and tab titles in each.
    const QList<int> registradas = VentanasPrograma::todas().keys();
    for (int id : registradas)
        ventana->ejecutarComando(id);
    ASSERT_GE(area()->subWindowList().size(), 3);
    QStringList repetidas;
    for (QMdiSubWindow *sub : area()->subWindowList()) {
        QStringList textos;
        for (QWidget *w : sub->widget()->findChildren<QWidget *>()) {
            if (auto *etiqueta = qobject_cast<QLabel *>(w))
                textos << etiqueta->text();
            else if (auto *boton = qobject_cast<QAbstractButton *>(w))
                textos << boton->text();
            else if (auto *grupo = qobject_cast<QGroupBox *>(w))
                textos << grupo->title();
            else if (auto *fichas = qobject_cast<QTabWidget *>(w))
                for (int i = 0; i < fichas->count(); ++i)
                    textos << fichas->tabText(i);
        }
        for (const QString &texto : textos)
            if (delMenu.contains(letra(texto)))
                repetidas << sub->widget()->objectName() + QStringLiteral(": ") + texto;
    }
    // The same text can appear more than once in one window, so repeats are listed only once.
    repetidas.removeDuplicates();
    EXPECT_TRUE(repetidas.isEmpty()) << repetidas.join(QStringLiteral(", ")).toStdString();
}

} // namespace
