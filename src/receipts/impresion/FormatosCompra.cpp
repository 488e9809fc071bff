#include "receipts/impresion/FormatosCompra.h"

#include "components/context/clsEmpresa.h"
#include "printing/ReportError.h"

const QList<FormatosCompra::Formato> &FormatosCompra::Todos()
{
    // Built once, on the first call; indices run 0 to 13 in table order, only 0, 2 and 10 are
    // marked available, and only 10 shows tariff columns.
    static const QList<Formato> formatos{
        {0, QStringLiteral("Compras Reducido"), true, false},
        {1, QStringLiteral("Compras Reducido 2"), false, false},
        {2, QStringLiteral("Compras Ampliado"), true, false},
        {3, QStringLiteral("Compras Reducido 3"), false, false},
        {4, QStringLiteral("Compras Reducido Moda"), false, false},
        {5, QStringLiteral("Compras Reducido 4"), false, false},
        {6, QStringLiteral("Compras Reducido 5"), false, false},
        {7, QStringLiteral("Compras Reducido 6"), false, false},
        {8, QStringLiteral("Compras Resumido 7"), false, false},
        {9, QStringLiteral("Compras Reducido 8"), false, false},
        {10, QStringLiteral("Compras Ampliado Multi Tarifa"), true, true},
        {11, QStringLiteral("Compras Reducido 9"), false, false},
        {12, QStringLiteral("Compras Reducido 10"), false, false},
        {13, QStringLiteral("Compras Reducido 11"), false, false},
    };
    return formatos;
}

const FormatosCompra::Formato &FormatosCompra::Elegir(int indice)
{
    const QList<Formato> &formatos = Todos();
    // Matches on the indice field, not on the position in the list.
    const auto formato = std::find_if(formatos.begin(), formatos.end(), [indice](const Formato &f) { return f.indice == indice; });
    // The range in the message comes from the first and last entries ("del 0 al 13"), which holds
    // only while the table is non-empty and sorted by index.
    if (formato == formatos.end())
        throw ImpresionRechazada(QStringLiteral("No existe el formato %1 de impresión de compras: los formatos van del %2 al %3.")
                                     .arg(indice)
                                     .arg(formatos.first().indice)
                                     .arg(formatos.last().indice));
    // For example, index 1 exists but is refused, naming "Compras Reducido 2".
    if (!formato->disponible)
        throw ImpresionRechazada(QStringLiteral("El formato %1 de impresión de compras («%2») todavía no está disponible en esta versión.")
                                     .arg(indice)
                                     .arg(formato->nombre));
    // A reference into the static table, valid for the rest of the program.
    return *formato;
}

int FormatosCompra::Predeterminado(const clsEmpresa &empresa)
{
    // A stored 1 gives index 0 (Compras Reducido); a value toInt cannot read gives 0, so -1, which
    // Elegir refuses.
    return empresa.Parametro(QStringLiteral("ImprimirCompra")).toInt() - 1;
}
