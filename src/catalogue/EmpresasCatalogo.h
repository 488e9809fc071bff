#pragma once

class clsEmpresa;

// Which company code keys a catalogue table: articles, customers and suppliers may be shared by
// several companies (the company's articles, customers and suppliers company), warehouses and
// series belong to the company itself, and some small tables hold one list for every company.
enum class AmbitoEmpresa { Ninguno, Empresa, Articulos, Clientes, Proveedores };

// The company codes a catalogue window works with.
struct EmpresasCatalogo
{
    int empresa = 0;
    int articulos = 0;
    int clientes = 0;
    int proveedores = 0;

    static EmpresasCatalogo de(const clsEmpresa &empresa);
    int codigo(AmbitoEmpresa ambito) const;
};
