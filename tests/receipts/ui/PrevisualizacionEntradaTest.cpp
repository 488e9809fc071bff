#include "receipts/ui/VentanaEntradasTest.h"

#include "printing/ui/frmView.h"

namespace {

// The receipt being typed, as the report viewer shows it.
class PrevisualizacionEntradaTest : public VentanaEntradasTest
{
protected:
    void SetUp() override
    {
        VentanaEntradasTest::SetUp();
        // With the IGIC rates, and the company's templates the program's own.
        QFile datos(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/impresion/datos.json"));
        ASSERT_TRUE(datos.open(QIODevice::ReadOnly));
        DataLoader::load(db->main, db->accounting, QJsonDocument::fromJson(datos.readAll()).array());
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
    }

    // Presses cmdImprimir; the pages the viewer opened with, which is then closed.
    QString previsualizar()
    {
        QString visto;
        alAbrirse(QStringLiteral("frmView"), [&visto](QWidget *dialogo) {
            auto *visor = static_cast<frmView *>(dialogo);
            visto = visor->documento().dump();
            visor->reject();
        });
        boton("cmdImprimir")->click();
        return visto;
    }
};

// Laid out from the lines the window holds, without staging a row anywhere: the page list of
// tests/data/receipts/impresion/previsualizacion/esperado.txt (ZELVORIN_WRITE_GOLDEN=1 writes it).
TEST_P(PrevisualizacionEntradaTest, ImprimirMuestraEnElVisorLaEntradaQueSeTeclea)
{
    abrir();
    empezar(QStringLiteral("ALB-2612"));
    lineaConLote();
    lineaSuelta();
    const QStringList trabajo = lineasTrabajo();
    const qint64 antes = db->main.statementCount();
    prueba->dialogos.clear();
    const QString paginas = previsualizar();
    EXPECT_EQ(prueba->dialogos.texts(), QStringList());
    EXPECT_EQ(db->main.statementCount() - antes, 1) << "only the company is read";
    EXPECT_EQ(lineasTrabajo(), trabajo);

    const QString esperado = QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/receipts/impresion/previsualizacion/esperado.txt");
    if (qEnvironmentVariableIsSet("ZELVORIN_WRITE_GOLDEN")) {
        QFile salida(esperado);
        ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Truncate));
        salida.write(paginas.toUtf8());
    }
    QFile fichero(esperado);
    ASSERT_TRUE(fichero.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(fichero.readAll()), paginas);
}

// A receipt in a foreign currency has no preview template in this version: it says so and opens nothing.
TEST_P(PrevisualizacionEntradaTest, UnaEntradaEnDivisaDiceQueSuVistaPreviaNoEstaDisponible)
{
    empresa->setParametro(QStringLiteral("Habilitar_Divisa"), true);
    db->main.execute(QStringLiteral("INSERT INTO Divisa (Codigo, Nombre) VALUES (1, 'Euro'), (2, 'Dólar')"));
    abrir();
    auto *divisa = ventana->findChild<QComboBox *>(QStringLiteral("cboDivisa"));
    ASSERT_NE(divisa, nullptr);
    ASSERT_GT(divisa->count(), 1);
    divisa->setCurrentIndex(1);
    emit divisa->activated(1);
    static_cast<QLineEdit *>(control("txtDivisa"))->setText(QStringLiteral("1,1"));
    empezar();
    lineaSuelta();
    ASSERT_EQ(filasGrid(), 1);
    prueba->dialogos.clear();
    bool abierto = false;
    alAbrirse(QStringLiteral("frmView"), [&abierto](QWidget *visor) {
        abierto = true;
        static_cast<QDialog *>(visor)->reject();
    });
    boton("cmdImprimir")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(abierto);
    EXPECT_EQ(prueba->dialogos.texts(),
              QStringList{QStringLiteral("La vista previa de entradas en divisa («Compras previsualizar2») todavía no está disponible en esta versión.")});
}

INSTANTIATE_ON_BOTH_ENGINES(PrevisualizacionEntradaTest);

} // namespace
