#include "catalogue/Busquedas.h"

namespace {

Busqueda busqueda(const char *tabla, AmbitoEmpresa ambito, const char *titulo, const char *singular, const char *ninguno)
{
    Busqueda b;
    b.tabla = QString::fromLatin1(tabla);
    b.ambito = ambito;
    b.titulo = QString::fromUtf8(titulo);
    b.singular = QString::fromUtf8(singular);
    b.ninguno = QString::fromUtf8(ninguno);
    return b;
}

Busqueda conColumnas(Busqueda b, const char *codigo, const char *nombre)
{
    b.columnaCodigo = QString::fromLatin1(codigo);
    b.columnaNombre = QString::fromLatin1(nombre);
    return b;
}

} // namespace

namespace Busquedas {

const Busqueda &articulo()
{
    static const Busqueda b = conColumnas(busqueda("Articulos", AmbitoEmpresa::Articulos, "Artículos", "artículo", "ningún artículo"),
                                          "Codigo", "Descripcion");
    return b;
}

const Busqueda &cliente()
{
    static const Busqueda b = busqueda("Clientes", AmbitoEmpresa::Clientes, "Clientes", "cliente", "ningún cliente");
    return b;
}

const Busqueda &proveedor()
{
    static const Busqueda b = busqueda("Proveedores", AmbitoEmpresa::Proveedores, "Proveedores", "proveedor", "ningún proveedor");
    return b;
}

const Busqueda &serie()
{
    static const Busqueda b = busqueda("Series", AmbitoEmpresa::Empresa, "Series", "serie", "ninguna serie");
    return b;
}

const Busqueda &almacen()
{
    static const Busqueda b = busqueda("Almacenes", AmbitoEmpresa::Empresa, "Almacenes", "almacén", "ningún almacén");
    return b;
}

const Busqueda &agente()
{
    static const Busqueda b = busqueda("Agentes", AmbitoEmpresa::Empresa, "Agentes", "agente", "ningún agente");
    return b;
}

const Busqueda &formaPago()
{
    static const Busqueda b = busqueda("Formas_Pago", AmbitoEmpresa::Ninguno, "Formas de pago", "forma de pago", "ninguna forma de pago");
    return b;
}

const Busqueda &transportista()
{
    static const Busqueda b = busqueda("Agencias_Transporte", AmbitoEmpresa::Ninguno, "Transportistas", "transportista", "ningún transportista");
    return b;
}

const Busqueda &zona()
{
    static const Busqueda b = busqueda("Zonas", AmbitoEmpresa::Ninguno, "Zonas", "zona", "ninguna zona");
    return b;
}

const Busqueda &ruta()
{
    static const Busqueda b = busqueda("Rutas", AmbitoEmpresa::Ninguno, "Rutas de reparto", "ruta", "ninguna ruta");
    return b;
}

const Busqueda &tarifa()
{
    static const Busqueda b = conColumnas(busqueda("Tarifas", AmbitoEmpresa::Articulos, "Tarifas", "tarifa", "ninguna tarifa"),
                                          "Cod_Tarifa", "Nombre");
    return b;
}

const Busqueda &familia()
{
    static const Busqueda b = busqueda("Familias_1", AmbitoEmpresa::Articulos, "Familias de artículos", "familia", "ninguna familia");
    return b;
}

const Busqueda &marca()
{
    static const Busqueda b = busqueda("Marcas", AmbitoEmpresa::Ninguno, "Marcas", "marca", "ninguna marca");
    return b;
}

const Busqueda &ejercicio()
{
    // A fiscal year is its year: the code names it.
    static const Busqueda b = conColumnas(busqueda("Empresas_Ejercicios", AmbitoEmpresa::Empresa, "Ejercicios", "ejercicio", "ningún ejercicio"),
                                          "Cod_Ejercicio", "Cod_Ejercicio");
    return b;
}

}
