#pragma once

#include "platform/database/Connection.h"

#include <QString>

#include <optional>

class clsEmpresa;

// What the receipt's header holds when the first line is about to be accepted.
struct CabeceraTecleada
{
    QString fecha;
    QString fechaContable;
    QString documento;
    int proveedor = 0;
    int almacen = 0;
};

// The header's check before its first line: dates within the company's fiscal years, a document
// number, and a supplier and a warehouse that exist. The first failure is said, on its field.
class ValidacionCabeceraEntrada
{
public:
    struct Aviso
    {
        QString mensaje;
        QString campo;   // the control that takes the focus
    };

    static QString Titulo() { return QStringLiteral("Imposible continuar"); }

    ValidacionCabeceraEntrada(Connection conexion, const clsEmpresa &empresa);

    // Nothing when the header may take lines. A failed read of the database is thrown.
    std::optional<Aviso> Validar(const CabeceraTecleada &cabecera) const;

private:
    bool ejercicioDeLaEmpresa(int anio) const;
    bool existe(const QString &tabla, int empresa, int codigo) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
};
