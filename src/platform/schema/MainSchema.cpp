/*
 * Lists the main database's upgrade steps in version order, each pairing a number and a
 * description with a function run on a Connection. Table lists come from the local functions here
 * and from the catalogue, sales and receipts schemas. tablesStep wraps such a list so that its
 * tables are created first and any rows are written afterwards. The remaining steps call their
 * function directly to alter tables that earlier steps made. Later steps therefore depend on
 * earlier ones having run.
 */
#include "platform/schema/MainSchema.h"

#include "platform/schema/ParameterCatalogue.h"
#include "platform/schema/CatalogueSchema.h"
#include "platform/schema/ReceiptsSchema.h"
#include "platform/schema/SalesSchema.h"
#include "platform/schema/SchemaUpgrader.h"

namespace {

using C = Column;

// Company, fiscal year, tax rate and parameter tables. Defaults such as Tarifa -1, Decimales 2 and
// CuentaClientes 430 apply when an insert leaves those columns out. Empresas_Parametros_Valores is
// keyed by company and parameter id, so a company holds at most one value per parameter, and
// ParameterCatalogue::setValues upserts on exactly that key.
QList<Table> companyTables()
{
    return {
        {QStringLiteral("Empresas"),
         {C::integer("Codigo"), C::text("Nombre_1", 100), C::text("Nombre_2", 100), C::text("CIF", 20),
          C::text("Direccion", 100), C::text("Poblacion", 60), C::text("Provincia", 60), C::text("CodPostal", 10),
          C::text("Telefono", 30), C::integer("FormaPago"), C::integer("Ejercicio"),
          C::integer("Empresa_Articulos"), C::integer("Empresa_Clientes"), C::integer("Empresa_Proveedores"),
          C::integer("Almacen"), C::integer("Tarifa", -1), C::integer("Decimales", 2), C::integer("DecimalesPvp", 2),
          C::integer("IntegracionContable"), C::flag("ImpuestoDeducible", true), C::flag("CostePUC"),
          C::integer("SistemaImpuesto"), C::integer("CuentaClientes", 430), C::text("CuentaVentas", 20),
          C::text("CuentaVentas2", 20), C::text("CuentaVentasAdicional", 20), C::flag("ContabilizarVentas"),
          C::integer("AsociacionesPrecios"), C::integer("ModoCualidades"), C::text("NombreCualidad1", 30),
          C::text("NombreCualidad2", 30), C::flag("PromocionesAgrupadas"), C::text("Ruta", 255)},
         {"Codigo"}},
        {QStringLiteral("Empresas_Niveles"),
         {C::integer("Cod_Empresa"), C::integer("Nivel"), C::text("Nombre", 30)},
         {"Cod_Empresa", "Nivel"}},
        {QStringLiteral("Empresas_Ejercicios"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Ejercicio"), C::flag("Cerrado")},
         {"Cod_Empresa", "Cod_Ejercicio"}},
        {QStringLiteral("Empresas_Ejercicios_Mes"),
         {C::integer("Cod_Empresa"), C::integer("Cod_Almacen"), C::integer("Anio"), C::integer("Mes"),
          C::flag("Cerrado"), C::integer("Cod_Aviso")},
         {"Cod_Empresa", "Cod_Almacen", "Anio", "Mes"}},
        // Rates by tax system (0 IGIC, 1 IVA) and type, each valid from its date on.
        {QStringLiteral("Impuestos_Tipos"),
         {C::integer("Sistema"), C::integer("Tipo"), C::date("Fecha_Desde"), C::money("Porcentaje"),
          C::text("Nombre", 40)},
         {"Sistema", "Tipo", "Fecha_Desde"}},
        // Tipo: 0 text, 1 number, 2 Boolean, 3 date. Runtime values live only while a program runs.
        {QStringLiteral("Empresas_Parametros"),
         {C::integer("Id"), C::text("Clave", 80), C::text("Descripcion", 255), C::integer("Tipo"),
          C::text("Valor_Predeterminado", 255), C::flag("Runtime")},
         {"Id"},
         {{QStringLiteral("IX_Empresas_Parametros_Clave"), {"Clave"}, true}}},
        {QStringLiteral("Empresas_Parametros_Valores"),
         {C::integer("Cod_Empresa"), C::integer("IdPrm"), C::text("Valor")},
         {"Cod_Empresa", "IdPrm"},
         {{QStringLiteral("IX_Empresas_Parametros_Valores_IdPrm"), {"IdPrm"}, false}}},
    };
}

// User, group, menu and audit tables. SGD_Usuarios_Auditoria passes an empty key list, and its
// rows are reached through the index on user and operation time. SGD_XTR_Menus_Grupos puts Modulo
// first in its key, unlike SGD_Menus_Grupos, so its rows can be read by module and group.
QList<Table> securityTables()
{
    return {
        {QStringLiteral("SGD_Usuarios"),
         // Password holds an Argon2id hash; PasswordMinusculas the hash of the password in small
         // letters, for installations whose passwords do not distinguish letter case.
         {C::integer("Codigo"), C::text("Alias", 30), C::text("Password", 255), C::text("PasswordMinusculas", 255), C::text("Nombre", 100),
          C::flag("AccesoCentral"), C::dateTime("FechaBloqueo"), C::dateTime("FechaAut"), C::integer("IntentosAut"),
          C::dateTime("FechaPassword"), C::flag("ForzarPass"), C::text("GuidId", 40)},
         {"Codigo"},
         {{QStringLiteral("IX_SGD_Usuarios_Alias"), {"Alias"}, true}}},
        {QStringLiteral("SGD_Usuarios_Opciones"),
         {C::integer("Cod_Usuario"), C::integer("Opcion"), C::integer("Valor")},
         {"Cod_Usuario", "Opcion"}},
        {QStringLiteral("SGD_Grupos"), {C::integer("Codigo"), C::text("Nombre", 60)}, {"Codigo"}},
        {QStringLiteral("SGD_Usuarios_Grupos"), {C::integer("CodUsuario"), C::integer("CodGrupo")}, {"CodUsuario", "CodGrupo"}},
        {QStringLiteral("SGD_Empresas_Grupos"), {C::integer("Cod_Empresa"), C::integer("Cod_Grupo")}, {"Cod_Empresa", "Cod_Grupo"}},
        {QStringLiteral("SGD_Usuarios_Auditoria"),
         {C::identity("Id"), C::integer("Cod_Usuario"), C::dateTime("FechaOperacion"), C::integer("Operacion"),
          C::text("Host", 100)},
         {},
         {{QStringLiteral("IX_SGD_Usuarios_Auditoria_Usuario"), {"Cod_Usuario", "FechaOperacion"}, false}}},
        {QStringLiteral("SGD_TiposMenus"), {C::integer("Codigo"), C::text("Nombre", 60)}, {"Codigo"}},
        {QStringLiteral("SGD_Menus"),
         {C::integer("Codigo"), C::text("NombreInterno", 100), C::integer("Modulo")},
         {"Codigo"}},
        {QStringLiteral("SGD_Menus_Grupos"), {C::integer("CodMenu"), C::integer("CodGrupo")}, {"CodMenu", "CodGrupo"}},
        {QStringLiteral("SGD_XTR_Menus_Grupos"),
         {C::integer("CodMenu"), C::integer("Modulo"), C::integer("CodGrupo")},
         {"Modulo", "CodGrupo", "CodMenu"}},
        {QStringLiteral("SGD_Funciones_Grupos"), {C::integer("Cod_Funcion"), C::integer("Cod_Grupo")}, {"Cod_Funcion", "Cod_Grupo"}},
    };
}

// Almacenes is keyed by company and code, so the same warehouse code can exist in several
// companies. SGD_Sesiones has two indexes: one finds a user's sessions by start time, and the
// other finds a row from the host, the process id and the logical connection that opened it.
QList<Table> warehouseAndSessionTables()
{
    return {
        {QStringLiteral("Almacenes"),
         {C::integer("Cod_Empresa"), C::integer("Codigo"), C::text("Nombre", 60), C::text("Abrev", 10),
          C::integer("TipoImpuesto"), C::money("Porc_Incremento_Albaran"), C::flag("BloquearFacturacionExterna"),
          C::flag("ControlUbicacion"), C::text("Ubic_Ini_Ubic1", 10), C::text("Ubic_Ini_Ubic2", 10),
          C::text("Ubic_Ini_Ubic3", 10), C::text("Ubic_Ini_Ubic4", 10), C::text("Ubic_Ini_Ubic5", 10),
          C::flag("InvAst_Usar"), C::integer("Tarifa", -1), C::integer("TarifaProm", -1), C::flag("Verif_ComprasMini"),
          C::flag("VerifArtAlmacenEntradas"), C::integer("CfgStockTransito"), C::flag("CheckvsPed"),
          C::integer("Cod_GrpBlq"), C::bigint("WebApiId"), C::text("CtaVentas", 20), C::flag("Bloqueado"),
          C::integer("Cod_EmpresaCont")},   // company of the accounting data; 0 = the warehouse's own
         {"Cod_Empresa", "Codigo"}},
        // Open database sessions of the workstations, on each logical connection.
        {QStringLiteral("SGD_Sesiones"),
         {C::identity("Id"), C::integer("Cod_Usuario"), C::text("Host", 100), C::text("Programa", 100),
          C::bigint("Proceso"), C::text("Conexion", 20), C::dateTime("Inicio"), C::dateTime("Fin")},
         {},
         {{QStringLiteral("IX_SGD_Sesiones_Usuario"), {"Cod_Usuario", "Inicio"}, false},
          {QStringLiteral("IX_SGD_Sesiones_Proceso"), {"Host", "Proceso", "Conexion"}, false}}},
    };
}

// Keyed by company and Id, so each company numbers its own links from scratch.
QList<Table> linkTables()
{
    // Programs a company adds to its menu; placeholders %app.path%, %emp% and %usr% in Vinculo.
    return {{QStringLiteral("VinculosExternos"),
             {C::integer("Cod_Empresa"), C::integer("Id"), C::text("Nombre", 60), C::text("Vinculo", 255), C::flag("BeginGroup")},
             {"Cod_Empresa", "Id"}}};
}

// A step that creates tables and then writes the rows that belong to them.
SchemaStep tablesStep(int version, const char *description, QList<Table> (*tables)(),
                      std::function<void(const Connection &)> rows = {})
{
    // The lambda captures the function pointer, not its result, so the table list is built only
    // when the step actually runs.
    return {version, QString::fromUtf8(description), [tables, rows](const Connection &connection) {
                SchemaUpgrader::createTables(connection, tables());
                // Steps built without rows carry an empty std::function, and calling that would
                // throw std::bad_function_call.
                if (rows)
                    rows(connection);
            }};
}

// A session row that start-up closed because its program had died without closing it.
void sessionEndNotOrderly(const Connection &connection)
{
    // The type name comes from the dialect, so each engine gets its own Boolean type. NOT NULL
    // DEFAULT 0 lets rows already in SGD_Sesiones take 0 instead of making the ALTER fail on the
    // NOT NULL. The step needs SGD_Sesiones from step 3.
    connection.execute(QStringLiteral("ALTER TABLE ") + connection.table(QStringLiteral("SGD_Sesiones"))
                       + QStringLiteral(" ADD COLUMN FinNoOrdenado ") + connection.dialect().typeName(ColumnType::Bool, 0)
                       + QStringLiteral(" NOT NULL DEFAULT 0"));
}

} // namespace

// An empty catalogue object installs nothing, because ParameterCatalogue::install only iterates
// the object's "parametros" array.
QList<SchemaStep> MainSchema::steps(const QJsonObject &parameterCatalogue)
{
    // The catalogue is captured by value, so the step can still run after the caller's QJsonObject
    // has gone.
    const auto parameters = [parameterCatalogue](const Connection &connection) { ParameterCatalogue::install(connection, parameterCatalogue); };
    // Versions run from 1 to 22 in list order, and new steps are appended with the next number.
    // Several direct steps rely on earlier tables. Step 6 alters SGD_Sesiones from step 3, and
    // step 20 sets up deletion of rows under Entradas_Temporal from step 17. Step 21 adds
    // Num_LineaPedido to Entradas_Lineas_Temporal from step 17 and to Entradas_Lineas from step
    // 19.
    return {
        tablesStep(1, "Empresas, ejercicios, impuestos y parámetros", companyTables, parameters),
        tablesStep(2, "Usuarios, grupos, auditoría y permisos", securityTables),
        tablesStep(3, "Almacenes y sesiones", warehouseAndSessionTables),
        tablesStep(4, "Vínculos externos del menú", linkTables),
        {5, QStringLiteral("Catálogo: artículos, tarifas, existencias, clientes, proveedores y tablas de códigos"), CatalogueSchema::apply},
        {6, QStringLiteral("Sesiones cerradas sin salida ordenada"), sessionEndNotOrderly},
        tablesStep(7, "Documentos de venta: tablas de trabajo y familias de documentos", SalesSchema::firstTables),
        {8, QStringLiteral("Documentos de venta: las filas de trabajo se borran con su cabecera"),
         SalesSchema::deleteWorkingRowsWithHeader},
        tablesStep(9, "Entrada de líneas: pedidos de clientes, números de serie y ubicaciones", SalesSchema::lineEntryTables),
        {10, QStringLiteral("Documentos de venta: las líneas, por artículo"), SalesSchema::indexArticlesOnLines},
        {11, QStringLiteral("Formas de pago: plazos de los vencimientos"), CatalogueSchema::addPaymentTerms},
        {12, QStringLiteral("Documentos de venta: importes de los descuentos, los gastos financieros y las ecotasas de la cabecera"),
         SalesSchema::addHeaderAmounts},
        {13, QStringLiteral("Documentos de venta: albaranes de servicio de asistencia técnica"), SalesSchema::addServiceNotes},
        {14, QStringLiteral("Documentos de venta: el puesto y el proceso que tienen abierto un documento de trabajo"),
         SalesSchema::addWorkingHolder},
        {15, QStringLiteral("Documentos de venta: la sesión de la herramienta que escribe un documento de trabajo"),
         SalesSchema::addWorkingSession},
        {16, QStringLiteral("Documentos de venta: las cabeceras guardadas, por fecha"), SalesSchema::indexStoredHeadersByDate},
        tablesStep(17, "Entradas de almacén: tablas de trabajo y contador de entradas", ReceiptsSchema::tables),
        tablesStep(18, "Entradas de almacén: proveedores permitidos a cada grupo de usuarios", ReceiptsSchema::supplierGroups),
        tablesStep(19, "Entradas de almacén: entradas confirmadas, sus impuestos y su numeración", ReceiptsSchema::storedTables),
        {20, QStringLiteral("Entradas de almacén: las filas de trabajo se borran con su cabecera"), ReceiptsSchema::deleteWorkingRowsWithHeader},
        {21, QStringLiteral("Pedidos a proveedor y la línea de pedido que sirve cada línea de entrada"), ReceiptsSchema::supplierOrders},
        tablesStep(22, "Reposición: preferencias de reposición y pedidos de almacén con sus contadores", ReceiptsSchema::replenishmentTables),
    };
}
