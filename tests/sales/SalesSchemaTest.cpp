/*
 * Checks the sales part of the schema, each test run through INSTANTIATE_ON_BOTH_ENGINES on
 * EngineTest's db. It checks that every document family named by the document kinds has its
 * header, line, kit and tax tables, plus exactly the serial, lot and location tables it declares.
 * It checks that columns left out of an insert read as zero, null or the 1900 date. It also checks
 * that upgrading an older database with SchemaUpgrader adds the sales tables, the header
 * adjustment amounts, the technical-service family and the cascading delete of working rows,
 * without losing rows already stored. Each test either installs the whole schema or first brings
 * the database to a chosen version and then upgrades from there.
 */
#include "support/TestDatabase.h"
#include "platform/database/DatabaseError.h"
#include "platform/schema/MainSchema.h"
#include "platform/schema/SalesSchema.h"
#include "platform/schema/SchemaUpgrader.h"
#include "sales/documento/TiposDocumento.h"

namespace {

using SalesSchemaTest = EngineTest;

// The document kinds name their stored tables; the schema must hold exactly those of each family.
TEST_P(SalesSchemaTest, EveryFamilyOfTheKindsTableExistsWithTheSubTablesItKeeps)
{
    db->installSchema();
    // The catalogue refuses to delete a code that a document of any family names.
    QHash<QString, SalesSchema::Document> documentos;
    // Indexes the schema's declared documents by header table name, so each kind's family can be
    // matched to its declaration.
    for (const SalesSchema::Document &documento : SalesSchema::documents())
        documentos.insert(documento.header, documento);
    for (const TipoDocumento &tipo : TiposDocumento::Todos()) {
        SCOPED_TRACE(tipo.tipoDoc);
        const FamiliaDocumento &familia = tipo.familia;
        // Kinds with no stored family have no tables to check and are skipped.
        if (!familia.existe())
            continue;
        ASSERT_TRUE(documentos.contains(familia.cabecera));
        // Stored families are declared as non-working documents, and the line and kit tables
        // declared must be the ones the family names.
        EXPECT_FALSE(documentos.value(familia.cabecera).working);
        EXPECT_EQ(documentos.value(familia.cabecera).lines, familia.lineas());
        EXPECT_EQ(documentos.value(familia.cabecera).kitComposition, familia.kitComposicion());
        for (const QString &tabla : {familia.cabecera, familia.lineas(), familia.kitComposicion(), familia.impuestos()})
            EXPECT_TRUE(db->main.tableExists(tabla)) << tabla.toStdString();
        // Each optional table is looked up by a name built from the header and must exist exactly
        // when the family declares one. For example, a family whose numerosSerie() is empty must
        // have no <cabecera>_NSeries table.
        const std::pair<QString, QString> opcionales[] = {{familia.cabecera + "_NSeries", familia.numerosSerie()},
                                                          {familia.cabecera + "_Lotes", familia.tablaLotes()},
                                                          {familia.cabecera + "_Ubicaciones", familia.tablaUbicaciones()}};
        for (const auto &[nombre, declarada] : opcionales)
            EXPECT_EQ(db->main.tableExists(nombre), !declarada.isEmpty()) << nombre.toStdString();
    }
}

// Batch invoicing writes invoices without TipoDoc and finds pending notes by their invoice
// reference and exclusion flag: the columns it leaves out must read as "no kind", "pending".
TEST_P(SalesSchemaTest, RowsWrittenWithoutTheOptionalColumnsReadAsPendingAndKindZero)
{
    db->installSchema();
    // Only the key and TipoDoc are written; the WHERE on Factura_Codigo = 0 and NoFacturar = 0
    // finds the row only if both omitted columns read zero.
    db->main.execute(QStringLiteral("INSERT INTO Albaranes_F (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc) VALUES (1, 2026, 1, 7, 0)"));
    // Facturas gets no TipoDoc. The join below filters on TipoDoc = 0, so the invoice counts only
    // if the omitted column reads 0.
    db->main.execute(QStringLiteral("INSERT INTO Facturas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, Fecha) VALUES (1, 2026, 1, 7, ?)"),
                     {QDate(2026, 12, 13)});
    db->main.execute(QStringLiteral("INSERT INTO Facturas_Lineas (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, Num_Linea, Cod_Articulo, Descripcion) "
                                    "VALUES (1, 2026, 1, 7, 1, -1, 'Albarán 7')"));
    // Facturas_Impuestos is joined below on company, code and TipoDoc only, not on year and
    // series.
    db->main.execute(QStringLiteral("INSERT INTO Facturas_Impuestos (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, Base, Tipo, Importe) "
                                    "VALUES (1, 2026, 1, 7, 100, 3, 7)"));

    ResultSet albaran = db->main.query(QStringLiteral("SELECT Factura_Codigo, NoFacturar, WebApiId, ImporteTotalExterno, Fecha "
                                                      "FROM Albaranes_F WHERE Factura_Codigo = 0 AND NoFacturar = 0"));
    ASSERT_TRUE(albaran.next());
    EXPECT_TRUE(albaran.isNull(QStringLiteral("WebApiId")));
    EXPECT_TRUE(albaran.money(QStringLiteral("ImporteTotalExterno")).isZero());
    // An omitted Fecha reads as 1 January 1900, not as null.
    EXPECT_EQ(albaran.date(QStringLiteral("Fecha")), QDate(1900, 1, 1));
    ResultSet factura = db->main.query(QStringLiteral(
        "SELECT COUNT(*) AS n FROM Facturas f "
        "INNER JOIN Facturas_Lineas fl ON fl.Cod_Empresa = f.Cod_Empresa AND fl.Cod_Ejercicio = f.Cod_Ejercicio "
        "AND fl.Serie = f.Serie AND fl.Codigo = f.Codigo AND fl.TipoDoc = f.TipoDoc "
        "INNER JOIN Facturas_Impuestos fi ON fi.Cod_Empresa = f.Cod_Empresa AND fi.Codigo = f.Codigo AND fi.TipoDoc = f.TipoDoc "
        "WHERE f.TipoDoc = 0"));
    ASSERT_TRUE(factura.next());
    // One header, one line and one tax row joined on the defaulted TipoDoc give exactly 1. A
    // non-zero default in any of the three tables would give 0.
    EXPECT_EQ(factura.integer(QStringLiteral("n")), 1);
}

// A database of the previous version keeps its rows and gains the sales tables.
TEST_P(SalesSchemaTest, AnOlderDatabaseGainsTheSalesTablesAndKeepsItsRows)
{
    const QList<SchemaStep> steps = MainSchema::steps();
    const SchemaUpgrader upgrader(db->main, steps);
    // Version 6 is the one before Temp_FactExt exists, as the assertion below checks.
    upgrader.upgrade(6);
    // A name with an embedded quote checks that existing text survives the upgrade unchanged.
    db->main.execute(QStringLiteral("INSERT INTO Clientes (Cod_Empresa, Codigo, Nombre) VALUES (1, 10, 'O''Brien')"));
    ASSERT_FALSE(db->main.tableExists(QStringLiteral("Temp_FactExt")));

    // Going from 6 to 7, the upgrader must return 1.
    EXPECT_EQ(upgrader.upgrade(7), 1);

    EXPECT_TRUE(db->main.tableExists(QStringLiteral("Temp_FactExt")));
    EXPECT_EQ(db->main.scalar(QStringLiteral("SELECT Nombre FROM Clientes WHERE Codigo = 10")).toString(), QStringLiteral("O'Brien"));
}

// A database of version 11 gains the amounts of the header adjustments in every stored header, its
// documents reading none.
TEST_P(SalesSchemaTest, AnOlderDatabaseGainsTheAdjustmentAmountsOfEveryStoredHeader)
{
    const SchemaUpgrader upgrader(db->main, MainSchema::steps());
    // Stops at version 11, before the header adjustment amounts exist.
    upgrader.upgrade(11);
    QStringList cabeceras;
    for (const TipoDocumento &tipo : TiposDocumento::Todos()) {
        // The technical-service notes' family came with a later step.
        if (tipo.familia.existe() && db->main.tableExists(tipo.familia.cabecera) && !cabeceras.contains(tipo.familia.cabecera))
            cabeceras << tipo.familia.cabecera;
    }
    // Several kinds share one header table, hence the duplicate check above; six distinct headers
    // exist at version 11.
    ASSERT_EQ(cabeceras.size(), 6);
    const QString importes = QStringLiteral("Importe_Dto1, Importe_Dto2, Importe_GDF, Importe_Ecotasas");
    for (const QString &cabecera : cabeceras) {
        // A row stored before the upgrade means the new columns must be filled in for existing
        // rows, not only for later inserts.
        db->main.execute(QStringLiteral("INSERT INTO %1 (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc) VALUES (1, 2026, 1, 7, 0)").arg(cabecera));
        // At version 11 the amount columns must not exist yet, so selecting them throws
        // DatabaseError.
        EXPECT_THROW(db->main.query(QStringLiteral("SELECT %1 FROM %2").arg(importes, cabecera)), DatabaseError) << cabecera.toStdString();
    }

    upgrader.upgrade(12);

    for (const QString &cabecera : cabeceras) {
        SCOPED_TRACE(cabecera.toStdString());
        ResultSet fila = db->main.query(QStringLiteral("SELECT %1 FROM %2 WHERE Codigo = 7").arg(importes, cabecera));
        ASSERT_TRUE(fila.next());
        // Each of the four amounts reads zero on the row stored before step 12.
        for (const QString &columna : importes.split(QStringLiteral(", ")))
            EXPECT_TRUE(fila.money(columna).isZero()) << columna.toStdString();
    }
}

// A database of version 12 gains the technical-service notes' family, shaped as the others are
// by then, and its working documents of before are held by no window.
TEST_P(SalesSchemaTest, AnOlderDatabaseGainsTheTechnicalServiceNotesAndTheHolderOfWorkingDocuments)
{
    const SchemaUpgrader upgrader(db->main, MainSchema::steps());
    // At version 12 the technical-service header does not exist yet; the later steps add it.
    upgrader.upgrade(12);
    const FamiliaDocumento &sat = TiposDocumento::Buscar(TipoDoc::AlbaranServicioTecnico)->familia;
    ASSERT_FALSE(db->main.tableExists(sat.cabecera));
    // A working header stored before the upgrade, to check how it reads the Puesto and Proceso
    // columns that come later.
    db->main.execute(QStringLiteral("INSERT INTO Temp_FactExt (Cod_Empresa, Usuario) VALUES (1, 5)"));

    // With no argument, the upgrader runs every remaining step.
    upgrader.upgrade();

    for (const QString &tabla : {sat.cabecera, sat.lineas(), sat.kitComposicion(), sat.impuestos(), sat.numerosSerie(), sat.tablaLotes(),
                                 sat.tablaUbicaciones()})
        EXPECT_TRUE(db->main.tableExists(tabla)) << tabla.toStdString();
    // Inserting only the key shows the new header needs no other column. The read below shows it
    // already has the amounts that step 12 gave the other headers.
    db->main.execute(QStringLiteral("INSERT INTO %1 (Cod_Empresa, Cod_Ejercicio, Serie, Codigo, TipoDoc) VALUES (1, 2026, 1, 7, 6)").arg(sat.cabecera));
    ResultSet nota = db->main.query(QStringLiteral("SELECT Importe_Dto1, Importe_Ecotasas FROM %1").arg(sat.cabecera));
    ASSERT_TRUE(nota.next());
    EXPECT_TRUE(nota.money(QStringLiteral("Importe_Ecotasas")).isZero());
    ResultSet trabajo = db->main.query(QStringLiteral("SELECT Puesto, Proceso FROM Temp_FactExt"));
    ASSERT_TRUE(trabajo.next());
    // The old working row reads an empty Puesto and a Proceso of 0.
    EXPECT_EQ(trabajo.text(QStringLiteral("Puesto")), QString());
    EXPECT_EQ(trabajo.bigint(QStringLiteral("Proceso")), 0);
}

// Deleting a working header takes its rows in the other working tables with it, and nobody else's.
TEST_P(SalesSchemaTest, AWorkingHeaderTakesItsRowsWithIt)
{
    const SchemaUpgrader upgrader(db->main, MainSchema::steps());
    // Lines are written at version 7 with no header at all, for company 1 codes 1 and 2 and
    // company 2 code 1. The later steps must therefore accept rows that are already there.
    upgrader.upgrade(7);
    for (const char *tabla : {"Temp_FactExt_Lineas", "Temp_FactExt_NSeries", "Temp_FactExt_Lotes", "Temp_FactExt_Ubicaciones",
                              "Temp_FactExt_KitComposicion"})
        db->main.execute(QStringLiteral("INSERT INTO %1 (Cod_Empresa, Codigo, Num_Linea) VALUES (1, 1, 1), (1, 2, 1), (2, 1, 1)")
                             .arg(QLatin1String(tabla)));
    // Headers are added only after the remaining steps, for company 1 codes 1 and 2. Company 2's
    // rows keep no header.
    upgrader.upgrade();
    db->main.execute(QStringLiteral("INSERT INTO Temp_FactExt (Codigo, Cod_Empresa) VALUES (1, 1), (2, 1)"));

    // The delete must remove exactly one header.
    EXPECT_EQ(db->main.execute(QStringLiteral("DELETE FROM Temp_FactExt WHERE Cod_Empresa = 1 AND Codigo = 1")), 1);

    for (const char *tabla : {"Temp_FactExt_Lineas", "Temp_FactExt_NSeries", "Temp_FactExt_Lotes", "Temp_FactExt_Ubicaciones",
                              "Temp_FactExt_KitComposicion"}) {
        SCOPED_TRACE(tabla);
        ResultSet filas = db->main.query(QStringLiteral("SELECT Cod_Empresa, Codigo FROM %1 ORDER BY Cod_Empresa, Codigo").arg(QLatin1String(tabla)));
        QList<std::pair<int, int>> quedan;
        while (filas.next())
            quedan << std::pair{filas.integer(QStringLiteral("Cod_Empresa")), filas.integer(QStringLiteral("Codigo"))};
        // Only company 1 code 1 goes. (1,2) belongs to another header, and (2,1) matches the code
        // but not the company, so the cascade must match on both.
        EXPECT_EQ(quedan, (QList<std::pair<int, int>>{{1, 2}, {2, 1}}));
    }
}

INSTANTIATE_ON_BOTH_ENGINES(SalesSchemaTest);

} // namespace
