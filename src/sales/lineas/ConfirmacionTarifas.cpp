/*
 * Builds the text of the tariff-confirmation question. Lista turns the tariff choice into indented
 * "code - name" lines. Pregunta wraps those lines in a heading, adds the refresh note when a
 * stored document is being retrieved, and ends with the warning that the tariffs cannot change
 * later. Parts are separated by a bare carriage return.
 */
#include "sales/lineas/ConfirmacionTarifas.h"

#include "components/catalogue/PrecioVenta.h"

namespace {

const QString sangria = QStringLiteral("     ");
const QString cr = QStringLiteral("\r");

QString linea(int tarifa, const QHash<int, QString> &nombres)
{
    // A code missing from nombres gives an empty name, so the line reads "     7 - ".
    return sangria + QString::number(tarifa) + QStringLiteral(" - ") + nombres.value(tarifa);
}

}

QString ConfirmacionTarifas::Lista(const Tarifas &tarifas)
{
    if (tarifas.lista == ConsultaPrecio::TarifaUltimaCompra)
        return sangria + QStringLiteral("PRECIO DE ULTIMA COMPRA");
    // Any choice other than the stipulated tariff or the last purchase price is itself the one
    // tariff shown.
    if (tarifas.lista != ConsultaPrecio::TarifaEstipulada)
        return linea(tarifas.lista, tarifas.nombres);
    // With the stipulated choice and neither customer tariff set, the company's default tariff is
    // shown instead.
    if (tarifas.cliente1 == 0 && tarifas.cliente2 == 0)
        return linea(tarifas.empresa, tarifas.nombres);
    QStringList lineas;
    // Customer tariffs are listed in order, skipping zeros; cliente1 = 0 and cliente2 = 3 give a
    // single line for 3.
    for (const int tarifa : {tarifas.cliente1, tarifas.cliente2}) {
        if (tarifa != 0)
            lineas.append(linea(tarifa, tarifas.nombres));
    }
    return lineas.join(cr);
}

QString ConfirmacionTarifas::Pregunta(const Tarifas &tarifas, bool recuperando)
{
    const QString cabecera = recuperando ? QStringLiteral("Las tarifas seleccionadas para este documento son:")
                                         : QStringLiteral("Las tarifas usadas para este documento serán:");
    const QString aviso = QStringLiteral("Si se equivoca en la elección de las tarifas, no podrá modificarlas durante el "
                                         "proceso de creación del documento. ¿Desea continuar?");
    const QString previo = recuperando ? QStringLiteral("Si el documento original fue creado usando otra tarifa, debe "
                                                        "modificar cada una de las líneas para refrescar los precios. ")
                                       : QString();
    return cabecera + cr + cr + Lista(tarifas) + cr + cr + previo + aviso;
}
