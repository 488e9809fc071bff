#pragma once

#include "sales/DocumentoVenta.h"

class DialogService;
class TablasTrabajo;
class clsEmpresa;

// The commit of the entry line into the document: the checks, the line's values through
// PreciosVenta, the line placed in the collection, the running totals and the working tables.
// A commit that stops or fails leaves the lines and the totals as they were.
class EntradaLinea
{
public:
    // The company parameters the commit reads.
    struct Reglas
    {
        bool noRepetidos = false;   // "Factura_", "Albaran_", "Presup_", "Proforma_NoArticulosRepetidos" by kind
        int pvpVsCosto = 0;         // "FactExt_PvpvsCosto"
        int tipoSuministro = 0;     // "Vtas_TipoSuministroDF"
        Currency maximoDecorador;   // "Decor_DtoMaximo": the line discount cap of a document with a decorator

        static Reglas leer(const clsEmpresa &empresa, int tipoDoc);
    };

    EntradaLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos, Reglas reglas);

    // Commits the entry line: the article's data with the quantity, price and discount typed; its
    // discount amount and line amount are worked out here, after the decorator's cap on the discount
    // (which the user must accept). lineaCambiada is the number of the line
    // being changed, 0 while adding. False when the commit stopped (after saying why, but for an
    // empty article or a quantity of 0) or the save failed.
    bool Confirmar(const LineaVenta &entrada, int lineaCambiada);

    // Another line of the document holds the article; the line being changed does not count.
    bool ArticuloRepetido(int articulo, int lineaCambiada) const;

private:
    bool comprobar(LineaVenta &linea, int lineaCambiada) const;
    bool limitarDescuentoDecorador(LineaVenta &linea) const;
    void colocar(LineaVenta linea, int lineaCambiada);

    DocumentoVenta &m_documento;
    TablasTrabajo &m_tablas;
    DialogService &m_dialogos;
    Reglas m_reglas;
};
