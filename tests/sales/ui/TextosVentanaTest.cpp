#include "sales/ui/VentanaVentasTest.h"

#include <QJsonObject>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using TextosVentanaTest = VentanaVentasTest;

// The hostile texts as the file has them: a field typed into with the keyboard takes no tab or
// line break, so their escapes are typed as they stand.
QStringList textosTecleables()
{
    QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/hostile-strings.txt"));
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    QStringList textos;
    for (const QString &linea : QString::fromUtf8(fichero.readAll()).split(QLatin1Char('\n')))
        if (!linea.isEmpty() && !linea.startsWith(QLatin1Char('#')))
            textos << linea;
    return textos;
}

// Types texto into destino as a keyboard does, a character (or a surrogate pair) a key: QTest's
// own typing takes only ASCII.
void escribir(QWidget *destino, const QString &texto)
{
    for (qsizetype i = 0; i < texto.size();) {
        const qsizetype largo = texto.at(i).isHighSurrogate() && i + 1 < texto.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, destino, Qt::Key_unknown, texto.mid(i, largo), Qt::NoModifier);
        i += largo;
    }
}

// What a field of that length keeps of texto: its start, without half a character at the end.
QString cortado(const QString &texto, int longitud)
{
    QString inicio = texto.left(longitud);
    if (inicio.size() < texto.size() && inicio.back().isHighSurrogate())
        inicio.chop(1);
    return inicio;
}

struct CampoTexto
{
    QString control;
    QString columna;
};

QList<CampoTexto> camposCabecera()
{
    QFile fichero(QStringLiteral(ZELVORIN_SOURCE_DIR "/tests/data/sales/campos/textos-cabecera.json"));
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    QList<CampoTexto> campos;
    for (const QJsonValue &valor : QJsonDocument::fromJson(fichero.readAll()).object().value(QStringLiteral("campos")).toArray())
        campos.append({valor[QStringLiteral("control")].toString(), valor[QStringLiteral("columna")].toString()});
    return campos;
}

// Every hostile text typed into every free-text field of the window, one delivery note a text:
// the header's texts, an article line's description and a comment line. The note stored with F9
// keeps each text as its field holds it, which is what was typed, cut only by the field's own
// length; the rest of the note is what the same note with plain texts gives.
TEST_P(TextosVentanaTest, EveryTextTypedIsStoredAsTyped)
{
    const QStringList hostiles = textosTecleables();
    const QList<CampoTexto> campos = camposCabecera();
    ASSERT_FALSE(hostiles.isEmpty());
    ASSERT_FALSE(campos.isEmpty());
    // Without a description of its own, the article's line takes the one typed.
    db->main.execute(QStringLiteral("UPDATE Articulos SET Descripcion = ? WHERE Cod_Empresa = 1 AND Codigo = 1002"), {QString()});
    // A customer whose delivery address is typed on each document.
    db->main.execute(QStringLiteral("UPDATE Clientes SET Tipo_Venta = 0 WHERE Cod_Empresa = 1 AND Codigo = 43"));
    abrir();

    std::optional<Currency> total;
    QStringList columnas;
    for (const CampoTexto &campo : campos)
        columnas << campo.columna;
    for (qsizetype n = 0; n < hostiles.size(); ++n) {
        const QString &hostil = hostiles.at(n);
        SCOPED_TRACE(hostil.left(60).toStdString());
        QLineEdit *cliente = campo("txtCliente");
        cliente->setFocus();
        cliente->selectAll();
        teclear(QStringLiteral("43"));

        QStringList cabecera;
        for (const CampoTexto &texto : campos) {
            QWidget *control = ventana->findChild<QWidget *>(texto.control);
            ASSERT_NE(control, nullptr) << texto.control.toStdString();
            control->setFocus();
            if (auto *edit = qobject_cast<QLineEdit *>(control)) {
                edit->selectAll();
                escribir(edit, hostil);
                EXPECT_EQ(edit->text(), cortado(hostil, edit->maxLength())) << texto.control.toStdString();
                cabecera << edit->text();
            } else {
                auto *parrafo = static_cast<QPlainTextEdit *>(control);
                parrafo->selectAll();
                escribir(parrafo, hostil);
                EXPECT_EQ(parrafo->toPlainText(), hostil) << texto.control.toStdString();
                cabecera << parrafo->toPlainText();
            }
        }

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
        teclear(QStringLiteral("1002"));
        ASSERT_EQ(foco(), QStringLiteral("txtNombre"));
        escribir(campo("txtNombre"), hostil);
        EXPECT_EQ(campo("txtNombre")->text(), hostil);
        QTest::keyClick(campo("txtNombre"), Qt::Key_Return);
        teclear(QStringLiteral("1"));
        ASSERT_EQ(foco(), QStringLiteral("txtCodigo")) << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();

        alAbrirse(QStringLiteral("frmComentario"), [&hostil](QWidget *editor) {
            escribir(editor->findChild<QWidget *>(QStringLiteral("txtComentario")), hostil);
            QTest::keyClick(editor->findChild<QWidget *>(QStringLiteral("cmdAceptar")), Qt::Key_Space);
        });
        ventana->findChild<QPushButton *>(QStringLiteral("cmdComent"))->click();
        QApplication::setActiveWindow(ventana.get());
        ASSERT_EQ(filasTrabajo().size(), 2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCoreApplication::processEvents();

        ResultSet nota = db->main.query(QStringLiteral("SELECT Cliente, Total, ") + columnas.join(QStringLiteral(", "))
                                            + QStringLiteral(" FROM Albaranes_F WHERE Codigo = ?"),
                                        {n + 1});
        ASSERT_TRUE(nota.next()) << prueba->dialogos.texts().join(QStringLiteral(" | ")).toStdString();
        QStringList guardada;
        for (const QString &columna : columnas)
            guardada << nota.text(columna);
        EXPECT_EQ(guardada, cabecera);
        EXPECT_EQ(nota.integer(QStringLiteral("Cliente")), 43);
        if (!total)
            total = nota.money(QStringLiteral("Total"));
        EXPECT_EQ(nota.money(QStringLiteral("Total")), *total) << "every note is the same line of 1.95";

        ResultSet lineas = db->main.query(QStringLiteral("SELECT Cod_Articulo, Unidades, Descripcion FROM Albaranes_F_Lineas "
                                                         "WHERE Codigo = ? ORDER BY Num_Linea"),
                                          {n + 1});
        QStringList guardadas;
        while (lineas.next())
            guardadas << QString::number(lineas.integer(QStringLiteral("Cod_Articulo"))) + QLatin1Char(' ')
                             + lineas.money(QStringLiteral("Unidades")).toString() + QLatin1Char(' ')
                             + lineas.text(QStringLiteral("Descripcion"));
        EXPECT_EQ(guardadas, (QStringList{QStringLiteral("1002 1 ") + hostil, QStringLiteral("-1 0 ") + hostil}));
    }
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")).toInt(), hostiles.size());
}

INSTANTIATE_ON_BOTH_ENGINES(TextosVentanaTest);

} // namespace
