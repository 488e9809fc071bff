/*
 * Lists the numbered upgrade steps of the accounting data, each with a Spanish description and a
 * function that creates its tables through SchemaUpgrader::createTables on the connection it is
 * given. Step 1 creates the concept, document-type and payment-form tables, and step 2 the account
 * balances keyed by company, year and account.
 */
#include "platform/schema/AccountingSchema.h"

#include "platform/schema/SchemaUpgrader.h"

QList<SchemaStep> AccountingSchema::steps()
{
    using C = Column;
    return {
        {1, QStringLiteral("Conceptos, tipos de documento y formas de pago"), [](const Connection &connection) {
             // Each table is given as name, columns and key columns. CatalogueSchema also declares
             // a Formas_Pago table, so which one a statement reaches depends on the schema it
             // names.
             SchemaUpgrader::createTables(
                 connection,
                 {{QStringLiteral("Conceptos"),
                   {C::text("Codigo", 10), C::text("Nombre", 60), C::flag("Debe"), C::flag("Automatico"),
                    C::integer("Impuestos"), C::flag("M347")},
                   {"Codigo"}},
                  {QStringLiteral("Tipos_Doc"), {C::integer("Codigo"), C::text("Nombre", 60)}, {"Codigo"}},
                  {QStringLiteral("Formas_Pago"),
                   {C::integer("Codigo"), C::text("Nombre", 60), C::integer("TipoDoc"), C::integer("NumVencimientos", 1),
                    C::integer("DiasPrimerVencimiento"), C::integer("DiasEntreVencimientos")},
                   {"Codigo"}}});
         }},
        {2, QStringLiteral("Saldos de las cuentas por ejercicio"), [](const Connection &connection) {
             // What each ledger account owes in a year of an accounting company, and what is still
             // pending on it: the customer's balance that sales check against its risk limit.
             SchemaUpgrader::createTables(
                 connection,
                 {{QStringLiteral("Saldos_Cuentas"),
                   {C::integer("Cod_Empresa"), C::integer("Ejercicio"), C::text("Cuenta", 20), C::money("Saldo"),
                    C::money("Pendiente")},
                   {"Cod_Empresa", "Ejercicio", "Cuenta"}}});
         }},
    };
}
