#include "invoicing/FacturacionDePrueba.h"
#include "invoicing/ImpresionFacturasInforme.h"
#include "invoicing/ui/ImpresoraDePrueba.h"
#include "support/ScriptedDialogService.h"

namespace {

// Two customers with a pending note each, invoiced with copies 0 and 2 chosen, on the program's
// own invoice template; the second customer wants two copies of each invoice.
class ImpresionFacturasInformeTest : public FacturacionTest
{
protected:
    void SetUp() override
    {
        FacturacionTest::SetUp();
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
        for (int codigo : {1, 2}) {
            cliente({.codigo = codigo});
            albaran({.cliente = codigo});
        }
        db->main.execute(QStringLiteral("UPDATE Clientes SET CopiasFactura = 2 WHERE Cod_Empresa = 1 AND Codigo = 2"));
    }

    GeneracionFacturas::Resultado facturarImprimiendo()
    {
        ImpresionFacturasInforme impresion(db->main, *empresa, reloj, dialogos, impresora);
        CriteriosFacturacion k = criterios();
        k.mascaraCopias = 0b101;
        GeneracionFacturas generacion(db->main, db->accounting, *empresa, 5, reloj, {.impresion = &impresion});
        return generacion.Generar(k, generacion.Clientes(k));
    }

    ImpresoraDePrueba impresora;
    ScriptedDialogService dialogos;
};

TEST_P(ImpresionFacturasInformeTest, EveryChosenCopyPrintsWithTheCustomersCopiesAfterItsInvoiceIsStored)
{
    const GeneracionFacturas::Resultado resultado = facturarImprimiendo();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_EQ(impresora.trabajos, (QStringList{"Facturas 1/1 x1", "Facturas 1/1 x1", "Facturas 1/2 x2", "Facturas 1/2 x2"}));
    EXPECT_EQ(dialogos.count(), 0) << dialogos.lastText().toStdString();
}

// A printer that is not there is told once; the run still invoices every note.
TEST_P(ImpresionFacturasInformeTest, APrintFailureIsToldOnceAndTheRunInvoicesEveryNote)
{
    impresora.falla = QStringLiteral("No hay ninguna impresora instalada.");
    const GeneracionFacturas::Resultado resultado = facturarImprimiendo();
    ASSERT_TRUE(resultado.correcto()) << resultado.error.toStdString();
    EXPECT_EQ(numeros(), (QList<int>{1, 2}));
    EXPECT_EQ(dialogos.texts(), QStringList{impresora.falla});
}

INSTANTIATE_ON_BOTH_ENGINES(ImpresionFacturasInformeTest);

}
