#pragma once

#include "sales/documento/DocumentoVenta.h"

#include <functional>
#include <optional>

class AutorizacionPin;
class DialogService;
class ExistenciasLinea;
class SelectoresLinea;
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
        bool checkDevoluciones = false;   // "Facturas_CheckDevoluciones" / "Albaranes_CheckDevoluciones" by kind
        bool sinLotes = false;            // "Lotes_ModeloUsar" 4: no lot is ever asked
        bool ubicacionCalculada = false;  // "FactExt_ManualUbicPicking": the location is computed, not picked

        static Reglas leer(const clsEmpresa &empresa, int tipoDoc);
    };

    // The pickers of the commit and what they need to know of the document. Without selectores
    // no picker opens: the line keeps the lot, serials and locations it holds.
    struct Selecciones
    {
        SelectoresLinea *selectores = nullptr;
        const ExistenciasLinea *existencias = nullptr;
        const AutorizacionPin *autorizacion = nullptr;   // the returns check's PIN; none: refused
        bool almacenConLotes = false;         // the stock warehouse keeps lots
        bool almacenConUbicaciones = false;   // the stock warehouse controls locations
        bool clienteLotes = false;            // the customer requires lots
        bool clienteCaducidad = false;        // and expiry dates
        bool comentarioSeries = false;        // the serial-comment list is on "Si"
        // The line of an article associated to another, priced (EntradaArticulo::Asociado); none:
        // associated articles are not added.
        std::function<std::optional<LineaVenta>(int articulo)> asociado;
    };

    EntradaLinea(DocumentoVenta &documento, TablasTrabajo &tablas, DialogService &dialogos, Reglas reglas);
    void usarSelecciones(const Selecciones &selecciones) { m_selecciones = selecciones; }

    // Commits the entry line: the article's data with the quantity, price and discount typed; its
    // discount amount and line amount are worked out here, after the decorator's cap on the discount
    // (which the user must accept). Then the returns check, the lot, serial and location pickers,
    // the save, the serial comment after the line and, for a line added, the line of its
    // associated article (same boxes and quantity, no discount, the line's locations). lineaCambiada is the number of the line
    // being changed, 0 while adding. False when the commit stopped (after saying why, but for an
    // empty article, a quantity of 0 or a cancelled picker) or the save failed: the lines and the
    // totals are then as they were.
    bool Confirmar(const LineaVenta &entrada, int lineaCambiada);

    // Another line of the document holds the article; the line being changed does not count.
    bool ArticuloRepetido(int articulo, int lineaCambiada) const;

private:
    bool comprobar(LineaVenta &linea, int lineaCambiada) const;
    bool limitarDescuentoDecorador(LineaVenta &linea) const;
    void colocar(LineaVenta linea, int lineaCambiada);
    bool comprobarDevolucion(LineaVenta &linea) const;
    bool elegir(LineaVenta &linea, int lineaCambiada) const;
    bool elegirLote(LineaVenta &linea) const;
    bool elegirSeries(LineaVenta &linea, int lineaCambiada) const;
    bool elegirUbicaciones(LineaVenta &linea) const;
    // Appends the line of the article associated to the one just added; a failure is shown.
    void anadirAsociado(const LineaVenta &principal);
    // Writes the serial comment after the line, or rewrites the one it has; a failure is shown.
    void comentarSeries(int numLinea, bool cambiando);
    Currency unidadesConSigno(const LineaVenta &linea) const;

    DocumentoVenta &m_documento;
    TablasTrabajo &m_tablas;
    DialogService &m_dialogos;
    Reglas m_reglas;
    Selecciones m_selecciones;
};
