/*
 * Tests the list menu installed on a QTableView. The fixture gives the grid a three-column model,
 * hides its middle column, resizes the others and installs the menu with CRPrintGrid settings and
 * a fixed date. Tests trigger actions by object name through pulsar, answer the file dialog
 * through ScriptedDialogService, and then check the files written and the messages shown. One test
 * checks the layout SalidaListado::presentacionDe reads from the grid.
 */
#include "printing/ui/MenuRejilla.h"
#include "printing/ui/SalidaListado.h"
#include "printing/ListadoDePrueba.h"
#include "support/ScriptedDialogService.h"

#include <QAction>
#include <QFile>
#include <QPrinterInfo>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A grid as a window shows it: a hidden column and resized ones, with the list menu on it.
class MenuRejillaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The comma in "O'Brien, S.L." and the Ñ in "Ñandú" test CSV quoting and UTF-8 output.
        modelo = modeloRejilla({QStringLiteral("Código"), QStringLiteral("Interna"), QStringLiteral("Cliente")},
                               {{1, QStringLiteral("x"), QStringLiteral("O'Brien, S.L.")}, {2, QStringLiteral("y"), QStringLiteral("Ñandú")}});
        rejilla.setModel(modelo.get());
        // The hidden "Interna" column must be left out of exports.
        rejilla.setColumnHidden(1, true);
        rejilla.setColumnWidth(0, 80);
        rejilla.setColumnWidth(2, 200);
        CRPrintGrid ajustes;
        ajustes.Titulo = QStringLiteral("Clientes");
        ajustes.Empresa_Ruta = QStringLiteral(ZELVORIN_SOURCE_DIR "/resources");
        MenuRejilla::instalar(&rejilla, dialogos, ajustes, QDate(2026, 12, 13));
    }

    void pulsar(const char *accion)
    {
        // Finds the action among the grid's children by object name. It must also be in the grid's
        // action list for the grid's menu to offer it.
        QAction *a = rejilla.findChild<QAction *>(QString::fromLatin1(accion));
        // A fatal assertion here ends only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_NE(a, nullptr) << accion;
        EXPECT_TRUE(rejilla.actions().contains(a));
        a->trigger();
    }

    std::unique_ptr<QStandardItemModel> modelo;
    QTableView rejilla;
    ScriptedDialogService dialogos;
    // The folder and the files exported into it are deleted when the fixture is destroyed.
    QTemporaryDir carpeta;
};

TEST_F(MenuRejillaTest, LaPresentacionLlevaLosAnchosEnTwipsYLasOcultas)
{
    const PresentacionRejilla presentacion = SalidaListado::presentacionDe(rejilla);
    ASSERT_EQ(presentacion.anchos.size(), 3);
    // Pixels become twips as px * 1440 / dpi in integer arithmetic; at 96 dpi, 80 px is 1200 twips
    // and 200 px is 3000.
    EXPECT_EQ(presentacion.anchos[0], 80 * 1440 / rejilla.logicalDpiX());
    EXPECT_EQ(presentacion.anchos[2], 200 * 1440 / rejilla.logicalDpiX());
    // The hidden column still has a width entry, since there are three, and is marked in ocultas
    // by its index.
    EXPECT_EQ(presentacion.ocultas, QSet<int>{1});
}

TEST_F(MenuRejillaTest, ExportaLaRejillaComoSeVeACsv)
{
    const QString fichero = carpeta.filePath(QStringLiteral("clientes.csv"));
    // The next file dialog returns this path, and its .csv extension picks the format.
    dialogos.answerFile(fichero);
    pulsar("actExportar");
    // A single dialog means only the file dialog appeared and no error message followed; on
    // failure the last message text is printed.
    ASSERT_EQ(dialogos.count(), 1) << dialogos.lastText().toStdString();
    QFile csv(fichero);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark and has CRLF line ends. It skips the hidden
    // column, quotes the field holding a comma and leaves the apostrophe unquoted.
    EXPECT_EQ(csv.readAll(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("Código,Cliente\r\n1,\"O'Brien, S.L.\"\r\n2,Ñandú\r\n").toUtf8());
}

TEST_F(MenuRejillaTest, ExportaAXlsxSegunElNombreElegido)
{
    const QString fichero = carpeta.filePath(QStringLiteral("clientes.xlsx"));
    dialogos.answerFile(fichero);
    pulsar("actExportar");
    QFile libro(fichero);
    ASSERT_TRUE(libro.open(QIODevice::ReadOnly));
    // An .xlsx file is a ZIP archive, so it starts with "PK"; the chosen name's extension alone
    // decides the format.
    EXPECT_TRUE(libro.read(2) == "PK");
}

TEST_F(MenuRejillaTest, ImprimirSinImpresoraLoDiceYNoHaceNadaMas)
{
    // The no-printer message can only appear on a machine without a default printer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this workstation has a printer";
    pulsar("actImprimir");
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("No hay ninguna impresora instalada en este equipo. Instale una impresora o exporte el informe a PDF."));
}

}
