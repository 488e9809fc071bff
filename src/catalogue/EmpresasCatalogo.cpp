/*
 * Copies a company's own code and the codes of its article, customer and supplier companies, then
 * picks one of them by scope. Ninguno gives 0.
 */
#include "catalogue/EmpresasCatalogo.h"

#include "components/context/clsEmpresa.h"

EmpresasCatalogo EmpresasCatalogo::de(const clsEmpresa &empresa)
{
    return {empresa.Codigo(), empresa.EmpresaArticulos(), empresa.EmpresaClientes(), empresa.EmpresaProveedores()};
}

int EmpresasCatalogo::codigo(AmbitoEmpresa ambito) const
{
    switch (ambito) {
    case AmbitoEmpresa::Ninguno: return 0;
    case AmbitoEmpresa::Empresa: return empresa;
    case AmbitoEmpresa::Articulos: return articulos;
    case AmbitoEmpresa::Clientes: return clientes;
    case AmbitoEmpresa::Proveedores: return proveedores;
    }
    return 0;
}
