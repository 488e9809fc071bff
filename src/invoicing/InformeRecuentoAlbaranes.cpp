/*
 * Builds the count report shown before a run. Preparar loads the company's template and sets its
 * Criterio and Empresa parameters. It then feeds the template one row per Recuento, in the order
 * given. Criterio renders the batch criteria as one header line, using the local formatters for
 * ranges, chains and dates.
 */
#include "invoicing/InformeRecuentoAlbaranes.h"

#include "components/context/clsEmpresa.h"
#include "printing/RowDataSource.h"

namespace {

const QString separador = QStringLiteral("  ");

// A range as "from / to"; an open end is said so rather than printed as a number nobody typed.
QString intervalo(int desde, int hasta)
{
    // Only the upper end is checked against Sin: intervalo(5, Sin) gives "5 / (sin límite)", and
    // intervalo(5, 20) gives "5 / 20".
    return QStringLiteral("%1 / %2").arg(desde).arg(hasta == CriteriosFacturacion::Sin ? QStringLiteral("(sin límite)") : QString::number(hasta));
}

// A chain as typed: its levels joined by dots, without the unused ones at the end.
QString cadena(const CriteriosFacturacion::Cadena &niveles)
{
    QStringList partes;
    for (int nivel : niveles)
        partes << QString::number(nivel);
    // Only trailing zero levels are dropped: {3, 0, 2, 0} gives "3.0.2", and a chain of all zeros
    // gives an empty string.
    while (!partes.isEmpty() && partes.last() == QStringLiteral("0"))
        partes.removeLast();
    return partes.join(u'.');
}

QString fecha(const QDate &dia) { return dia.toString(QStringLiteral("dd-MM-yyyy")); }

} // namespace

const QString InformeRecuentoAlbaranes::Titulo = QStringLiteral("Fact_Resumen Num Albaranes");

QString InformeRecuentoAlbaranes::RutaPlantilla(const clsEmpresa &empresa)
{
    return empresa.Ruta() + QStringLiteral("/Rpt/") + Titulo + QStringLiteral(".xml");
}

QString InformeRecuentoAlbaranes::Criterio(const CriteriosFacturacion &k)
{
    // The fields are joined by two spaces, and the line also ends with two spaces.
    return QStringList{QStringLiteral("Cliente: ") + intervalo(k.clienteI, k.clienteF),
                       QStringLiteral("Dia Cierre: %1").arg(k.diaCierre),
                       QStringLiteral("Fecha: %1 / %2").arg(fecha(k.fechaI), fecha(k.fechaF)),
                       QStringLiteral("Zona: ") + intervalo(k.zonaI, k.zonaF),
                       QStringLiteral("Ruta: ") + intervalo(k.rutaI, k.rutaF),
                       QStringLiteral("Cadena: %1 / %2").arg(cadena(k.cadenaI), cadena(k.cadenaF))}
               .join(separador)
           + separador;
}

ReportTemplate InformeRecuentoAlbaranes::Preparar(const clsEmpresa &empresa, const CriteriosFacturacion &criterios,
                                                  const QList<SeleccionAlbaranes::Recuento> &recuentos)
{
    ReportTemplate plantilla = ReportTemplate::fromFile(RutaPlantilla(empresa));
    plantilla.setParameter(QStringLiteral("Criterio"), Criterio(criterios));
    plantilla.setParameter(QStringLiteral("Empresa"), QStringLiteral("Empresa: %1 - %2").arg(empresa.Codigo()).arg(empresa.Nombre()));
    // Each addRow must list its values in the order of these five columns; the amounts go in as
    // Currency variants.
    auto filas = std::make_shared<RowDataSource>(
        QStringList{QStringLiteral("Cliente"), QStringLiteral("Nombre"), QStringLiteral("Albaranes"), QStringLiteral("ImporteB"), QStringLiteral("Total")});
    for (const SeleccionAlbaranes::Recuento &r : recuentos)
        filas->addRow({r.cliente, r.nombre, r.albaranes, QVariant::fromValue(r.importeB), QVariant::fromValue(r.total)});
    plantilla.setData(std::move(filas));
    return plantilla;
}
