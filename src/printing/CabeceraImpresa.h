#pragma once

#include <QStringList>
#include <QVariant>

class Connection;

// The fields every row of a printed document repeats, so that page headers and the report footer
// print them: the company that issues it and the document's header, in the order they were put.
class CabeceraImpresa
{
public:
    void poner(const QString &campo, const QVariant &valor);
    const QStringList &campos() const { return m_campos; }
    const QVariantList &valores() const { return m_valores; }
    QVariant valor(const QString &campo) const { return m_valores.value(m_campos.indexOf(campo)); }

    // The issuing company in one statement: Empresa_Nombre, _NombreComercial, _Nif, _Direccion,
    // _Poblacion and _Telefono. Throws ReportError when the company does not exist.
    void ponerEmpresa(const Connection &conexion, int empresa);

    // A place as an address block prints it: "35005 Las Palmas de Gran Canaria (Las Palmas)"; the
    // province is left out when it is the town's own name.
    static QString Poblacion(const QString &cp, const QString &localidad, const QString &provincia);

private:
    QStringList m_campos;
    QVariantList m_valores;
};
