#pragma once

#include "support/TestDatabase.h"
#include "components/context/clsEmpresa.h"
#include "invoicing/CriteriosFacturacion.h"
#include "invoicing/GeneracionFacturas.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/DocumentoVenta.h"
#include "sales/grabacion/GrabacionDocumento.h"

#include <memory>

// A line of a delivery note as a test writes it.
struct LineaPrueba
{
    int articulo = 1;
    double unidades = 1;
    double precio = 10;
    double pDescuento = 0;
    int impuesto = 2;   // tax type: 1 at 3 %, 2 at 7 %
    int bultos = 0;
    double peso = 0;
    double descuento = 0;
    double precioG = 0;
};

// A delivery note as a test writes it: its taxes per rate follow from its lines.
struct AlbaranPrueba
{
    int cliente = 0;
    QDate fecha = QDate(2026, 12, 1);
    int serie = 1;
    int formaPago = 1;
    int modelo = 0;
    QList<LineaPrueba> lineas{LineaPrueba{}};
    double dto1 = 0;
    int tDto1 = 0;
    double portes = 0;
    int tratamiento = 2;    // the tax regime it was stored with: 2 taxed, 1 exempt, 3 export
    int causaExenta = 0;
};

// A customer as a test writes it.
struct ClientePrueba
{
    int codigo = 0;
    int padre = 0;
    bool facturarPadre = false;
    int tipoImpresion = 1;
    int codFPago = 9;
    bool territorioIva = false;
    int zona = 0;
    int ruta = 0;
    int diaCierre = 0;
    QString nombre = QStringLiteral("Cliente d'Prueba");
};

// Company 1 with series 1 (tax class 1) and 2 (class 2) and warehouse 1, and helpers to write customers and
// pending delivery notes and to run batch invoicing over them, on each engine.
class FacturacionTest : public EngineTest
{
protected:
    void SetUp() override;

    void cliente(const ClientePrueba &c);
    // Writes a pending note; answers its number.
    int albaran(const AlbaranPrueba &a);
    // Stores a document as the sales window does, under IGIC at 3 % (type 1) and 7 % (type 2).
    ResultadoGrabacion grabar(const DocumentoVenta &documento);
    CriteriosFacturacion criterios() const;
    GeneracionFacturas::Resultado facturar(const CriteriosFacturacion &k, Connection conexion = {});
    GeneracionFacturas::Resultado facturar() { return facturar(criterios()); }

    int filas(const QString &tabla, const QString &condicion = QStringLiteral("1 = 1")) const;
    // The invoice a note was billed on, 0 when still pending.
    int facturaDe(int albaran) const;
    // Invoice numbers of the series, ascending.
    QList<int> numeros(int serie = 1) const;

    ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    std::unique_ptr<clsEmpresa> empresa;
    int siguienteAlbaran = 1;
};
