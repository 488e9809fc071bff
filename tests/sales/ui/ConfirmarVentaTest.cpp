/*
 * Drives ConfirmarVenta against a delivery-note cycle and a bare window. The window holds only the
 * controls it looks up by name: a tab widget, the client label, the line grid and the command
 * buttons. SetUp seeds one company, client, series and warehouse, then fills the cycle's document
 * with one valid line, and each test saves that line to the working tables before confirming. The
 * callbacks given to ConfirmarVenta log or fail. Each test then checks the order of steps, the
 * dialog shown, which buttons are enabled and how many delivery notes were stored.
 */
#include "sales/ClientesDePrueba.h"
#include "sales/documento/CicloDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "sales/ui/ConfirmarVenta.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// The order matters: habilitados returns names in this order, and the refusal test compares its
// result with the whole list.
const QStringList Botones{"cmdImprimir", "cmdEliminar", "cmdModificar", "cmdCancelar", "cmdComent", "cmdRecuperar", "cmdSalir"};

// The controls of the sales window that confirming works on, by their names.
class ConfirmarVentaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The schema comes first, then the rows the document refers to: company 1, client 430, an
        // unblocked series 2 and warehouse 1.
        db->installSchema();
        db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Demo', 1, 1)"));
        db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre) VALUES (1, 430, 'Cliente de prueba')"));
        db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (1, 2, 'A', 0)"));
        db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Central')"));
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(1);
        // The company must load before the session, the cycle and the client are built on it.
        ASSERT_TRUE(empresa->Cargar());
        sesion.Conexion = db->main;
        sesion.cEmpresa = empresa.get();
        sesion.reloj = &reloj;
        sesion.dialogos = &dialogos;
        ciclo = std::make_unique<CicloDocumento>(TipoDoc::AlbaranFacturable, db->main, *empresa, dialogos);
        cliente = std::make_unique<ClienteVenta>(sesion, saldos, direcciones);

        auto *layout = new QVBoxLayout(&ventana);
        auto *pestanas = new QTabWidget;
        pestanas->setObjectName(QStringLiteral("tabPestanas"));
        // Four empty pages make sure the page index a refusal selects, such as 2, exists.
        for (int pagina = 0; pagina < 4; ++pagina)
            pestanas->addTab(new QWidget, QString::number(pagina));
        layout->addWidget(pestanas);
        auto *nombre = new QLabel(QStringLiteral("Cliente de prueba"));
        nombre->setObjectName(QStringLiteral("lblNombreCliente"));
        layout->addWidget(nombre);
        auto *vista = new QTableView;
        vista->setObjectName(QStringLiteral("vsLineas"));
        layout->addWidget(vista);
        for (const QString &boton : Botones) {
            auto *widget = new QPushButton(boton);
            widget->setObjectName(boton);
            layout->addWidget(widget);
        }

        DocumentoVenta &documento = ciclo->documento();
        documento.cabecera.serie = 2;
        documento.cabecera.fecha = reloj.today();
        documento.cabecera.almacen = 1;
        documento.cabecera.almacenStock = 1;
        documento.cabecera.cliente = 430;
        documento.cabecera.formaPago = 1;
        documento.cabecera.entrega.nombre = QStringLiteral("Cliente de prueba");
        LineaVenta linea;
        linea.codArticulo = 1;
        linea.unidades = Currency::fromDouble(2);
        linea.precio = Currency::fromDouble(5);
        // The line amount is set directly and equals 2 units at 5.
        linea.importeLinea = Currency::fromDouble(10);
        documento.lineas = {linea};
    }

    QStringList habilitados() const
    {
        QStringList nombres;
        for (const QString &boton : Botones) {
            if (ventana.findChild<QPushButton *>(boton)->isEnabled())
                nombres << boton;
        }
        return nombres;
    }
    // Counts the stored delivery notes, which go in the table for the AlbaranFacturable cycle.
    int almacenados() const { return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM Albaranes_F")).toInt(); }

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    ScriptedDialogService dialogos;
    std::unique_ptr<clsEmpresa> empresa;
    Sesion sesion;
    std::unique_ptr<CicloDocumento> ciclo;
    SaldosDePrueba saldos;
    SelectorDePrueba direcciones;
    std::unique_ptr<ClienteVenta> cliente;
    QWidget ventana;
};

// The window starts its next document before the print, so a print that throws leaves nothing to
// store again and only Recuperar and Salir enabled.
TEST_P(ConfirmarVentaTest, APrintFailureAfterStoringAllowsNoSecondStore)
{
    ASSERT_TRUE(ciclo->tablas().Guardar_Temporal(ciclo->documento(), 1, false));
    QStringList pasos;
    // The first callback logs the document's line count at the moment the next document starts.
    // The second logs the stored number and then throws.
    ConfirmarVenta confirmar(&ventana, sesion, *ciclo, *cliente, [&] { pasos << QStringLiteral("nuevo ") + QString::number(ciclo->documento().lineas.size()); },
                             [&](const ResultadoGrabacion &guardado) {
                                 pasos << QStringLiteral("imprimir %1").arg(guardado.numero);
                                 throw std::runtime_error("Impresora sin papel");
                             });
    EXPECT_EQ(confirmar.confirmar(), CodigoGrabacion::Correcto) << dialogos.texts().join(' ').toStdString();
    // "nuevo 0" coming before "imprimir 1" shows the cycle already holds an empty document by the
    // time printing runs.
    EXPECT_EQ(pasos, (QStringList{"nuevo 0", "imprimir 1"}));
    // The exception's message is shown as a dialog, yet confirming still reports the store as
    // Correcto.
    EXPECT_EQ(dialogos.lastText(), QStringLiteral("Impresora sin papel"));
    EXPECT_EQ(habilitados(), (QStringList{"cmdRecuperar", "cmdSalir"}));

    dialogos.clear();
    // A second confirm stops without storing, which leaves a single delivery note.
    EXPECT_EQ(confirmar.confirmar(), ConfirmacionVenta::Detenida);
    EXPECT_EQ(almacenados(), 1);
}

// A refusal keeps the document and goes to the page of the field to correct, all commands enabled.
TEST_P(ConfirmarVentaTest, ARefusalGoesToItsPage)
{
    // With no payment method, storing is refused with SinFormaPago.
    ciclo->documento().cabecera.formaPago = 0;
    ASSERT_TRUE(ciclo->tablas().Guardar_Temporal(ciclo->documento(), 1, false));
    // The new-document callback fails the test if a refusal ever reaches it.
    ConfirmarVenta confirmar(&ventana, sesion, *ciclo, *cliente, [] { FAIL() << "no new document after a refusal"; });
    EXPECT_EQ(confirmar.confirmar(), CodigoGrabacion::SinFormaPago);
    // Page 2 is the page the refusal selects for the payment method.
    EXPECT_EQ(ventana.findChild<QTabWidget *>(QStringLiteral("tabPestanas"))->currentIndex(), 2);
    EXPECT_EQ(habilitados(), Botones);
    EXPECT_EQ(ciclo->documento().lineas.size(), 1);
    EXPECT_EQ(almacenados(), 0);
}

INSTANTIATE_ON_BOTH_ENGINES(ConfirmarVentaTest);

} // namespace
