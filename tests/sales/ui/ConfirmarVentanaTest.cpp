#include "sales/ui/VentanaVentasTest.h"

#include "sales/documento/TiposDocumento.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// F9 in the sales window, driven with the keyboard: what is stored, what is refused and what the
// window offers afterwards.
class ConfirmarVentanaTest : public VentanaVentasTest
{
protected:
    void confirmar()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
        QCoreApplication::processEvents();
    }
    int contar(const QString &sql) const { return db->main.scalar(sql).toInt(); }
    int notas() const { return contar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")); }
    int numerados() const { return contar(QStringLiteral("SELECT COUNT(*) FROM Numeracion_Documentos")); }
    QString mostrados() const { return prueba->dialogos.texts().join(QStringLiteral(" | ")); }
};

// After a stored note, the next document can be cancelled: with a line, F12 asks and empties it.
TEST_P(ConfirmarVentanaTest, TheNextDocumentCanBeCancelledAfterAStore)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    confirmar();
    ASSERT_EQ(notas(), 1) << mostrados().toStdString();

    empezar();
    teclear(QStringLiteral("1004"));
    teclear(QStringLiteral("3"));
    ASSERT_EQ(filasTrabajo().size(), 1);
    prueba->dialogos.clear();
    prueba->dialogos.answer(DialogButton::Yes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    QCoreApplication::processEvents();
    EXPECT_EQ(prueba->dialogos.texts(), QStringList{QStringLiteral("¿Esta seguro que desea cancelar el documento?")});
    EXPECT_TRUE(filasTrabajo().isEmpty());
    EXPECT_EQ(ventana->findChild<QTableView *>(QStringLiteral("vsLineas"))->model()->rowCount(), 0);
    EXPECT_EQ(notas(), 1);
}

// The customer is read again at F9: blocked since it was chosen, the note is refused with the
// customer's message, nothing is stored and no number is taken; unblocked, the note takes number 1.
TEST_P(ConfirmarVentanaTest, ACustomerBlockedAfterItWasChosenIsRefusedAtConfirmation)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = ? WHERE Cod_Empresa = 1 AND Codigo = 43"), {true});
    prueba->dialogos.clear();

    confirmar();
    EXPECT_EQ(prueba->dialogos.texts(), QStringList{QStringLiteral("El cliente especificado está bloqueado.")});
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(numerados(), 0);
    EXPECT_EQ(filasTrabajo().size(), 1);
    EXPECT_EQ(foco(), QStringLiteral("txtCliente"));

    db->main.execute(QStringLiteral("UPDATE Clientes SET Bloqueado = ? WHERE Cod_Empresa = 1 AND Codigo = 43"), {false});
    confirmar();
    EXPECT_EQ(contar(QStringLiteral("SELECT Codigo FROM Albaranes_F")), 1) << mostrados().toStdString();
}

// A credit of a note that an earlier credit of the same series and year already refers to asks
// first; No stores nothing.
TEST_P(ConfirmarVentanaTest, ACreditOfANoteAlreadyCreditedAsksFirst)
{
    db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Tipo, Fecha, Cliente, RefCliente)"
                                    " VALUES (1, 2026, 2, 9, 2, ?, ?, 43, 5)"),
                     {OperacionVenta::Abono, QDate(2026, 12, 1)});
    abrir();
    campo("txtCliente")->setFocus();
    teclear(QStringLiteral("43"));
    auto *operacion = ventana->findChild<QComboBox *>(QStringLiteral("cboOp"));
    operacion->setCurrentIndex(operacion->findData(OperacionVenta::Abono));
    emit operacion->activated(operacion->currentIndex());
    campo("txtRefCliente")->setFocus();
    QTest::keyClicks(campo("txtRefCliente"), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    ASSERT_EQ(foco(), QStringLiteral("txtCodigo"));
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("2"));
    ASSERT_EQ(filasTrabajo().size(), 1) << mostrados().toStdString();
    prueba->dialogos.clear();

    confirmar();
    EXPECT_EQ(prueba->dialogos.texts(), QStringList{QStringLiteral("El documento 5 ya ha sido abonado.\r\nAbono: 2 - 9\r\n\r\n¿Desea continuar?")});
    EXPECT_EQ(notas(), 1);
    EXPECT_EQ(filasTrabajo().size(), 1);
}

// A technical-service note is stored in its own family with its own numbers, out of the notes that
// batch invoicing reads, and takes its goods out of the stock warehouse.
TEST_P(ConfirmarVentanaTest, ATechnicalServiceNoteIsStoredInItsOwnFamily)
{
    const auto existencias = [this] {
        return db->main.scalar(QStringLiteral("SELECT Stock_Actual FROM Almacen_Articulos WHERE Cod_Empresa = 1 AND Cod_Almacen = 1 AND Cod_Articulo = 1002"))
            .toDouble();
    };
    const double antes = existencias();
    abrir(TipoDoc::AlbaranServicioTecnico);
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    confirmar();

    ResultSet nota = db->main.query(QStringLiteral("SELECT Serie, Codigo, TipoDoc, Cliente FROM Albaranes_SAT"));
    ASSERT_TRUE(nota.next()) << mostrados().toStdString();
    EXPECT_EQ(nota.integer(QStringLiteral("Serie")), 1) << "without a delivery-note series of the company, series 1";
    EXPECT_EQ(nota.integer(QStringLiteral("Codigo")), 1);
    EXPECT_EQ(nota.integer(QStringLiteral("TipoDoc")), TipoDoc::AlbaranServicioTecnico);
    EXPECT_EQ(nota.integer(QStringLiteral("Cliente")), 43);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_SAT_Lineas")), 1);
    EXPECT_EQ(notas(), 0);
    EXPECT_TRUE(filasTrabajo().isEmpty());
    EXPECT_DOUBLE_EQ(existencias(), antes - 5);
}

// A document left with a comment alone is not stored: F9 says why and the comment stays.
TEST_P(ConfirmarVentanaTest, ADocumentOfACommentAloneIsNotStored)
{
    abrir();
    empezar();
    teclear(QStringLiteral("1002"));
    teclear(QStringLiteral("5"));
    alAbrirse(QStringLiteral("frmComentario"), [](QWidget *editor) {
        QTest::keyClicks(editor->findChild<QWidget *>(QStringLiteral("txtComentario")), QStringLiteral("Recoger el lunes"));
        QTest::keyClick(editor->findChild<QWidget *>(QStringLiteral("cmdAceptar")), Qt::Key_Space);
    });
    atajo(Qt::Key_M);   // Co&mentario
    ASSERT_TRUE(QTest::qWaitFor([this] { return filasTrabajo().size() == 2; }));
    QApplication::setActiveWindow(ventana.get());
    auto *grid = ventana->findChild<QTableView *>(QStringLiteral("vsLineas"));
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_Delete);
    ASSERT_EQ(filasTrabajo(), QStringList{QStringLiteral("1 | -1 | 0 | 0 | 0 | Recoger el lunes")});
    prueba->dialogos.clear();

    confirmar();
    EXPECT_EQ(prueba->dialogos.texts(),
              QStringList{QStringLiteral("El documento sólo tiene comentarios: no hay ningún artículo que confirmar.")});
    EXPECT_EQ(notas(), 0);
    EXPECT_EQ(numerados(), 0);
    EXPECT_EQ(filasTrabajo().size(), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(ConfirmarVentanaTest);

} // namespace
