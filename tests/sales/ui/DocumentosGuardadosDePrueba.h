/*
 * Sets up a fixture on top of the sales window base that stores three documents before each test
 * and opens the saved-documents list over them. SetUp points the company at the source tree's
 * resources folder, adds the Contado payment method, then stores two invoices and a delivery note
 * through grabar. abrirLista creates the list window for one document kind and waits until it is
 * the active window. The small helpers read the list's grid cells, its row count and its status
 * label. TearDown drops the list before the base teardown runs.
 */
#pragma once

#include "sales/impresion/VentaDePrueba.h"
#include "sales/ui/VentanaVentasTest.h"
#include "sales/ui/frmDocumentosVenta.h"

#include <QComboBox>

// The sales window's data with stored documents of customers 43 and 44: two invoices and a
// delivery note, each of two lines, printed from the program's resources/Rpt; and the document
// list over them.
class DocumentosGuardadosTest : public VentanaVentasTest
{
protected:
    static constexpr int HiperDino = 43;
    static constexpr int LasArenas = 44;
    static constexpr int Contado = 3;

    void SetUp() override
    {
        VentanaVentasTest::SetUp();
        empresa->setRuta(QStringLiteral(ZELVORIN_SOURCE_DIR "/resources"));
        // Inserted before any document is stored, since each stored document names this payment
        // method.
        db->main.execute(QStringLiteral("INSERT INTO Formas_Pago (Codigo, Nombre, GenerarPrev, NroVtos) VALUES (?, 'Contado', 0, 0)"),
                         {Contado});
        facturaHiperDino = grabar(TipoDoc::Factura, HiperDino, QDate(2026, 12, 2));
        facturaLasArenas = grabar(TipoDoc::Factura, LasArenas, QDate(2026, 12, 9));
        albaranLasArenas = grabar(TipoDoc::AlbaranFacturable, LasArenas, QDate(2026, 12, 10));
    }

    void TearDown() override
    {
        // The list is destroyed first, while the session and database that the base fixture holds
        // are still alive.
        lista.reset();
        VentanaVentasTest::TearDown();
    }

    // Builds a series-1 document for warehouse 1 and stores it through VentaDePrueba::grabar. It
    // returns the stored key, which the tests read for the document's code.
    ClaveVenta grabar(int tipoDoc, int cliente, QDate fecha)
    {
        DocumentoVenta documento;
        documento.tipoDoc = tipoDoc;
        documento.cabecera.serie = 1;
        documento.cabecera.fecha = fecha;
        documento.cabecera.almacen = documento.cabecera.almacenStock = 1;
        documento.cabecera.cliente = cliente;
        documento.cabecera.formaPago = Contado;
        using namespace VentaDePrueba;
        // Every document gets these same two lines, 12 × 0,45 and 4 × 2,10, so all three documents
        // have the same total in the list.
        documento.lineas = {articulo(1001, QStringLiteral("Agua mineral 1,5 l"), 12, 0.45, 1),
                            articulo(1002, QStringLiteral("Gofio de millo 1 kg"), 4, 2.1, 2)};
        return VentaDePrueba::grabar(db->main, *empresa, documento);
    }

    frmDocumentosVenta &abrirLista(int tipoDoc)
    {
        // Replacing lista destroys any list window opened earlier in the same test.
        lista = std::make_unique<frmDocumentosVenta>(prueba->sesion, tipoDoc);
        lista->show();
        QApplication::setActiveWindow(lista.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(lista.get()));
        return *lista;
    }

    QTableView *rejilla() const { return lista->findChild<QTableView *>(QStringLiteral("lstDocumentos")); }
    int filas() const { return rejilla()->model()->rowCount(); }
    QString celdaLista(int fila, int columna) const { return rejilla()->model()->index(fila, columna).data().toString(); }
    QString estado() const { return lista->findChild<QLabel *>(QStringLiteral("lblEstado"))->text(); }

    ClaveVenta facturaHiperDino, facturaLasArenas, albaranLasArenas;
    std::unique_ptr<frmDocumentosVenta> lista;
};
