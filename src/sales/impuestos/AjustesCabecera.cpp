/*
 * Reads, lists and adds up a header's four adjustment amounts, using the column names the sales
 * schema gives.
 */
#include "sales/impuestos/AjustesCabecera.h"

#include "platform/database/ResultSet.h"
#include "platform/schema/SalesSchema.h"

QStringList AjustesCabecera::Columnas()
{
    QStringList nombres;
    for (const Column &columna : SalesSchema::headerAmountColumns())
        nombres << columna.name;
    return nombres;
}

AjustesCabecera AjustesCabecera::Leer(const ResultSet &fila)
{
    const QStringList columnas = Columnas();
    // Positional: relies on headerAmountColumns giving at least four columns in the order
    // descuento1, descuento2, gastos, ecotasas.
    return {fila.money(columnas[0]), fila.money(columnas[1]), fila.money(columnas[2]), fila.money(columnas[3])};
}

QVariantList AjustesCabecera::Valores() const
{
    return {QVariant::fromValue(descuento1), QVariant::fromValue(descuento2), QVariant::fromValue(gastos), QVariant::fromValue(ecotasas)};
}

AjustesCabecera &AjustesCabecera::operator+=(const AjustesCabecera &otro)
{
    // Field by field, so an invoice's adjustments can be the sum of its notes' adjustments.
    descuento1 += otro.descuento1;
    descuento2 += otro.descuento2;
    gastos += otro.gastos;
    ecotasas += otro.ecotasas;
    return *this;
}
