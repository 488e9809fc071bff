/*
 * Builds each look-up of the catalogue once, on its first call, and returns a reference to that
 * single object from then on. Each function holds a function-local static, so under C++11 rules it
 * is built lazily and thread-safely, and every later call returns the same address. The helper
 * fills in the table and the three message words. The look-ups that need more change a local copy
 * inside a lambda that runs at once, so the static itself can still be const.
 */
#include "catalogue/Busquedas.h"

namespace {

// Fills the four leading members in declaration order and leaves alternativo empty and the three
// flags false, so a plain look-up needs only this call. The words are read as UTF-8 because titles
// such as "Artículos" carry accents.
Busqueda busqueda(TablaCodigos tabla, const char *titulo, const char *singular, const char *ninguno)
{
    return {std::move(tabla), QString::fromUtf8(titulo), QString::fromUtf8(singular), QString::fromUtf8(ninguno)};
}

} // namespace

namespace Busquedas {

const Busqueda &articulo()
{
    static const Busqueda b = [] {
        Busqueda articulos = busqueda(TablaCodigos::Articulos(), "Artículos", "artículo", "ningún artículo");
        // A bar code names an article too: the look-up can also find the article whose
        // Cod_Articulo has this Cod_Barras in Articulos_CBarras, the same table the article
        // window's bar code grid edits.
        articulos.alternativo = Busqueda::CodigoAlternativo{QStringLiteral("Articulos_CBarras"), QStringLiteral("Cod_Barras"),
                                                            QStringLiteral("Cod_Articulo")};
        // Articles are searched by any word of their description, and their rows also show price
        // and stock.
        articulos.enCualquierParte = true;
        articulos.conPrecioYStock = true;
        return articulos;
    }();
    return b;
}

const Busqueda &cliente()
{
    static const Busqueda b = busqueda(TablaCodigos::Clientes(), "Clientes", "cliente", "ningún cliente");
    return b;
}

const Busqueda &proveedor()
{
    static const Busqueda b = busqueda(TablaCodigos::Proveedores(), "Proveedores", "proveedor", "ningún proveedor");
    return b;
}

const Busqueda &serie()
{
    static const Busqueda b = busqueda(TablaCodigos::Series(), "Series", "serie", "ninguna serie");
    return b;
}

const Busqueda &almacen()
{
    static const Busqueda b = busqueda(TablaCodigos::Almacenes(), "Almacenes", "almacén", "ningún almacén");
    return b;
}

const Busqueda &agente()
{
    static const Busqueda b = busqueda(TablaCodigos::Agentes(), "Agentes", "agente", "ningún agente");
    return b;
}

const Busqueda &formaPago()
{
    static const Busqueda b = busqueda(TablaCodigos::FormasPago(), "Formas de pago", "forma de pago", "ninguna forma de pago");
    return b;
}

const Busqueda &transportista()
{
    static const Busqueda b = busqueda(TablaCodigos::Transportistas(), "Transportistas", "transportista", "ningún transportista");
    return b;
}

const Busqueda &zona()
{
    static const Busqueda b = busqueda(TablaCodigos::Zonas(), "Zonas", "zona", "ninguna zona");
    return b;
}

const Busqueda &ruta()
{
    static const Busqueda b = busqueda(TablaCodigos::Rutas(), "Rutas de reparto", "ruta", "ninguna ruta");
    return b;
}

const Busqueda &tarifa()
{
    static const Busqueda b = busqueda(TablaCodigos::Tarifas(), "Tarifas", "tarifa", "ninguna tarifa");
    return b;
}

const Busqueda &familia()
{
    static const Busqueda b = busqueda(TablaCodigos::Familias(), "Familias de artículos", "familia", "ninguna familia");
    return b;
}

const Busqueda &marca()
{
    static const Busqueda b = busqueda(TablaCodigos::Marcas(), "Marcas", "marca", "ninguna marca");
    return b;
}

const Busqueda &ejercicio()
{
    // A fiscal year is its year: the code names it.
    static const Busqueda b = busqueda({QStringLiteral("Empresas_Ejercicios"), TablaCodigos::Ambito::Empresa, QStringLiteral("Cod_Ejercicio"),
                                        QStringLiteral("Cod_Ejercicio")},
                                       "Ejercicios", "ejercicio", "ningún ejercicio");
    return b;
}

const Busqueda &tipoIGIC()
{
    static const Busqueda b = [] {
        Busqueda tipos = busqueda(TablaCodigos::TiposImpuesto(0), "Tipos de IGIC", "tipo de IGIC", "ningún tipo de IGIC");
        // Setting codigoCero matters because code 0 is a real entry in the tax-type table. Without
        // it, a field holding 0 would be read as empty rather than as that tax type.
        tipos.codigoCero = true;
        return tipos;
    }();
    return b;
}

const Busqueda &tipoIVA()
{
    static const Busqueda b = [] {
        Busqueda tipos = busqueda(TablaCodigos::TiposImpuesto(1), "Tipos de IVA", "tipo de IVA", "ningún tipo de IVA");
        // As with the IGIC look-up, code 0 is a real tax type. The argument passed to
        // TiposImpuesto selects the IVA list instead.
        tipos.codigoCero = true;
        return tipos;
    }();
    return b;
}

}
