#include "sales/ui/VentanaVentasTest.h"

#include <QJsonObject>

namespace {

// The figures and the article code typed into the entry line and the grid: cases in
// tests/data/sales/campos/.
class CamposEntradaTest : public VentanaVentasTest
{
protected:
    static QJsonObject datos(const char *nombre)
    {
        QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/campos/") + QString::fromLatin1(nombre));
        EXPECT_TRUE(fichero.open(QIODevice::ReadOnly)) << nombre;
        return QJsonDocument::fromJson(fichero.readAll()).object();
    }
    static QString texto(const QJsonObject &caso, const char *clave) { return caso.value(QLatin1String(clave)).toString(); }

    // The message the case expects after the count of messages before, or none when it gives none.
    void avisoDelCaso(const QJsonObject &caso, qsizetype avisos)
    {
        const QString aviso = texto(caso, "aviso");
        if (aviso.isEmpty()) {
            EXPECT_EQ(prueba->dialogos.count(), avisos) << prueba->dialogos.lastText().toStdString();
        } else {
            ASSERT_EQ(prueba->dialogos.count(), avisos + 1);
            EXPECT_EQ(prueba->dialogos.lastText(), aviso);
        }
    }

    // The grid's cell, edited with F2 and the text typed, then Enter.
    void editarCelda(int columna, const QString &valor)
    {
        auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, columna));
        QTest::keyClick(grid, Qt::Key_F2);
        ASSERT_EQ(foco(), QStringLiteral("txtEditarGrid"));
        teclear(valor);
    }
};

// A text that is not a number, or a figure outside the field's limits, is refused by the field at
// once: emptied, the focus kept, with the message the case gives; nothing is committed.
TEST_P(CamposEntradaTest, TheEntryLineRefusesWhatIsNoFigureForItsField)
{
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    empresa->setParametro(QStringLiteral("FactExt_BloquearDtoLinea"), 0);
    for (const QJsonValue &valor : datos("linea-entrada.json").value(QStringLiteral("casos")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(texto(caso, "nombre").toStdString());
        empresa->setParametro(QStringLiteral("FactExt_MaxDtoPLin"), caso.value(QStringLiteral("maximo")).toString(QStringLiteral("10")));
        abrir();
        empezar();
        teclear(QStringLiteral("1001"));
        for (const QJsonValue &antes : caso.value(QStringLiteral("antes")).toArray())
            teclear(antes.toString());
        const QString nombre = texto(caso, "campo");
        ASSERT_EQ(foco(), nombre);
        QLineEdit *destino = campo(nombre.toLatin1().constData());
        destino->selectAll();
        const qsizetype avisos = prueba->dialogos.count();
        teclear(texto(caso, "texto"));

        EXPECT_EQ(foco(), nombre);
        EXPECT_TRUE(destino->text().isEmpty()) << destino->text().toStdString();
        avisoDelCaso(caso, avisos);
        EXPECT_TRUE(filasTrabajo().isEmpty());
    }
}

// A figure left in a field with the mouse is checked when the line is committed.
TEST_P(CamposEntradaTest, AFigureNotEnteredIsCheckedOnTheCommit)
{
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("3"));
    ASSERT_EQ(foco(), QStringLiteral("txtPvp"));
    QLineEdit *pvp = campo("txtPvp");
    pvp->selectAll();
    QTest::keyClicks(pvp, QStringLiteral("1,9O"));
    campo("txtImporte")->setFocus();
    QTest::keyClick(campo("txtImporte"), Qt::Key_Return);

    EXPECT_EQ(prueba->dialogos.lastText(), QStringLiteral("«Pvp» debe ser un número, como 12,50."));
    EXPECT_EQ(foco(), QStringLiteral("txtPvp"));
    EXPECT_TRUE(pvp->text().isEmpty());
    EXPECT_TRUE(filasTrabajo().isEmpty());
}

// A value typed into the grid passes the entry line's own rules: the same messages, the same
// silent limits; a refused one leaves the line and the totals as they were.
TEST_P(CamposEntradaTest, AGridEditPassesTheRulesOfTheEntryLine)
{
    empresa->setParametro(QStringLiteral("FactExt_ModificarEnGrid"), true);
    empresa->setParametro(QStringLiteral("FactExterna_CambiarPvp"), true);
    empresa->setParametro(QStringLiteral("FactExt_BloquearDtoLinea"), 0);
    empresa->setParametro(QStringLiteral("FactExt_MaxDtoPLin"), 10);
    abrir();
    empezar();
    for (const char *tecleado : {"1002", "4", "", ""})
        teclear(QString::fromLatin1(tecleado));
    ASSERT_EQ(filasTrabajo(), QStringList{"1 | 1002 | 0 | 4 | 1.95 | Gofio de millo 1 kg"});
    ASSERT_EQ(etiqueta("lblTotal"), QStringLiteral("7,80"));

    QString total = etiqueta("lblTotal");
    QStringList filas = filasTrabajo();
    for (const QJsonValue &valor : datos("rejilla.json").value(QStringLiteral("casos")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(texto(caso, "nombre").toStdString());
        const qsizetype avisos = prueba->dialogos.count();
        editarCelda(caso.value(QStringLiteral("columna")).toInt(), texto(caso, "texto"));

        if (caso.contains(QStringLiteral("total"))) {
            EXPECT_EQ(prueba->dialogos.count(), avisos) << prueba->dialogos.lastText().toStdString();
            EXPECT_EQ(etiqueta("lblTotal"), texto(caso, "total"));
            total = etiqueta("lblTotal");
            filas = filasTrabajo();
            continue;
        }
        avisoDelCaso(caso, avisos);
        EXPECT_EQ(etiqueta("lblTotal"), total);
        EXPECT_EQ(filasTrabajo(), filas);
    }
}

// A code is an article's code or one of the bar codes the catalogue holds, of any length; one
// that is neither is told and the code field emptied.
TEST_P(CamposEntradaTest, TheCodeFieldTakesArticleCodesAndBarCodes)
{
    const QJsonObject tabla = datos("codigos-barras.json");
    DataLoader::load(db->main, db->accounting, tabla.value(QStringLiteral("tablas")).toArray());
    abrir();
    empezar();
    QLineEdit *codigo = campo("txtCodigo");
    for (const QJsonValue &valor : tabla.value(QStringLiteral("casos")).toArray()) {
        const QJsonObject caso = valor.toObject();
        SCOPED_TRACE(texto(caso, "nombre").toStdString());
        codigo->setFocus();
        codigo->selectAll();
        prueba->dialogos.clear();
        teclear(texto(caso, "tecleado"));

        if (caso.contains(QStringLiteral("descripcion"))) {
            EXPECT_EQ(campo("txtNombre")->text(), texto(caso, "descripcion"));
            EXPECT_EQ(prueba->dialogos.count(), 0) << prueba->dialogos.lastText().toStdString();
            EXPECT_NE(foco(), QStringLiteral("txtCodigo")) << "the line goes on to its figures";
        } else {
            ASSERT_EQ(prueba->dialogos.count(), 1);
            EXPECT_EQ(prueba->dialogos.lastText(), texto(caso, "aviso"));
            EXPECT_TRUE(codigo->text().isEmpty());
            EXPECT_TRUE(campo("txtNombre")->text().isEmpty());
            EXPECT_EQ(foco(), QStringLiteral("txtCodigo"));
        }
    }
    EXPECT_TRUE(filasTrabajo().isEmpty());
}

INSTANTIATE_ON_BOTH_ENGINES(CamposEntradaTest);

} // namespace
