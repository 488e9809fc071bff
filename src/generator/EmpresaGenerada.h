#pragma once

#include "components/context/clsEmpresa.h"

// Loads into empresa the generated database's company, the first there is; false with the
// problem said when there is none, as before the catalogue is generated.
inline bool CargarEmpresaGenerada(const Connection &conexion, clsEmpresa &empresa, QString &problema)
{
    const int codigo = conexion.scalar(QStringLiteral("SELECT MIN(Codigo) FROM Empresas")).toInt();
    empresa.setCodigo(codigo);
    if (codigo != 0 && empresa.Cargar())
        return true;
    problema = QStringLiteral("La base de datos no tiene empresa: genere antes el catálogo con 'generate DESTINO'.");
    return false;
}
