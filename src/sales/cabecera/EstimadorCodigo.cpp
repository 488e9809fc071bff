/*
 * Builds the sales window's estimated-number label from an optional number, giving an empty label
 * when there is none.
 */
#include "sales/cabecera/EstimadorCodigo.h"

QString EstimadorCodigo::Texto(std::optional<int> codigo)
{
    return codigo ? QStringLiteral("Código Estimado: %1").arg(*codigo) : QString();
}
