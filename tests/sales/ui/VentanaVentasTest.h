/*
 * Fixture for the sales-window UI tests. SetUp installs the schema on the engine under test, loads
 * the sales JSON data, loads company 1 and sets its parameters, then gives the test session raw
 * pointers to that company. abrir() then builds and activates a frmFacturacion on that session.
 * The helpers drive the window from the keyboard through whichever widget has the focus, and read
 * back its fields, labels, grid cells and the working lines table. TearDown destroys the window,
 * then the session, then the company, the reverse of the order in which each was built from the
 * one before.
 */
#pragma once

#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "sales/ui/frmFacturacion.h"
#include "support/AlAbrirse.h"
#include "support/SesionDePrueba.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

// A billable delivery note of customer 43 of tests/data/sales/ventana.json, with the articles,
// tariffs, stock and lots of tests/data/sales/lineas.json, typed with the keyboard alone.
class VentanaVentasTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Keeps any configuration read or written through XDG_CONFIG_HOME inside this test's
        // temporary directory, which QTemporaryDir removes when the fixture is destroyed.
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        // Both files are loaded in this order; each file's JSON array goes to DataLoader with both
        // the main and the accounting connection.
        for (const char *fichero : {"ventana.json", "lineas.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        prueba = std::make_unique<SesionDePrueba>(*db);
        empresa = std::make_unique<clsEmpresa>(db->main, prueba->reloj);
        empresa->setCodigo(1);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no parameter is
        // set and no window is opened on a company that failed to load.
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // Price and discount come from the tariffs: quantity and Enter commit the line.
        empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), false);
        empresa->setParametro(QStringLiteral("FactExt_BloquearDtoLinea"), 1);
        empresa->setParametro(QStringLiteral("Facturar_sStock"), 0);
        empresa->setParametro(QStringLiteral("Almacen_PD_User"), 1);
        // The warehouse keeps lots, so a lot article asks for its lot.
        db->main.execute(QStringLiteral("UPDATE Almacenes SET Control_Lotes = ? WHERE Cod_Empresa = 1 AND Codigo = 1"), {true});
        // The session holds raw pointers to empresa in both cEmpresa and cEmpCont, which is why
        // TearDown resets the session before the company.
        prueba->sesion.cEmpresa = empresa.get();
        prueba->sesion.cEmpCont = empresa.get();
    }

    void TearDown() override
    {
        // Reverse of construction: the window is built from the session, and the session points at
        // the company.
        ventana.reset();
        prueba.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    // Each call replaces any window from an earlier call. EXPECT rather than ASSERT lets the
    // caller still get the reference if activation times out.
    frmFacturacion &abrir(int tipoDoc = 2)
    {
        ventana = std::make_unique<frmFacturacion>(prueba->sesion, tipoDoc);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    // Records a non-fatal failure and returns null when no QLineEdit has that object name.
    QLineEdit *campo(const char *nombre) const
    {
        auto *edit = ventana->findChild<QLineEdit *>(QString::fromLatin1(nombre));
        EXPECT_NE(edit, nullptr) << nombre;
        return edit;
    }
    QString etiqueta(const char *nombre) const { return ventana->findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }
    // Gives an empty string when no widget has the focus, so focus checks compare against ""
    // instead of calling through null.
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Types into the field that has the focus, then Enter.
    void teclear(const QString &texto)
    {
        // keyClicks sends each character as a key event to the focused widget. processEvents
        // afterwards runs what Enter queued, so a following foco() sees where the focus went.
        QWidget *destino = QApplication::focusWidget();
        ASSERT_NE(destino, nullptr);
        QTest::keyClicks(destino, texto);
        QTest::keyClick(destino, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // A button's Alt shortcut, from the field that has the focus; the button is pressed a moment later.
    static void atajo(Qt::Key tecla)
    {
        // qWait keeps the event loop running for 200 ms, so the delayed press happens before the
        // caller looks at the result.
        QTest::keyClick(QApplication::focusWidget(), tecla, Qt::AltModifier);
        QTest::qWait(200);
    }

    // The customer, then F5 to the article code.
    void empezar()
    {
        // ASSERT_EQ below returns only from this helper, not from the test that called it.
        campo("txtCliente")->setFocus();
        teclear(QStringLiteral("43"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
    }

    QString celda(int fila, int columna) const
    {
        // Reads through the grid's model with the default display role, so the text is what the
        // grid shows, not the stored column value.
        auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        return grid->model()->index(fila, columna).data().toString();
    }

    QStringList filasTrabajo() const
    {
        // Reads the working table, not the stored note. It gives one string per line, ordered by
        // line number, as "Num_Linea | Cod_Articulo | Bultos | Unidades | Precio | Descripcion",
        // with Unidades and Precio formatted by Currency::toString.
        ResultSet filas = db->main.query(QStringLiteral("SELECT Num_Linea, Cod_Articulo, Bultos, Unidades, Precio, Descripcion "
                                                        "FROM Temp_FactExt_Lineas ORDER BY Num_Linea"));
        QStringList lista;
        while (filas.next())
            lista.append(QStringList{QString::number(filas.integer(QStringLiteral("Num_Linea"))),
                                     QString::number(filas.integer(QStringLiteral("Cod_Articulo"))),
                                     QString::number(filas.integer(QStringLiteral("Bultos"))), filas.money(QStringLiteral("Unidades")).toString(),
                                     filas.money(QStringLiteral("Precio")).toString(), filas.text(QStringLiteral("Descripcion"))}
                             .join(QStringLiteral(" | ")));
        return lista;
    }

    // Created with the fixture, before SetUp points XDG_CONFIG_HOME inside it.
    QTemporaryDir dir;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<frmFacturacion> ventana;
};
