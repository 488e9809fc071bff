#include "platform/schema/AccountingSchema.h"

#include "platform/schema/SchemaUpgrader.h"

QList<SchemaStep> AccountingSchema::steps()
{
    using C = Column;
    return {
        {1, QStringLiteral("Conceptos, tipos de documento y formas de pago"), [](const Connection &connection) {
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
    };
}
