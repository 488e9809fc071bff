/*
 * Exercises the document cycle of a billable delivery note on each database engine, starting from
 * a fresh schema, with dialogs answered from a script. Each test starts from a loaded company with
 * a current user and a new cycle. Lines reach the temporary tables only through the cycle's own
 * tables object, so the tests count rows in those tables to see what cancel and hold leave behind.
 * The checks cover the exit caption, whether cancelling asks first, and what survives a hold.
 */
#include "support/ScriptedDialogService.h"
#include "support/TestDatabase.h"
#include "sales/documento/CicloDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "components/context/clsEmpresa.h"
#include "platform/services/ManualClock.h"

namespace {

class CicloDocumentoTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos) VALUES (1, 'Demo', 1)"));
        // The company row inserted above must exist before Cargar reads code 1; if loading fails,
        // the assert stops the test and reports the loader's own error.
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setParametro(QStringLiteral("UsuarioActual"), 5);
        ciclo = std::make_unique<CicloDocumento>(TipoDoc::AlbaranFacturable, db->main, *empresa, dialogos);
    }

    void TearDown() override
    {
        // The cycle was built from the company, so it is released first and never outlives it.
        ciclo.reset();
        empresa.reset();
        EngineTest::TearDown();
    }

    // A document with one comment line, saved as the line entry saves it.
    void conUnaLinea()
    {
        LineaVenta comentario;
        comentario.codArticulo = LineaVenta::Comentario;
        comentario.descripcion = QStringLiteral("Entregar antes de las 10");
        ciclo->documento().lineas = {comentario};
        ciclo->documento().totales.importe = Currency::fromDouble(12.5);
        ASSERT_TRUE(ciclo->tablas().Guardar_Temporal(ciclo->documento(), 1, false));
    }

    int filas(const char *tabla) const
    {
        // Counts every row of the table, so the expected counts assume each test starts from an
        // empty schema.
        return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabla))).toInt();
    }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    std::unique_ptr<clsEmpresa> empresa;
    std::unique_ptr<CicloDocumento> ciclo;
};

TEST_P(CicloDocumentoTest, AnEmptyDocumentLeavesAndCancelsWithoutAQuestion)
{
    // With no lines, the exit caption reads as leaving, and both confirming and cancelling succeed
    // without any dialog.
    EXPECT_EQ(ciclo->textoSalir(), QStringLiteral("&Salir"));
    EXPECT_TRUE(ciclo->confirmarCancelar());
    EXPECT_TRUE(ciclo->cancelar());
    EXPECT_EQ(dialogos.count(), 0);
}

TEST_P(CicloDocumentoTest, CancellingADocumentWithLinesAsksAndNoKeepsIt)
{
    conUnaLinea();
    EXPECT_EQ(ciclo->textoSalir(), QStringLiteral("E&spera"));
    // The scripted No is used up by the single confirmation question, and the saved line must
    // still be in the temporary table afterwards.
    dialogos.answer(DialogButton::No);
    EXPECT_FALSE(ciclo->confirmarCancelar());
    ASSERT_EQ(dialogos.count(), 1);
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("¿Esta seguro que desea cancelar el documento?"));
    EXPECT_EQ(dialogos.shown().last().title, QStringLiteral("Confirmar"));
    EXPECT_EQ(dialogos.shown().last().defaultButton, DialogButton::No);
    EXPECT_EQ(filas("Temp_FactExt_Lineas"), 1);

    dialogos.answer(DialogButton::Yes);
    ASSERT_TRUE(ciclo->confirmarCancelar());
    // After a confirmed cancel, both temporary tables are empty and the cycle restarts with the
    // same document kind.
    ASSERT_TRUE(ciclo->cancelar());
    EXPECT_EQ(filas("Temp_FactExt"), 0);
    EXPECT_EQ(filas("Temp_FactExt_Lineas"), 0);
    EXPECT_FALSE(ciclo->hayLineas());
    EXPECT_EQ(ciclo->documento().tipoDoc, TipoDoc::AlbaranFacturable);
}

TEST_P(CicloDocumentoTest, HoldKeepsTheDocumentWithTheHeaderShownAndStartsAnother)
{
    conUnaLinea();
    const qint64 codigo = ciclo->tablas().Codigo();
    CabeceraVenta cabecera;
    cabecera.cliente = 43;
    // Text with a quote and SQL keywords must come back unchanged from the stored header, and the
    // table must still exist for the read below.
    cabecera.observ = QStringLiteral("Portería'; DROP TABLE Temp_FactExt;--");
    ASSERT_TRUE(ciclo->espera(cabecera));
    EXPECT_FALSE(ciclo->hayLineas());
    // Holding starts a fresh document with no lines and code 0, while the held one keeps its
    // header, its 12.5 total and its line under the earlier code.
    EXPECT_EQ(ciclo->tablas().Codigo(), 0);
    EXPECT_EQ(ciclo->textoSalir(), QStringLiteral("&Salir"));
    ResultSet fila = db->main.query(QStringLiteral("SELECT Cliente, Observ, ImporteB FROM Temp_FactExt WHERE Codigo = ?"), {codigo});
    ASSERT_TRUE(fila.next());
    EXPECT_EQ(fila.integer(QStringLiteral("Cliente")), 43);
    EXPECT_EQ(fila.text(QStringLiteral("Observ")), cabecera.observ);
    EXPECT_EQ(fila.money(QStringLiteral("ImporteB")), Currency::fromDouble(12.5));
    EXPECT_EQ(filas("Temp_FactExt_Lineas"), 1);
}

INSTANTIATE_ON_BOTH_ENGINES(CicloDocumentoTest);

} // namespace
