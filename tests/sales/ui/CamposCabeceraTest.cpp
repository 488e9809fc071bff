/*
 * Checks that CamposCabecera maps every header field of the sales window to a control. It also
 * checks that showing a header and reading it back gives the same header, and that codes and
 * figures are read trimmed.
 */
#include "sales/ui/VentanaVentasTest.h"

#include "sales/ui/CamposCabecera.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace {

using CamposCabeceraTest = VentanaVentasTest;

TEST_P(CamposCabeceraTest, EveryFieldOfTheHeaderIsAControlOfTheWindow)
{
    // sinControl lists the header fields that have no control in the opened window, so an empty
    // list means every field is covered.
    EXPECT_EQ(CamposCabecera::sinControl(abrir()), QStringList());
}

TEST_P(CamposCabeceraTest, TheHeaderShownReadsBackAsItWas)
{
    const CamposCabecera campos(abrir());
    // Starting from what the window reads keeps every field not set below at its shown value, so
    // the final equality tests only the round trip.
    CabeceraVenta cabecera = campos.leer();
    cabecera.serie = 3;
    cabecera.fecha = QDate(2024, 3, 5);
    cabecera.cliente = 43;
    cabecera.agente = 0;
    // Raw amounts are in ten-thousandths, as the expected texts show: 25000 shows as "2,50" and
    // 125000 as "12,50".
    cabecera.agenteComV = Currency::fromRaw(25000);
    cabecera.dto1 = Currency::fromRaw(125000);
    cabecera.tGdf = CabeceraVenta::Porcentaje;
    cabecera.portes = CabeceraVenta::Debidos;
    cabecera.entrega.nombre = QStringLiteral("Bodega Norte");
    cabecera.entrega.nif = QStringLiteral("B12345678");
    cabecera.observ = QStringLiteral("Entregar por la mañana\nllamar antes");
    cabecera.transpVolumen = 1.25;
    cabecera.transpPeso = 80.5;
    cabecera.recogerEnAlmacen = true;
    cabecera.decorador = 0;
    cabecera.refCliente = 9876543210LL;
    cabecera.porcIncremento = Currency::fromRaw(30000);

    campos.mostrar(cabecera);

    // A code of 0 is an empty field; amounts and measures show the decimal comma.
    const std::pair<const char *, QString> textos[] = {
        {"txtSerie", QStringLiteral("3")},          {"txtFecha", QStringLiteral("05/03/2024")},
        {"txtAgente", QString()},                   {"txtAgente_ComV", QStringLiteral("2,50")},
        {"txtDto1", QStringLiteral("12,50")},       {"txtEnt_Nombre", QStringLiteral("Bodega Norte")},
        {"txtTranspVolumen", QStringLiteral("1,250")}, {"txtTranspPeso", QStringLiteral("80,500")},
        {"txtDecorador", QStringLiteral("0")},      {"txtRefCliente", QStringLiteral("9876543210")},
        {"txtIncremento", QStringLiteral("3,00")}};
    // Agente 0 shows as empty but Decorador 0 shows as "0", so not every code field blanks a zero;
    // volume and weight show three decimals.
    for (const auto &[nombre, texto] : textos)
        EXPECT_EQ(campo(nombre)->text(), texto) << nombre;
    EXPECT_EQ(ventana->findChild<QComboBox *>(QStringLiteral("cboPortes"))->currentIndex(), CabeceraVenta::Debidos);
    EXPECT_EQ(ventana->findChild<QComboBox *>(QStringLiteral("cboTGDF"))->currentData().toInt(), CabeceraVenta::Porcentaje);
    EXPECT_TRUE(ventana->findChild<QCheckBox *>(QStringLiteral("chkRecogerenAlmacen"))->isChecked());
    EXPECT_EQ(ventana->findChild<QPlainTextEdit *>(QStringLiteral("txtObserv"))->toPlainText(), cabecera.observ);

    // Reading the shown controls back must give exactly the header that was shown, with every
    // field included.
    EXPECT_EQ(campos.leer(), cabecera);
}

// Codes and figures are read trimmed; a text is what was typed, spaces and all.
TEST_P(CamposCabeceraTest, CodesAndFiguresAreReadTrimmedAndTextsAsTyped)
{
    const CamposCabecera campos(abrir());
    campo("txtCliente")->setText(QStringLiteral(" 43 "));
    campo("txtEnt_Nombre")->setText(QStringLiteral("  Bodega Norte "));
    campo("txtDto2")->setText(QStringLiteral(" 7,25"));

    const CabeceraVenta cabecera = campos.leer();
    EXPECT_EQ(cabecera.cliente, 43);
    EXPECT_EQ(cabecera.entrega.nombre, QStringLiteral("  Bodega Norte "));
    // " 7,25" is trimmed and read with the decimal comma, giving raw 72500.
    EXPECT_EQ(cabecera.dto2, Currency::fromRaw(72500));
}

// Runs both tests once for each engine the macro covers.
INSTANTIATE_ON_BOTH_ENGINES(CamposCabeceraTest);

} // namespace
