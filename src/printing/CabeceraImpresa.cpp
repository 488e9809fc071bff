/*
 * Collects the named values a printed document repeats on every row, as two parallel lists filled
 * in call order. ponerEmpresa reads one company row and adds its fields through poner, and
 * Poblacion builds the place line.
 */
#include "printing/CabeceraImpresa.h"

#include "platform/database/Connection.h"
#include "printing/ReportError.h"

void CabeceraImpresa::poner(const QString &campo, const QVariant &valor)
{
    // Repeated names are appended too, and valor() then finds only the first one.
    m_campos << campo;
    m_valores << valor;
}

void CabeceraImpresa::ponerEmpresa(const Connection &conexion, int empresa)
{
    ResultSet emisor = conexion.query(
        QStringLiteral("SELECT Nombre_1, Nombre_2, CIF, Direccion, CodPostal, Poblacion, Provincia, Telefono FROM Empresas WHERE Codigo = ?"),
        {empresa});
    // No row means no company with that code, and nothing is added.
    if (!emisor.next())
        throw ReportError(QStringLiteral("No existe la empresa %1.").arg(empresa));
    poner(QStringLiteral("Empresa_Nombre"), emisor.text(QStringLiteral("Nombre_1")));
    poner(QStringLiteral("Empresa_NombreComercial"), emisor.text(QStringLiteral("Nombre_2")));
    poner(QStringLiteral("Empresa_Nif"), emisor.text(QStringLiteral("CIF")));
    poner(QStringLiteral("Empresa_Direccion"), emisor.text(QStringLiteral("Direccion")));
    poner(QStringLiteral("Empresa_Poblacion"), Poblacion(emisor.text(QStringLiteral("CodPostal")), emisor.text(QStringLiteral("Poblacion")),
                                                         emisor.text(QStringLiteral("Provincia"))));
    poner(QStringLiteral("Empresa_Telefono"), emisor.text(QStringLiteral("Telefono")));
}

QString CabeceraImpresa::Poblacion(const QString &cp, const QString &localidad, const QString &provincia)
{
    // Trimmed, so an empty postcode or town leaves no stray space: "35005" with an empty town
    // gives "35005".
    QString texto = QStringList{cp, localidad}.join(QLatin1Char(' ')).trimmed();
    // The province is compared without case, so "LAS PALMAS" against "Las Palmas" leaves it out.
    if (!provincia.isEmpty() && provincia.compare(localidad, Qt::CaseInsensitive) != 0)
        texto += QStringLiteral(" (%1)").arg(provincia);
    return texto;
}
