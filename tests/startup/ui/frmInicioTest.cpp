/*
 * Drives the login form frmInicio with keyboard and mouse events against a database holding three
 * companies and the EmpresaPredeterminada parameter, id 88. open builds the form with version 2.5
 * and a path that does not exist, loads it with Cargar and waits until it is shown. The tests
 * check trimming of the alias, Enter in the company list, the required company, the preselected
 * company and an empty company table.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "startup/ui/frmInicio.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class frmInicioTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1) VALUES (1, 'Uno'), (2, 'Dos'), (3, 'Tres')"));
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros (Id, Clave) VALUES (88, 'EmpresaPredeterminada')"));
    }

    // Writes parameter 88 for one company; which value counts as marked is what
    // LastMarkedCompanyIsPreselected checks.
    void preselect(int company, const char *value)
    {
        db->main.execute(QStringLiteral("INSERT INTO Empresas_Parametros_Valores (Cod_Empresa, IdPrm, Valor) VALUES (?, 88, ?)"),
                         {company, QString::fromLatin1(value)});
    }

    std::unique_ptr<frmInicio> open()
    {
        // The version string reaches the window title, checked as "Bienvenido a Zelvorin v2.5".
        auto form = std::make_unique<frmInicio>(db->main, dialogs, QStringLiteral("2.5"), QStringLiteral("/nonexistent"));
        form->Cargar();
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    template <typename T>
    static T *child(QWidget *form, const char *name)
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }

    ScriptedDialogService dialogs;
};

TEST_P(frmInicioTest, TypedLoginWithEnterMovingOnFromTheCompanyList)
{
    auto form = open();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Bienvenido a Zelvorin v2.5"));
    auto *user = child<QLineEdit>(form.get(), "txtUsuario");
    auto *combo = child<QComboBox>(form.get(), "cboEmpresa");
    EXPECT_EQ(combo->currentIndex(), -1) << "no company is marked: nothing preselected";

    // The form must be the active window for focus changes and key clicks to reach its widgets.
    QApplication::setActiveWindow(form.get());
    user->setFocus();
    // Leading and trailing spaces are typed in; Login() is expected to return them trimmed.
    QTest::keyClicks(user, QStringLiteral("  Ana "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // A quote and a semicolon must come back from Password() unchanged.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Se'cr;eta"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), combo);
    // From no selection, two Down presses end on the second company, code 2.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    // Enter here moves focus to cmdAceptar and leaves the form open.
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_TRUE(form->isVisible()) << "Enter in the company list moves on, it does not accept";
    EXPECT_EQ(QApplication::focusWidget(), child<QPushButton>(form.get(), "cmdAceptar"));

    // Enter on the focused accept button closes the form with a positive result.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(form->Result());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->Login(), QStringLiteral("Ana"));
    EXPECT_EQ(form->Password(), QStringLiteral("Se'cr;eta"));
    EXPECT_EQ(form->Empresa(), 2);
    EXPECT_EQ(dialogs.count(), 0);
}

TEST_P(frmInicioTest, CompanyMustBeChosenWhenTheListHasAny)
{
    auto form = open();
    QTest::keyClicks(child<QLineEdit>(form.get(), "txtUsuario"), QStringLiteral("ana"));
    // With companies listed and none chosen, accept shows an information dialog and keeps the form
    // open.
    QTest::mouseClick(child<QPushButton>(form.get(), "cmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(form->Result());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Seleccione la empresa que desea trabajar."));
    EXPECT_EQ(dialogs.shown().last().icon, DialogIcon::Information);

    QTest::mouseClick(child<QPushButton>(form.get(), "cmdCancelar"), Qt::LeftButton);
    EXPECT_FALSE(form->Result());
    EXPECT_FALSE(form->isVisible());
}

TEST_P(frmInicioTest, LastMarkedCompanyIsPreselected)
{
    // Company 3's value "1.0abc" counts as marked and, as the last marked one, wins over company
    // 1.
    preselect(1, "1");
    preselect(2, "0");
    preselect(3, "1.0abc");
    auto form = open();
    EXPECT_EQ(child<QComboBox>(form.get(), "cboEmpresa")->currentData().toInt(), 3);
}

TEST_P(frmInicioTest, EmptyCompanyTableLetsTheLoginThroughWithoutCompany)
{
    // With no companies the list is empty and accept goes through with company 0.
    db->main.execute(QStringLiteral("DELETE FROM Empresas"));
    auto form = open();
    QTest::keyClicks(child<QLineEdit>(form.get(), "txtUsuario"), QStringLiteral("ana"));
    QTest::mouseClick(child<QPushButton>(form.get(), "cmdAceptar"), Qt::LeftButton);
    EXPECT_TRUE(form->Result());
    EXPECT_EQ(form->Empresa(), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(frmInicioTest);

} // namespace
