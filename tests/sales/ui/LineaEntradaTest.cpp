#include "components/context/clsEmpresa.h"
#include "platform/schema/DataLoader.h"
#include "platform/schema/ParameterCatalogue.h"
#include "sales/ui/frmFacturacion.h"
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

namespace {

// A billable delivery note of customer 43 of tests/data/sales/ventana.json, with the articles,
// tariffs, stock and lots of tests/data/sales/lineas.json, typed with the keyboard alone.
class LineaEntradaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        db->installSchema();
        ParameterCatalogue::install(db->main, ParameterCatalogue::bundled());
        for (const char *fichero : {"ventana.json", "lineas.json"}) {
            QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/") + QString::fromLatin1(fichero));
            ASSERT_TRUE(datos.open(QIODevice::ReadOnly)) << fichero;
            DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        }
        prueba = std::make_unique<SesionDePrueba>(*db);
        empresa = std::make_unique<clsEmpresa>(db->main, prueba->reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        // Price and discount come from the tariffs: quantity and Enter commit the line.
        empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), false);
        empresa->setParametro(QStringLiteral("FactExt_BloquearDtoLinea"), 1);
        empresa->setParametro(QStringLiteral("Facturar_sStock"), 0);
        empresa->setParametro(QStringLiteral("Almacen_PD_User"), 1);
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

    frmFacturacion &abrir(int tipoDoc = 2)
    {
        ventana = std::make_unique<frmFacturacion>(prueba->sesion, tipoDoc);
        ventana->show();
        QApplication::setActiveWindow(ventana.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(ventana.get()));
        return *ventana;
    }

    QLineEdit *campo(const char *nombre) const
    {
        auto *edit = ventana->findChild<QLineEdit *>(QString::fromLatin1(nombre));
        EXPECT_NE(edit, nullptr) << nombre;
        return edit;
    }
    QString etiqueta(const char *nombre) const { return ventana->findChild<QLabel *>(QString::fromLatin1(nombre))->text(); }
    QString foco() const { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    // Types into the field that has the focus, then Enter.
    void teclear(const QString &texto)
    {
        QWidget *destino = QApplication::focusWidget();
        ASSERT_NE(destino, nullptr);
        QTest::keyClicks(destino, texto);
        QTest::keyClick(destino, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    // The customer, then F5 to the article code.
    void empezar()
    {
        campo("txtCliente")->setFocus();
        teclear(QStringLiteral("43"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
    }

    QString celda(int fila, int columna) const
    {
        auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        return grid->model()->index(fila, columna).data().toString();
    }

    QStringList filasTrabajo() const
    {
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

    QTemporaryDir dir;
    std::unique_ptr<SesionDePrueba> prueba;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<frmFacturacion> ventana;
};

TEST_P(LineaEntradaTest, ADeliveryNoteIsTypedWithTheKeyboardAlone)
{
    abrir();
    empezar();

    // Sold by the box: code, Enter, boxes, Enter, loose units, Enter.
    teclear(QStringLiteral("1001"));
    EXPECT_EQ(campo("txtNombre")->text(), QStringLiteral("Agua mineral 1,5 l"));
    EXPECT_EQ(campo("txtPvp")->text(), QStringLiteral("2,50"));
    EXPECT_EQ(foco(), QStringLiteral("txtBultos")) << "six to a box";
    teclear(QStringLiteral("2"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades"));
    teclear(QStringLiteral("3"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo")) << "the line is committed and the code is next: "
                                                   << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(campo("txtNombre")->text().isEmpty());

    teclear(QStringLiteral("1002"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades")) << "no boxes for an article without units per box";
    teclear(QStringLiteral("5"));

    // More than the stock is refused and the quantity typed again.
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("10"));
    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("No hay stock suficiente para realizar la venta.\r\nStock disponible: 8,00"));
    EXPECT_EQ(foco(), QStringLiteral("txtUnidades"));
    EXPECT_TRUE(campo("txtUnidades")->text().isEmpty());
    teclear(QStringLiteral("8"));
    EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));

    EXPECT_EQ(filasTrabajo(), (QStringList{"1 | 1001 | 2 | 15 | 2.5 | Agua mineral 1,5 l", "2 | 1002 | 0 | 5 | 1.95 | Gofio de millo 1 kg",
                                           "3 | 1004 | 0 | 8 | 2.15 | Mojo picón 200 g"}));
    EXPECT_EQ(celda(0, 2), QStringLiteral("1001"));
    EXPECT_EQ(celda(0, 3), QStringLiteral("Agua mineral 1,5 l"));
    EXPECT_EQ(celda(0, 14), QStringLiteral("2"));
    EXPECT_EQ(celda(0, 19), QStringLiteral("37,50"));
    EXPECT_EQ(celda(2, 19), QStringLiteral("17,20"));

    // 37.50 + 9.75 + 17.20 = 64.45, less the customer's 3 %, per tax type:
    // 7 %: 54.70 - 1.64 = 53.06, quota 3.71; 3 %: 9.75 - 0.29 = 9.46, quota 0.28.
    EXPECT_EQ(etiqueta("lblTotal"), QStringLiteral("64,45"));
    EXPECT_EQ(etiqueta("lblCantidad"), QStringLiteral("28,000"));
    EXPECT_EQ(etiqueta("lblImpuestos"), QStringLiteral("3,99"));
    EXPECT_EQ(etiqueta("lblTotalDocumento"), QStringLiteral("66,51"));
    EXPECT_EQ(etiqueta("lblInfoTipoImpuesto"), QStringLiteral("- Impuesto a aplicar: IGIC -"));
}

INSTANTIATE_ON_BOTH_ENGINES(LineaEntradaTest);

} // namespace
