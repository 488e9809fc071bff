/*
 * Tests the pickers of SelectoresVentana: lot, serial numbers, locations and comment. They open
 * over a plain QWidget, and a ScriptedDialogService records their messages. Each picker call runs
 * a modal dialog and returns only after it closes. A rejected accept shows a message and opens the
 * picker again. Clerk holds one scripted action per opening and runs them in order, so a test can
 * fail the first attempt and then satisfy the second.
 */
#include "sales/ui/DialogoSeleccion.h"
#include "sales/ui/SelectoresVentana.h"
#include "sales/ui/frmComentario.h"

#include "support/ScriptedDialogService.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Acts on each picker the moment it opens, one action per opening, in order.
class Clerk
{
public:
    // Starts polling at once, so it must be built before the picker call that blocks.
    explicit Clerk(QList<std::function<void(QDialog &)>> acciones) : m_acciones(std::move(acciones)) { programar(); }
    // Counts actions not yet run; 0 means every expected opening happened.
    int pendientes() const { return int(m_acciones.size()); }

private:
    void programar()
    {
        // Until a modal dialog is up, polls again on the next event-loop turn while actions
        // remain.
        QTimer::singleShot(0, [this] {
            auto *dialogo = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialogo || m_acciones.isEmpty()) {
                if (!m_acciones.isEmpty())
                    programar();
                return;
            }
            const auto accion = m_acciones.takeFirst();
            // Posts the next poll before running the action. The action's click may close the
            // dialog or open a second one, and the poll must survive into whichever event loop
            // comes next.
            if (!m_acciones.isEmpty())
                QTimer::singleShot(0, [this] { programar(); });
            accion(*dialogo);
        });
    }

    QList<std::function<void(QDialog &)>> m_acciones;
};

void pulsar(QDialog &dialogo, const char *boton)
{
    dialogo.findChild<QPushButton *>(QString::fromLatin1(boton))->click();
}

QTableWidget &tabla(QDialog &dialogo)
{
    return *dialogo.findChild<QTableWidget *>(QStringLiteral("grdSeleccion"));
}

Currency importe(const char *texto)
{
    // Dereferences the parsed value; only well-formed literals are passed.
    return *Currency::parse(QString::fromLatin1(texto));
}

class SelectoresVentanaTest : public ::testing::Test
{
protected:
    QWidget ventana;
    ScriptedDialogService dialogos;
    // Built after ventana and dialogos, which it receives, by member order.
    SelectoresVentana selectores{&ventana, dialogos};
};

TEST_F(SelectoresVentanaTest, TheLotPickerTakesTheRowChosenAndNothingWhenCancelled)
{
    // The second lot, dated 2027-06-01, must show as 01/06/2027 in row 1, column 1. The row chosen
    // there is returned whole.
    const QList<LoteDisponible> lotes{{11, QStringLiteral("L-A"), QDate(2027, 3, 1), {}, {}, importe("50")},
                                      {12, QStringLiteral("L-B"), QDate(2027, 6, 1), QStringLiteral("T1"), {}, importe("20")}};
    Clerk clerk({[](QDialog &d) {
                     EXPECT_EQ(d.objectName(), QStringLiteral("frmLotes"));
                     EXPECT_EQ(tabla(d).item(1, 1)->text(), QStringLiteral("01/06/2027"));
                     tabla(d).selectRow(1);
                     pulsar(d, "cmdAceptar");
                 },
                 [](QDialog &d) { pulsar(d, "cmdCancelar"); }});
    EXPECT_EQ(selectores.Lote(101, importe("2"), lotes), lotes.at(1));
    // A cancelled picker returns nullopt.
    EXPECT_EQ(selectores.Lote(101, importe("2"), lotes), std::nullopt);
    EXPECT_EQ(clerk.pendientes(), 0);
}

TEST_F(SelectoresVentanaTest, SerialsMustBeAsManyAsTheQuantityAndTheLinesOwnComeMarked)
{
    // The quantity is 2, and S1 is already on the line. The first accept with only S1 checked
    // fails with one message. The picker reopens with rows S1, S3, S4, and checking row 2 adds S4.
    const SeleccionSeries seleccion{.articulo = 201, .cantidad = 2, .disponibles = {QStringLiteral("S3"), QStringLiteral("S4")},
                                    .elegidas = {QStringLiteral("S1")}};
    Clerk clerk({[](QDialog &d) {
                     EXPECT_EQ(tabla(d).item(0, 0)->checkState(), Qt::Checked);
                     pulsar(d, "cmdAceptar");
                 },
                 [](QDialog &d) {
                     tabla(d).item(2, 0)->setCheckState(Qt::Checked);
                     pulsar(d, "cmdAceptar");
                 }});
    EXPECT_EQ(selectores.NumerosSerie(seleccion), (QStringList{QStringLiteral("S1"), QStringLiteral("S4")}));
    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Debe marcar 2 números de serie.")});
}

TEST_F(SelectoresVentanaTest, LocationUnitsMustAddUpToTheLine)
{
    // Location A-01 shows as one text. The line needs 3.5 units, so entering only 2 is rejected
    // with one message. On reopening, 1,5 in row 1 is read as 1.5, and 2 + 1.5 = 3.5 is accepted.
    const QList<UbicacionDisponible> ubicaciones{{{QStringLiteral("A"), QStringLiteral("01")}, importe("5")},
                                                 {{QStringLiteral("C")}, importe("40")}};
    Clerk clerk({[](QDialog &d) {
                     EXPECT_EQ(tabla(d).item(0, 0)->text(), QStringLiteral("A-01"));
                     tabla(d).item(0, 2)->setText(QStringLiteral("2"));
                     pulsar(d, "cmdAceptar");
                 },
                 [](QDialog &d) {
                     tabla(d).item(1, 2)->setText(QStringLiteral("1,5"));
                     pulsar(d, "cmdAceptar");
                 }});
    const std::optional<QList<UbicacionLinea>> elegidas = selectores.Ubicaciones(100, importe("3.5"), ubicaciones, {});
    ASSERT_TRUE(elegidas.has_value());
    EXPECT_EQ(*elegidas, (QList<UbicacionLinea>{{ubicaciones[0].ubic, importe("2")}, {ubicaciones[1].ubic, importe("1.5")}}));
    EXPECT_EQ(dialogos.count(), 1);
}

TEST_F(SelectoresVentanaTest, TheCommentEditorGivesTheTextTyped)
{
    Clerk clerk({[](QDialog &d) {
        auto *texto = d.findChild<QPlainTextEdit *>(QStringLiteral("txtComentario"));
        EXPECT_EQ(texto->toPlainText(), QStringLiteral("Antes"));
        texto->setPlainText(QStringLiteral("Entregar en el muelle 'B'"));
        pulsar(d, "cmdAceptar");
    }});
    // The editor opens holding the given text, and the typed text is returned.
    EXPECT_EQ(selectores.Comentario(QStringLiteral("Antes")), QStringLiteral("Entregar en el muelle 'B'"));
}

}
