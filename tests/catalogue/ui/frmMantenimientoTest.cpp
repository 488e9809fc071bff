/*
 * Drives frmMantenimiento, the maintenance window built from a DescripcionTabla, through focus
 * changes, typing and button clicks against the test company's database. Fixture helpers find
 * controls by object name. They open a record by typing its code and Enter into txtCodigo, and
 * type into a field or grid cell after showing the tab that holds it. Tests save records, then
 * reopen a new window to compare what comes back. They check messages and their order through
 * ScriptedDialogService, whose queued answers reply to the window's questions, and they query the
 * database to confirm what was or was not written.
 */
#include "catalogue/MaestrosDePrueba.h"
#include "catalogue/Descripciones.h"
#include "catalogue/ui/CampoBusqueda.h"
#include "catalogue/ui/Teclado.h"
#include "catalogue/ui/frmMantenimiento.h"
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "support/TextosHostiles.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace {

class frmMantenimientoTest : public CatalogoDePruebaTest
{
protected:
    // The window was built on db->main and *empresa, so it is destroyed before the base fixture
    // tears them down.
    void TearDown() override
    {
        ventana.reset();
        CatalogoDePruebaTest::TearDown();
    }

    frmMantenimiento *abrir(const DescripcionTabla &descripcion)
    {
        // Assigning destroys any earlier window, so a reopened window loads its values from the
        // database rather than keeping them in widgets.
        ventana = std::make_unique<frmMantenimiento>(db->main, descripcion, *empresa, dialogos);
        ventana->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(ventana.get()));
        QApplication::setActiveWindow(ventana.get());
        return ventana.get();
    }

    template <typename T = QWidget>
    T *hijo(const char *nombre) const
    {
        // Searches all descendants by object name. A missing control is reported with its name,
        // and nullptr is returned.
        T *encontrado = ventana->findChild<T *>(QString::fromLatin1(nombre));
        EXPECT_NE(encontrado, nullptr) << nombre;
        return encontrado;
    }

    // Types the code and Enter, as the user opens a record.
    void irA(const QString &codigo)
    {
        // txtCodigo is a look-up field; keys must go to its inner editor.
        QLineEdit *editor = hijo<CampoBusqueda>("txtCodigo")->editor();
        editor->setFocus();
        // Selecting first makes the typed code replace the previous one instead of appending to
        // it.
        editor->selectAll();
        teclear(codigo);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void escribir(const char *control, const QString &texto)
    {
        QWidget *campo = hijo(control);
        // For look-up fields the text goes into the inner editor, as a user types it.
        if (auto *busqueda = qobject_cast<CampoBusqueda *>(campo))
            campo = busqueda->editor();
        // A control on a hidden tab cannot take the focus, so its tab is shown first.
        mostrarFichaDe(campo);
        campo->setFocus();
        // Ctrl+A selects the current text so the typed text replaces it.
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        teclear(texto);
    }

    void escribirCelda(const char *rejilla, int fila, int columna, const QString &texto)
    {
        auto *tabla = hijo<QTableWidget>(rejilla);
        mostrarFichaDe(tabla);
        tabla->setFocus();
        // F2 opens the cell's editor, which takes the focus. Ctrl+A, the typing and Return then go
        // to that editor, and Return commits the cell.
        tabla->setCurrentCell(fila, columna);
        QTest::keyClick(tabla, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        teclear(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    QString celda(const char *rejilla, int fila, int columna) const
    {
        QTableWidgetItem *item = hijo<QTableWidget>(rejilla)->item(fila, columna);
        // "<ninguna>" tells a missing item apart from an empty one.
        return item ? item->text() : QStringLiteral("<ninguna>");
    }

    void mostrarFichaDe(QWidget *control) const
    {
        auto *fichas = hijo<QTabWidget>("tabFichas");
        // Matches the tab page itself or any ancestor of the control. A control in no tab leaves
        // the current index unchanged.
        for (int i = 0; i < fichas->count(); ++i)
            if (fichas->widget(i) == control || fichas->widget(i)->isAncestorOf(control))
                fichas->setCurrentIndex(i);
    }

    void pulsar(const char *boton) { QTest::mouseClick(hijo<QPushButton>(boton), Qt::LeftButton); }

    ScriptedDialogService dialogos;
    std::unique_ptr<frmMantenimiento> ventana;
};

TEST_P(frmMantenimientoTest, TextsTypedInTheCustomerWindowComeBackUnchanged)
{
    // Single-line fields: the texts a user can type in one, from the hostile list.
    QStringList textos;
    // Keeps the hostile texts that fit a single-line field: at most 30 code points (toUcs4 counts
    // a surrogate pair once), no newline or tab, and not blank.
    for (const QString &texto : textosHostiles(QStringLiteral(ZELVORIN_SOURCE_DIR)))
        if (texto.toUcs4().size() <= 30 && !texto.contains(QLatin1Char('\n')) && !texto.contains(QLatin1Char('\t')) && !texto.trimmed().isEmpty())
            textos << texto;
    // Guards against the filter leaving too few texts for the test to mean much.
    ASSERT_GT(textos.size(), 25);

    abrir(Descripciones::clientes());
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(textos.at(i).toStdString());
        // Each text gets its own new customer: 500, 501 and so on. An unknown code opens a new
        // record with the focus on txtNombre, so the next teclear types the name.
        irA(QString::number(500 + i));
        EXPECT_EQ(hijo<QLabel>("lblEstado")->text(), QStringLiteral("Código nuevo: complete los datos y pulse Guardar."));
        EXPECT_EQ(QApplication::focusWidget(), hijo("txtNombre")) << "a new record starts at its first field";
        teclear(textos.at(i));
        escribir("txtLocalidad", textos.at(i));
        // Zone 2 is accepted with Return; on reopening, its name must read "Sur".
        escribir("txtZona", QStringLiteral("2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // A delivery address needs column 0 set, here to 1, before its text goes in column 2.
        escribirCelda("vsDirecciones", 0, 0, QStringLiteral("1"));
        escribirCelda("vsDirecciones", 0, 2, textos.at(i));
        escribirCelda("vsTelefonos", 0, 1, textos.at(i));
        pulsar("cmdGuardar");
        // Stops at the first message, since later records would follow a failed save.
        ASSERT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
        EXPECT_EQ(hijo<QLabel>("lblEstado")->text(), QStringLiteral("Guardado."));
    }

    // A new window, so every value below comes back from the database.
    abrir(Descripciones::clientes());
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(textos.at(i).toStdString());
        irA(QString::number(500 + i));
        EXPECT_EQ(hijo<CampoBusqueda>("txtCodigo")->nombre(), textos.at(i));
        EXPECT_EQ(hijo<QLineEdit>("txtNombre")->text(), textos.at(i));
        EXPECT_EQ(hijo<QLineEdit>("txtLocalidad")->text(), textos.at(i));
        EXPECT_EQ(hijo<CampoBusqueda>("txtZona")->nombre(), QStringLiteral("Sur"));
        EXPECT_EQ(celda("vsDirecciones", 0, 2), textos.at(i));
        EXPECT_EQ(celda("vsTelefonos", 0, 1), textos.at(i));
    }
}

TEST_P(frmMantenimientoTest, EveryWindowKeepsQuotesSemicolonsAndOtherScripts)
{
    // One text with an apostrophe, a semicolon, double quotes, an Ñ, and Chinese and Arabic
    // script.
    const QString texto = QStringLiteral("D'Alessandro; \"Ñandú\" 北京 مرحبا");
    for (const DescripcionTabla *descripcion : Descripciones::todas()) {
        SCOPED_TRACE(descripcion->ventana.toStdString());
        QList<std::pair<QByteArray, QString>> escritos;   // control, text
        abrir(*descripcion);
        // Code 2031 is expected to be free in every table, so each window creates it here and
        // finds it saved on reopening.
        irA(QStringLiteral("2031"));
        for (const Campo &campo : descripcion->campos) {
            // Only plain text fields without a look-up are written. Each control is named "txt"
            // plus its column.
            if (campo.tipo != TipoCampo::Texto || campo.busqueda)
                continue;
            // Cut to the field's length when one is set: a length of 10 keeps "D'Alessand".
            escritos.append({"txt" + campo.columna.toLatin1(), texto.left(campo.longitud > 0 ? campo.longitud : texto.size())});
            escribir(escritos.back().first.constData(), escritos.back().second);
        }
        pulsar("cmdGuardar");
        ASSERT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();

        abrir(*descripcion);
        irA(QStringLiteral("2031"));
        EXPECT_FALSE(hijo<QLabel>("lblEstado")->text().startsWith(QStringLiteral("Código nuevo"))) << "saved";
        for (const auto &[control, escrito] : escritos)
            EXPECT_EQ(hijo<QLineEdit>(control.constData())->text(), escrito) << control.constData();
    }
}

TEST_P(frmMantenimientoTest, LettersWhereANumberGoesGetAMessageAndChangeNothing)
{
    abrir(Descripciones::clientes());
    irA(QStringLiteral("1"));
    escribir("txtNombre", QStringLiteral("Otro nombre"));
    // The letter O, not zero, makes the postal code non-numeric.
    escribir("txtCp", QStringLiteral("35OO1"));
    pulsar("cmdGuardar");
    // The message names the field's label, and the focus returns to that field. The name typed
    // before is not saved either, so the save stops as a whole.
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("«Código postal» debe ser un número entero.")});
    EXPECT_EQ(QApplication::focusWidget(), hijo("txtCp"));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Nombre FROM Clientes WHERE Cod_Empresa = 1 AND Codigo = 1")).toString(),
              QStringLiteral("Supermercados Teror"));

    dialogos.clear();
    // Answers are used in order: Ok for the invalid-code message, then No for the question about
    // the unsaved changes of code 1.
    dialogos.answer(DialogButton::Ok);
    dialogos.answer(DialogButton::No);
    irA(QStringLiteral("A1"));
    EXPECT_EQ(dialogos.texts(), (QStringList{QStringLiteral("El código de cliente debe ser un número entero mayor que cero."),
                                             QStringLiteral("¿Desea guardar los cambios del código 1?")}));
    EXPECT_FALSE(hijo<QPushButton>("cmdGuardar")->isEnabled()) << "no record to save";
    // The invalid code loaded nothing and declining saved nothing, so the table still holds its
    // two customers.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Clientes")).toInt(), 2);
}

TEST_P(frmMantenimientoTest, ChangesAreNeverLeftWithoutAsking)
{
    const auto localidad = [this] {
        return db->main.scalar(QStringLiteral("SELECT Localidad FROM Clientes WHERE Cod_Empresa = 1 AND Codigo = 1")).toString();
    };
    abrir(Descripciones::clientes());
    irA(QStringLiteral("1"));
    // Moving from 1 to 7 with nothing changed asks nothing.
    irA(QStringLiteral("7"));
    EXPECT_EQ(dialogos.count(), 0) << "nothing changed: nothing to ask";

    irA(QStringLiteral("1"));
    escribir("txtLocalidad", QStringLiteral("Teror"));
    // Cancel on the save question keeps record 1 with its unsaved "Teror".
    dialogos.answer(DialogButton::Cancel);
    irA(QStringLiteral("7"));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("¿Desea guardar los cambios del código 1?")});
    EXPECT_EQ(hijo<CampoBusqueda>("txtCodigo")->codigo(), QStringLiteral("1")) << "Cancel stays on the record";
    EXPECT_EQ(hijo<QLineEdit>("txtLocalidad")->text(), QStringLiteral("Teror"));

    // No, given to the question that Nuevo raises, discards the change; the field clears and the
    // database keeps an empty Localidad.
    dialogos.answer(DialogButton::No);
    pulsar("cmdNuevo");
    EXPECT_TRUE(hijo<CampoBusqueda>("txtCodigo")->codigo().isEmpty());
    EXPECT_EQ(localidad(), QString());

    irA(QStringLiteral("1"));
    escribir("txtLocalidad", QStringLiteral("Teror"));
    // Yes, given to the question on close, saves before closing, and close returns true.
    dialogos.answer(DialogButton::Yes);
    EXPECT_TRUE(ventana->close());
    EXPECT_EQ(localidad(), QStringLiteral("Teror"));
}

TEST_P(frmMantenimientoTest, ACodeInUseIsNotDeletedAndAFreeOneIs)
{
    abrir(Descripciones::zonas());
    irA(QStringLiteral("1"));
    // Yes confirms the first question. The delete is then refused because customers use zone 1,
    // and the zone keeps its name.
    dialogos.answer(DialogButton::Yes);
    pulsar("cmdBorrar");
    EXPECT_EQ(dialogos.texts(), (QStringList{QStringLiteral("¿Desea borrar el código 1 (Norte)?"),
                                             QStringLiteral("No se puede borrar el código 1 de zona: lo usan clientes.")}));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Nombre FROM Zonas WHERE Codigo = 1")).toString(), QStringLiteral("Norte"));

    dialogos.clear();
    // Zone 3 is new, so the focus lands on its first field and teclear types its name. The name's
    // semicolon and quotes appear unchanged in the delete question.
    irA(QStringLiteral("3"));
    teclear(QStringLiteral("Centro; 'Este'"));
    pulsar("cmdGuardar");
    dialogos.answer(DialogButton::Yes);
    pulsar("cmdBorrar");
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("¿Desea borrar el código 3 (Centro; 'Este')?")});
    EXPECT_EQ(hijo<QLabel>("lblEstado")->text(), QStringLiteral("Borrado el código 3."));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Zonas")).toInt(), 2);
}

TEST_P(frmMantenimientoTest, TheArticleWindowShowsPricesPerTariffBarCodesAndStock)
{
    abrir(Descripciones::articulos());
    irA(QStringLiteral("100"));
    auto *stock = hijo<QTableWidget>("vsStock");
    // Stock shows one row per warehouse with its name and quantity, and cannot be edited.
    ASSERT_EQ(stock->rowCount(), 2);
    EXPECT_EQ((QStringList{celda("vsStock", 0, 1), celda("vsStock", 0, 2), celda("vsStock", 1, 1), celda("vsStock", 1, 2)}),
              (QStringList{"Las Palmas", "240", "Santa Cruz", "36"}));
    EXPECT_EQ(stock->editTriggers(), QAbstractItemView::NoEditTriggers);

    // Article 300 is new here; the focus is on its first field, so teclear fills the description.
    irA(QStringLiteral("300"));
    teclear(QStringLiteral("PAPAS ARRUGADAS «Mojo» 北京"));
    escribir("txtFamilia_1", QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hijo<CampoBusqueda>("txtFamilia_1")->nombre(), QStringLiteral("Conservas"));
    auto *precios = hijo<QTableWidget>("vsTarifas");
    // A new article still shows one row per tariff, ready for prices.
    ASSERT_EQ(precios->rowCount(), 2) << "one row per tariff";
    EXPECT_EQ((QStringList{celda("vsTarifas", 0, 1), celda("vsTarifas", 1, 1)}), (QStringList{"General", "Mayoristas"}));
    // Both a decimal comma and a decimal point are accepted. On reopening they read "2,5" and
    // "2,1".
    escribirCelda("vsTarifas", 0, 2, QStringLiteral("2,50"));
    escribirCelda("vsTarifas", 1, 2, QStringLiteral("2.10"));
    escribirCelda("vsCBarras", 0, 0, QStringLiteral("8412345000300"));
    pulsar("cmdGuardar");
    ASSERT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();

    abrir(Descripciones::articulos());
    irA(QStringLiteral("300"));
    EXPECT_EQ(hijo<QLineEdit>("txtDescripcion")->text(), QStringLiteral("PAPAS ARRUGADAS «Mojo» 北京"));
    EXPECT_EQ((QStringList{celda("vsTarifas", 0, 2), celda("vsTarifas", 1, 2), celda("vsCBarras", 0, 0)}),
              (QStringList{"2,5", "2,1", "8412345000300"}));
    // Two rows: the saved bar code plus an empty one.
    EXPECT_EQ(hijo<QTableWidget>("vsCBarras")->rowCount(), 2) << "a free row to add another bar code";
}

// Tax types show their name beside the code and are picked with F3, each from its own system;
// the exempt type 0 is a type like the others.
TEST_P(frmMantenimientoTest, TheArticleWindowNamesTaxTypesAndPicksThemWithF3)
{
    abrir(Descripciones::articulos());
    irA(QStringLiteral("100"));
    EXPECT_EQ(hijo<CampoBusqueda>("txtTipoImpuesto")->codigo(), QStringLiteral("0"));
    EXPECT_EQ(hijo<CampoBusqueda>("txtTipoImpuesto")->nombre(), QStringLiteral("IGIC exento"));

    QStringList vistas;
    // Records the picker's title and every row, then Down and Return take the second row, type 1.
    QTimer::singleShot(0, [&vistas] {
        QWidget *picker = QApplication::activeModalWidget();
        ASSERT_NE(picker, nullptr);
        vistas << picker->windowTitle();
        auto *lista = picker->findChild<QTableWidget *>(QStringLiteral("lstResultados"));
        for (int i = 0; i < lista->rowCount(); ++i)
            vistas << lista->item(i, 0)->text() + QLatin1Char(' ') + lista->item(i, 1)->text();
        auto *buscar = picker->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        QTest::keyClick(buscar, Qt::Key_Down);
        QTest::keyClick(buscar, Qt::Key_Return);
    });
    QWidget *igic = hijo<CampoBusqueda>("txtTipoImpuesto")->editor();
    mostrarFichaDe(igic);
    igic->setFocus();
    // Ctrl+A and Delete empty the field before F3.
    QTest::keyClick(igic, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(igic, Qt::Key_Delete);
    QTest::keyClick(igic, Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());
    // Only the three IGIC types appear, once each, with no IVA type among them.
    EXPECT_EQ(vistas, (QStringList{"Buscar: Tipos de IGIC", "0 IGIC exento", "1 IGIC general", "2 IGIC reducido"}))
        << "each type once, IVA types apart";
    EXPECT_EQ(hijo<CampoBusqueda>("txtTipoImpuesto")->nombre(), QStringLiteral("IGIC general"));

    escribir("txtTipoImpuesto2", QStringLiteral("2"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Code 2 exists among the IGIC types, but the second tax field searches IVA types, where it
    // does not.
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("No existe ningún tipo de IVA con el código 2.")});
    dialogos.clear();
    escribir("txtTipoImpuesto2", QStringLiteral("1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(hijo<CampoBusqueda>("txtTipoImpuesto2")->nombre(), QStringLiteral("IVA general"));
    pulsar("cmdGuardar");
    ASSERT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
    // Packs both fields into one number: 1 * 10 + 1 = 11 means both were saved as 1.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT TipoImpuesto * 10 + TipoImpuesto2 FROM Articulos WHERE Cod_Empresa = 1 AND Codigo = 100"))
                  .toInt(),
              11);
}

TEST_P(frmMantenimientoTest, CodeCellsOfAGridTakeTheLookUpFieldWithF3)
{
    abrir(Descripciones::articulos());
    irA(QStringLiteral("100"));
    auto *referencias = hijo<QTableWidget>("vsReferencias");
    mostrarFichaDe(referencias);
    referencias->setFocus();
    referencias->setCurrentCell(0, 0);
    // F2 opens the editor of the supplier code cell; F3 sent to that editor opens the supplier
    // picker.
    QTest::keyClick(referencias, Qt::Key_F2);
    QTimer::singleShot(0, [] {
        QWidget *picker = QApplication::activeModalWidget();
        ASSERT_NE(picker, nullptr);
        auto *buscar = picker->findChild<QLineEdit *>(QStringLiteral("txtBuscar"));
        // Filtering by "agu" and pressing Return takes supplier 7, whose name then fills column 1.
        QTest::keyClicks(buscar, QStringLiteral("agu"));
        QTest::keyClick(buscar, Qt::Key_Return);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    QApplication::setActiveWindow(ventana.get());
    EXPECT_EQ((QStringList{celda("vsReferencias", 0, 0), celda("vsReferencias", 0, 1)}), (QStringList{"7", "Aguas de Firgas, S.A."}));

    escribirCelda("vsReferencias", 1, 0, QStringLiteral("8"));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("No existe ningún proveedor con el código 8.")}) << "another company's supplier";
    // Escape abandons the rejected edit, so the cell stays empty.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(celda("vsReferencias", 1, 0), QString());

    escribirCelda("vsReferencias", 0, 2, QStringLiteral("AF-1500"));
    // Cleared so the count checks only what saving raises.
    dialogos.clear();
    pulsar("cmdGuardar");
    ASSERT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
    // The reference is stored under the article and the supplier chosen with F3.
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Ref FROM Articulos_Ref WHERE Cod_Empresa = 1 AND Cod_Articulo = 100 AND Cod_Prov = 7"))
                  .toString(),
              QStringLiteral("AF-1500"));
}

INSTANTIATE_ON_BOTH_ENGINES(frmMantenimientoTest);

} // namespace
