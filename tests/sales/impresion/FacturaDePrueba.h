/*
 * Gives each sales-printing test a freshly installed schema holding one company with its tax
 * rates, series, payment forms and customers, plus a loaded clsEmpresa and an unsaved
 * DocumentoVenta. A test may change that DocumentoVenta before saving it with grabarFactura. SetUp
 * has to run the engine setup first, then the schema, then the rows, because clsEmpresa::Cargar
 * reads the company row back. The clock and the invoice date are both 13/12/2026.
 */
#pragma once

#include "sales/impresion/VentaDePrueba.h"
#include "sales/documento/TiposDocumento.h"
#include "support/TestDatabase.h"

#include <memory>

// A company under IGIC with its fiscal data, a customer that takes three copies of its invoices,
// one whose data are typed per document, payment forms of one and two due dates, and an invoice
// paid by receipt at 30 days with lines at two rates, a discount, a comment and a line pending
// delivery. Templates are read from the program's resources/Rpt.
class FacturaDePrueba : public EngineTest
{
protected:
    static constexpr int Empresa = 1;
    static constexpr int Serie = 2;
    static constexpr int Cliente = 430;
    static constexpr int ClienteVarios = 9;
    static constexpr int FormaPago30 = 3;     // one due date 30 days on
    static constexpr int FormaPago3060 = 4;   // two, 30 and 60 days on
    inline static const QString NombreEmpresa = QStringLiteral("Distribuciones O'Brien Atlántico, S.L.");

    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        const Connection &c = db->main;
        c.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Nombre_2, CIF, Direccion, Poblacion, Provincia, CodPostal,"
                                 " Telefono, Ejercicio, Empresa_Articulos, Empresa_Clientes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {Empresa, NombreEmpresa, QStringLiteral("DOA"), QStringLiteral("B35123456"), QStringLiteral("C/ León y Castillo, 221"),
                   QStringLiteral("Las Palmas de Gran Canaria"), QStringLiteral("Las Palmas"), QStringLiteral("35005"),
                   QStringLiteral("928 123 456"), 2026, Empresa, Empresa});
        // Three rates: system 0 type 1 at 7 % and type 2 at 3 %, which the invoice's lines use,
        // and 21 % under system 1. A Fecha_Desde in 1900 makes each rate valid on any test date.
        for (const auto &[sistema, tipo, porcentaje] : {std::tuple{0, 1, 7.0}, {0, 2, 3.0}, {1, 1, 21.0}})
            c.execute(QStringLiteral("INSERT INTO Impuestos_Tipos (Sistema, Tipo, Fecha_Desde, Porcentaje, Nombre) VALUES (?, ?, ?, ?, 'Tipo')"),
                      {sistema, tipo, QDate(1900, 1, 1), QVariant::fromValue(Currency::fromDouble(porcentaje))});
        c.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, Bloqueada) VALUES (?, ?, 'Canarias', 0)"), {Empresa, Serie});
        // Form 3 gives one due date 30 days on; form 4 gives two, the first at 30 days and the
        // next 30 days later. They carry document kinds 2 and 3, which each instalment copies.
        c.execute(QStringLiteral("INSERT INTO Formas_Pago (Codigo, Nombre, GenerarPrev, NroVtos, PrimerVto, RestoVtos, TipoDoc)"
                                 " VALUES (?, 'Recibo a 30 días', 1, 1, 30, 0, 2), (?, 'Transferencia 30/60', 1, 2, 30, 30, 3)"),
                  {FormaPago30, FormaPago3060});
        // The first customer stores Copias 2 and CopiasFactura 3, and the printing tests expect 3
        // for an invoice. Its town equals its province.
        c.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Nif, Direccion, Cp, Localidad, Provincia, Pais,"
                                 " Tipo_Venta, Copias, CopiasFactura) VALUES (?, ?, 'Comercial Teide, S.L.', 'B38000001', 'C/ Castillo, 12',"
                                 " 38001, 'Santa Cruz de Tenerife', 'Santa Cruz de Tenerife', 'España', 2, 2, 3),"
                                 " (?, ?, 'Clientes varios', '', '', 0, '', '', '', 0, 1, 1)"),
                  {Empresa, Cliente, Empresa, ClienteVarios});
        empresa = std::make_unique<clsEmpresa>(db->main, reloj);
        empresa->setCodigo(Empresa);
        // A failed Cargar is a fatal failure in SetUp, so gtest skips the test body and reports
        // the company's error.
        ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
        empresa->setParametro(QStringLiteral("UsuarioActual"), 1);
        // Templates are found under this path, so the tests print with the program's own
        // resources.
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));

        factura.tipoDoc = TipoDoc::Factura;
        CabeceraVenta &cabecera = factura.cabecera;
        cabecera.serie = Serie;
        cabecera.fecha = QDate(2026, 12, 13);
        cabecera.almacen = cabecera.almacenStock = 1;
        cabecera.cliente = Cliente;
        cabecera.formaPago = FormaPago30;
        using namespace VentaDePrueba;
        // The lines are 10 x 2.20 = 22.00, then 3 x 9.99 less 10 % = 26.97, then a comment, then 2
        // x 5 at rate type 1. That last line is the only one the pending note keeps.
        factura.lineas = {articulo(1, QStringLiteral("Gofio de millo 'El Molino' 1 kg"), 10, 2.2, 1),
                          articulo(2, QStringLiteral("Queso tierno de cabra"), 3, 9.99, 2, 10),
                          comentario(QStringLiteral("Entregado en mano")),
                          articulo(3, QStringLiteral("Mojo picón 250 ml"), 2, 5, 1, 0, 1)};
    }

    // Saves whatever factura holds at the moment of the call, under the given tax regime, and
    // returns its key for Leer or Preparar.
    ClaveVenta grabarFactura(int regimen = RegimenImpuesto::ConImpuesto)
    {
        return VentaDePrueba::grabar(db->main, *empresa, factura, regimen);
    }

    // The clock is fixed at 09:00 on the invoice date, so anything read from it is the same on
    // every run.
    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
    DocumentoVenta factura;
};
