/*
 * Sets up a shared invoicing fixture: company 1 with series, fiscal years and a warehouse, loaded
 * into clsEmpresa. Customers and billable notes are written straight to the tables, and the note
 * helper works out its own per-rate bases, header discount, taxes and total. Sales documents go
 * through the temporary line tables and GrabacionDocumento, and batch invoicing runs through
 * GeneracionFacturas. Small queries then count rows and read invoice numbers.
 */
#include "invoicing/FacturacionDePrueba.h"

#include "components/utilities/clsUtilidades.h"
#include "sales/impuestos/RegimenImpuesto.h"
#include "sales/documento/TablasTrabajo.h"
#include "sales/documento/TiposDocumento.h"
#include "support/ScriptedDialogService.h"

#include <map>

namespace {

// Company code used in every row the fixture writes or reads; Usuario is the user passed to saving
// and invoicing.
constexpr int Empresa = 1;
constexpr int Usuario = 5;

Currency dinero(double valor) { return Currency::fromDouble(valor); }

}

void FacturacionTest::SetUp()
{
    EngineTest::SetUp();
    db->installSchema();
    // The company keeps its own articles and customers, so they are stored under code 1 too.
    db->main.execute(QStringLiteral("INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes) VALUES (1, 'Demo', 1, 1)"));
    db->main.execute(QStringLiteral("INSERT INTO Series (Cod_Empresa, Codigo, Nombre, TipoImpuesto) VALUES (1, 1, 'A', 1), (1, 2, 'B', 2)"));
    db->main.execute(QStringLiteral("INSERT INTO Empresas_Ejercicios (Cod_Empresa, Cod_Ejercicio) VALUES (1, 2026), (1, 2027)"));
    // The warehouse the invoices are posted to.
    db->main.execute(QStringLiteral("INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Central')"));
    empresa = std::make_unique<clsEmpresa>(db->main, reloj);
    empresa->setCodigo(Empresa);
    // A company that fails to load stops the test here, showing the loader's last error.
    ASSERT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
}

void FacturacionTest::cliente(const ClientePrueba &c)
{
    // Column order must match the order of the bound ClientePrueba fields.
    db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Padre, Facturar_Padre, Tipo_Impresion, Cod_FPago,"
                                    " TerritorioIva, Zona, Ruta, DiaCierre_1) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {c.codigo, c.nombre, c.padre, c.facturarPadre, c.tipoImpresion, c.codFPago, c.territorioIva, c.zona, c.ruta,
                      c.diaCierre});
}

int FacturacionTest::albaran(const AlbaranPrueba &a)
{
    // Codes come from siguienteAlbaran, one per call, so after n notes it holds n + 1.
    const int codigo = siguienteAlbaran++;
    const QVariantList clave{Empresa, a.fecha.year(), a.serie, codigo, TipoDoc::AlbaranFacturable};
    std::map<int, Currency> bases;
    int numLinea = 0;
    for (const LineaPrueba &l : a.lineas) {
        const Currency bruto = dinero(l.unidades) * dinero(l.precio);
        // Lines with article -1 are stored but add to no base. Each other line adds units × price
        // less its percent, rounded per line: 3 × 9.99 at 5 % is 29.97 − 1.4985 = 28.4715, stored
        // as 28.47.
        if (l.articulo != -1)
            bases[l.impuesto] += clsUtilidades::Redondear(bruto - bruto * dinero(l.pDescuento) / 100, 2);
        db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Num_Linea,"
                                        " Cod_Articulo, Descripcion, Bultos, Unidades, Peso, Precio, PrecioG, PDescuento, Descuento, Impuesto)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         clave + QVariantList{++numLinea, l.articulo, QStringLiteral("Línea '%1'").arg(numLinea), l.bultos,
                                              QVariant::fromValue(dinero(l.unidades)), QVariant::fromValue(dinero(l.peso)),
                                              QVariant::fromValue(dinero(l.precio)), QVariant::fromValue(dinero(l.precioG)),
                                              QVariant::fromValue(dinero(l.pDescuento)), QVariant::fromValue(dinero(l.descuento)),
                                              l.impuesto});
    }
    // The header discount comes off the last rate's base, as an amount or a percent of the lines.
    Currency lineas;
    for (const auto &[tipo, base] : bases)
        lineas += base;
    // A tDto1 of 1 takes dto1 as an amount; any other value takes it as a percent of all bases, so
    // bases summing 200 with dto1 10 give 20.
    const Currency descuento = a.tDto1 == 1 ? dinero(a.dto1) : clsUtilidades::Redondear(lineas * dinero(a.dto1) / 100, 2);
    // The map is ordered by type, so the highest tax type's base bears the whole discount; with no
    // lines, nothing is taken off.
    if (!bases.empty())
        bases.rbegin()->second -= descuento;
    // Stored without tax, every base is one type-0 row without quota.
    if (a.tratamiento != RegimenImpuesto::ConImpuesto) {
        Currency todo;
        for (const auto &[tipo, base] : bases)
            todo += base;
        bases = {{0, todo}};
    }
    Currency importeB;
    Currency impuestos;
    for (const auto &[tipo, base] : bases) {
        // Type 1 pays 3 %, type 2 pays 7 %, any other type none; for types 1 and 2 these match
        // grabar's rates. A type-2 base of 100 carries 7.
        const Currency cuota = clsUtilidades::Redondear(base * (tipo == 1 ? 3 : tipo == 2 ? 7 : 0) / 100, 2);
        importeB += base;
        impuestos += cuota;
        db->main.execute(QStringLiteral("INSERT INTO Albaranes_F_Impuestos (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Tipo, Base, Importe)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                         clave + QVariantList{tipo, QVariant::fromValue(base), QVariant::fromValue(cuota)});
    }
    // Carriage adds to the total only, not to the base or taxes.
    const Currency portes = dinero(a.portes);
    db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc, Fecha, Cliente, FormaPago,"
                                    " Modelo_Impuesto, ImporteB, Impuestos, Total, Dto1, TDto1, Importe_Dto1, Importe_Portes, Observ2,"
                                    " ImpuestosTipoOperacion, ImpuestosCausaExenta)"
                                    " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Obs ''2''', ?, ?)"),
                     clave + QVariantList{a.fecha, a.cliente, a.formaPago, a.modelo, QVariant::fromValue(importeB),
                                          QVariant::fromValue(impuestos), QVariant::fromValue(importeB + impuestos + portes),
                                          QVariant::fromValue(dinero(a.dto1)), a.tDto1, QVariant::fromValue(descuento),
                                          QVariant::fromValue(portes), a.tratamiento, a.causaExenta});
    return codigo;
}

ResultadoGrabacion FacturacionTest::grabar(const DocumentoVenta &documento)
{
    ScriptedDialogService dialogos;
    TablasTrabajo tablas(db->main, *empresa, dialogos);
    // Lines go to the temporary table one by one by position; a refused line fails the test with
    // the dialog texts shown.
    for (int n = 1; n <= documento.lineas.size(); ++n)
        EXPECT_TRUE(tablas.Guardar_Temporal(documento, n, false)) << dialogos.texts().join(' ').toStdString();
    // Rate by tax type handed to saving: 3 % for type 1, 7 % for any other.
    const GrabacionDocumento::Porcentaje igic = [](int tipo) { return Currency::fromDouble(tipo == 1 ? 3 : 7); };
    return GrabacionDocumento(db->main, Empresa, Usuario, reloj).GrabarNuevo(documento, tablas.Codigo(), igic);
}

CriteriosFacturacion FacturacionTest::criterios() const
{
    CriteriosFacturacion k;
    k.fechaFactura = QDate(2026, 12, 13);
    k.serie = 1;
    k.almacen = 1;
    k.fechaI = QDate(2026, 12, 1);
    k.fechaF = QDate(2026, 12, 13);
    return k;
}

GeneracionFacturas::Resultado FacturacionTest::facturar(const CriteriosFacturacion &k, Connection conexion)
{
    // An unopened connection falls back to main; accounting always uses the fixture's own
    // connection.
    if (!conexion.isOpen())
        conexion = db->main;
    GeneracionFacturas generacion(conexion, db->accounting, *empresa, Usuario, reloj);
    return generacion.Generar(k, generacion.Clientes(k));
}

int FacturacionTest::filas(const QString &tabla, const QString &condicion) const
{
    // Table and condition are pasted into the SQL text, so callers pass SQL fragments.
    return db->main.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabla, condicion)).toInt();
}

int FacturacionTest::facturaDe(int albaran) const
{
    // Looks the note up by company and code only, not by year or series.
    return db->main.scalar(QStringLiteral("SELECT Factura_Codigo FROM Albaranes_F WHERE Cod_Empresa = 1 AND Codigo = ?"), {albaran}).toInt();
}

QList<int> FacturacionTest::numeros(int serie) const
{
    QList<int> resultado;
    // Ascending order lets callers compare the result against 1, 2, 3, and so on.
    ResultSet fila = db->main.query(QStringLiteral("SELECT Codigo FROM Facturas WHERE Cod_Empresa = 1 AND Serie = ? ORDER BY Codigo"), {serie});
    while (fila.next())
        resultado << fila.integer(QStringLiteral("Codigo"));
    return resultado;
}
