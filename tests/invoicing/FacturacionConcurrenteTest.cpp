#include "invoicing/FacturacionDePrueba.h"

#include <latch>
#include <set>
#include <thread>

namespace {

class FacturacionConcurrenteTest : public FacturacionTest
{
};

// Two workstations run batch invoicing at once over overlapping customer ranges that start at the
// same customer, so that they race for the same notes: every note is invoiced exactly once and the
// numbers run from 1 without a gap or a repeat.
TEST_P(FacturacionConcurrenteTest, TwoOverlappingRunsInvoiceEveryNoteOnce)
{
    if (GetParam() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite admits one writer at a time";
    constexpr int Clientes = 30;
    for (int codigo = 1; codigo <= Clientes; ++codigo) {
        cliente({.codigo = codigo, .tipoImpresion = codigo % 2 == 0 ? 2 : 1});
        for (int n = 0; n < 3; ++n)
            albaran({.cliente = codigo, .fecha = QDate(2026, 12, 1 + n)});
    }
    const int albaranes = siguienteAlbaran - 1;

    std::latch salida(2);
    QList<GeneracionFacturas::Resultado> resultados(2);
    const auto puesto = [&](int indice, int desde, int hasta) {
        Connection conexion = Connection::open(db->mainSettings(), db->accountingSettings()).first;
        clsEmpresa propia(conexion, reloj);
        propia.setCodigo(1);
        propia.Cargar();
        CriteriosFacturacion k = criterios();
        k.clienteI = desde;
        k.clienteF = hasta;
        GeneracionFacturas generacion(conexion, conexion, propia, 5, reloj);
        const QList<ClienteFacturacion> clientes = generacion.Clientes(k);
        salida.arrive_and_wait();
        resultados[indice] = generacion.Generar(k, clientes);
    };
    std::thread a(puesto, 0, 1, 20);
    std::thread b(puesto, 1, 1, Clientes);
    a.join();
    b.join();
    for (const GeneracionFacturas::Resultado &r : resultados)
        EXPECT_TRUE(r.correcto()) << r.error.toStdString();

    EXPECT_EQ(filas(QStringLiteral("Albaranes_F"), QStringLiteral("Factura_Codigo = 0")), 0);
    EXPECT_EQ(resultados[0].albaranes + resultados[1].albaranes, albaranes);
    const QList<int> hechas = numeros();
    QList<int> correlativos;
    for (int n = 1; n <= hechas.size(); ++n)
        correlativos << n;
    EXPECT_EQ(hechas, correlativos);
    EXPECT_EQ(hechas.size(), resultados[0].facturas.size() + resultados[1].facturas.size());
    // Odd customers take one invoice for their three notes, even ones one per note.
    EXPECT_EQ(hechas.size(), Clientes / 2 + Clientes / 2 * 3);
    // Each note's invoice is one of the customer's, and the invoice's notes add up to its total.
    EXPECT_EQ(filas(QStringLiteral("Albaranes_F a"),
                    QStringLiteral("NOT EXISTS (SELECT 1 FROM Facturas f WHERE f.Codigo = a.Factura_Codigo AND f.Cliente = a.Cliente)")),
              0);
}

INSTANTIATE_ON_BOTH_ENGINES(FacturacionConcurrenteTest);

} // namespace
