#pragma once

#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "receipts/ui/frmEntradas_Almacen.h"
#include "support/AlAbrirse.h"
#include "support/SesionDePrueba.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// A purchase from supplier 7 into warehouse 1 of tests/data/receipts, typed with the keyboard alone.
// Article 1001 keeps lots and expiry and comes in boxes of 6; 1002 is loose; 1005 keeps serials;
// 1006 comes in sizes and colours.
class VentanaEntradasTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        for (const char *fichero : {"empresa.json", "articulos.json", "ventana.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        prueba = std::make_unique<SesionDePrueba>(*db);
        empresa = std::make_unique<clsEmpresa>(db->main, prueba->reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        prueba->sesion.cEmpresa = empresa.get();
        prueba->sesion.cEmpCont = empresa.get();
    }

    void TearDown() override
    {
        ventana.reset();
        prueba.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    frmEntradas_Almacen &abrir()
    {
        ventana = std::make_unique<frmEntradas_Almacen>(prueba->sesion);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    QWidget *control(const char *nombre) const
    {
        auto *widget = ventana->findChild<QWidget *>(QString::fromLatin1(nombre));
        EXPECT_NE(widget, nullptr) << nombre;
        return widget->focusProxy() ? widget->focusProxy() : widget;
    }
    QString texto(const char *nombre) const { return static_cast<QLineEdit *>(control(nombre))->text(); }
    QString etiqueta(const char *nombre) const { return ventana->findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }
    QPushButton *boton(const char *nombre) const { return ventana->findChild<QPushButton *>(QString::fromLatin1(nombre)); }
    // The control with the focus. A dialog that just closed gives activation back to the window
    // later; a user's next key goes to the window, so the test gives it back at once.
    QWidget *enfocado() const
    {
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(ventana.get());
        return QApplication::focusWidget() ? QApplication::focusWidget() : ventana->focusWidget();
    }
    QString foco() const
    {
        QWidget *w = enfocado();
        // A look-up field's editor answers for the field.
        while (w && w->objectName() == QLatin1String("codigo"))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    }

    // Types into the field that has the focus, then Enter.
    void teclear(const QString &texto)
    {
        QWidget *destino = enfocado();
        ASSERT_NE(destino, nullptr);
        QTest::keyClicks(destino, texto);
        QTest::keyClick(destino, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    void en(const char *nombre, const QString &texto)
    {
        control(nombre)->setFocus();
        teclear(texto);
    }

    // Date (today, by Enter on the empty field), supplier 7, document, then F5 to the article.
    void empezar(const QString &documento = QStringLiteral("ALB-1"))
    {
        en("txtFecha", QString());
        en("txtProv", QStringLiteral("7"));
        en("txtDocumento", documento);
        QTest::keyClick(enfocado(), Qt::Key_F5);
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
    }

    // An article line from the article field: each value then Enter, an empty text for Enter alone.
    void linea(const QStringList &valores)
    {
        for (const QString &valor : valores)
            teclear(valor);
    }

    // The lot dialog, when it opens, takes these.
    static void alPedirLote(const QString &lote, const QString &caducidad)
    {
        alAbrirse(QStringLiteral("frmLoteEntrada"), [lote, caducidad](QWidget *dialogo) {
            dialogo->findChild<QLineEdit *>(QStringLiteral("txtLote"))->setText(lote);
            dialogo->findChild<QLineEdit *>(QStringLiteral("txtCaducidad"))->setText(caducidad);
            dialogo->findChild<QPushButton *>(QStringLiteral("cmdAceptar"))->click();
        });
    }

    // 1001 by its supplier reference: 2 boxes of 6 and 5 loose at 4,15 less 10 %, lot L-2611.
    void lineaConLote()
    {
        alPedirLote(QStringLiteral("L-2611"), QStringLiteral("31/12/2027"));
        linea({QStringLiteral("QC-1"), QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4,15"), QStringLiteral("10"), QString()});
    }
    // 1002 by its code: 3 at 1,20.
    void lineaSuelta() { linea({QStringLiteral("1002"), QStringLiteral("3"), QStringLiteral("1,2"), QString(), QString()}); }

    QString celda(int fila, int columna) const
    {
        auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        return grid->model()->index(fila, columna).data().toString();
    }
    int filasGrid() const { return ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->rowCount(); }

    // The rows of a query of columnas columns, each as "a | b | c"; figures as Currency writes them,
    // whichever way the engine gives them.
    QStringList filas(const QString &sql, int columnas) const
    {
        ResultSet resultado = db->main.query(sql);
        QStringList lista;
        while (resultado.next()) {
            QStringList valores;
            for (int i = 0; i < columnas; ++i) {
                const QString valor = resultado.value(i).toString();
                const std::optional<Currency> cifra = Currency::parse(valor);
                valores << (cifra ? cifra->toString() : valor);
            }
            lista << valores.join(QStringLiteral(" | "));
        }
        return lista;
    }
    QStringList lineasTrabajo() const
    {
        return filas(QStringLiteral("SELECT Codigo, Num_Linea, Cod_Articulo, Bultos, Unidades, Precio, PDescuento FROM Entradas_Lineas_Temporal"
                                    " ORDER BY Codigo, Num_Linea"), 7);
    }
    QStringList lotesTrabajo() const
    {
        return filas(QStringLiteral("SELECT Num_Linea, Lote, Caducidad FROM Entradas_Lotes_Temporal ORDER BY Num_Linea"), 3);
    }

    QTemporaryDir dir;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<frmEntradas_Almacen> ventana;
};
