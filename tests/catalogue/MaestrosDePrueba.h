#pragma once

#include "components/context/clsEmpresa.h"
#include "platform/database/Connection.h"
#include "platform/services/ManualClock.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <memory>

// A small catalogue for tests: company 1 keeps its own articles, customers and suppliers; company
// 2 has rows of its own that company 1 must never see. Two tariffs, two warehouses, zones,
// routes, a payment form, an agent, a series, a few articles and customers, and tax types.
inline void crearCatalogoDePrueba(const Connection &db)
{
    const QStringList filas = {
        "INSERT INTO Empresas (Codigo, Nombre_1, Empresa_Articulos, Empresa_Clientes, Empresa_Proveedores) VALUES "
        "(1, 'Atlántico', 1, 1, 1), (2, 'Otra', 2, 2, 2)",
        "INSERT INTO Tarifas (Cod_Empresa, Cod_Tarifa, Nombre) VALUES (1, 1, 'General'), (1, 2, 'Mayoristas'), (2, 1, 'Otra')",
        "INSERT INTO Almacenes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Las Palmas'), (1, 2, 'Santa Cruz')",
        "INSERT INTO Zonas (Codigo, Nombre) VALUES (1, 'Norte'), (2, 'Sur')",
        "INSERT INTO Rutas (Codigo, Nombre) VALUES (1, 'Ruta 1 Gáldar'), (2, 'Ruta 2 Telde')",
        "INSERT INTO Formas_Pago (Codigo, Nombre) VALUES (1, 'Contado'), (2, 'Giro a 30 días')",
        "INSERT INTO Agentes (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Yeray Santana')",
        "INSERT INTO Series (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Serie general')",
        "INSERT INTO Familias_1 (Cod_Empresa, Codigo, Nombre) VALUES (1, 1, 'Bebidas'), (1, 2, 'Conservas')",
        "INSERT INTO Articulos (Cod_Empresa, Codigo, Descripcion, Familia_1) VALUES (1, 100, 'AGUA MINERAL 1,5 L', 1), "
        "(1, 101, 'AGUA CON GAS 1 L', 1), (1, 200, 'ATÚN EN ACEITE', 2), (1, 201, 'Atún claro', 2), (2, 100, 'AGUA DE OTRA EMPRESA', 0)",
        "INSERT INTO Articulos_CBarras (Cod_Empresa, Cod_Barras, Cod_Articulo, Principal) VALUES (1, '8410000000017', 100, 1), "
        "(1, '200', 201, 0), (2, '8410000000024', 100, 1)",
        "INSERT INTO Almacen_Articulos (Cod_Empresa, Cod_Almacen, Cod_Articulo, Stock_Actual) VALUES (1, 1, 100, 240), (1, 2, 100, 36)",
        "INSERT INTO Proveedores (Cod_Empresa, Codigo, Nombre) VALUES (1, 7, 'Aguas de Firgas, S.A.'), (2, 8, 'Proveedor de otra')",
        "INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre, Zona) VALUES (1, 1, 'Supermercados Teror', 1), (2, 1, 'Cliente de otra', 2)",
        // A type's rate may change with time: one row per date.
        "INSERT INTO Impuestos_Tipos (Sistema, Tipo, Fecha_Desde, Porcentaje, Nombre) VALUES (0, 0, '1900-01-01', 0, 'IGIC exento'), "
        "(0, 1, '1900-01-01', 5, 'IGIC general'), (0, 1, '2020-01-01', 7, 'IGIC general'), (0, 2, '1900-01-01', 3, 'IGIC reducido'), "
        "(1, 0, '1900-01-01', 0, 'IVA exento'), (1, 1, '1900-01-01', 21, 'IVA general')",
    };
    for (const QString &sql : filas)
        db.execute(sql);
}

// The context of a company of the test catalogue.
inline std::unique_ptr<clsEmpresa> empresaDePrueba(const Connection &db, int codigo = 1)
{
    static const ManualClock reloj{QDateTime(QDate(2026, 12, 13), QTime(9, 0))};
    auto empresa = std::make_unique<clsEmpresa>(db, reloj);
    empresa->setCodigo(codigo);
    EXPECT_TRUE(empresa->Cargar()) << empresa->ultimoError().toStdString();
    return empresa;
}

// A fresh database on each engine with the test catalogue, and company 1's context.
class CatalogoDePruebaTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db->installSchema();
        crearCatalogoDePrueba(db->main);
        empresa = empresaDePrueba(db->main);
    }

    void TearDown() override
    {
        empresa.reset();
        EngineTest::TearDown();
    }

    std::unique_ptr<clsEmpresa> empresa;
};
