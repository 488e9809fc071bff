#pragma once

#include "components/catalogue/PrecioVenta.h"
#include "components/catalogue/clsArticulos.h"
#include "sales/lineas/PreciosVenta.h"
#include "sales/lineas/SelectoresLinea.h"

class DialogService;
class ExistenciasLinea;
class clsEmpresa;

// Article entry: the code typed in the entry line becomes the entry line of that article, with
// its qualities, price and discount, after the blocking, assortment, pending-credit and
// pending-order checks. Every question goes through DialogService; the quality matrix through
// SelectoresLinea. The window acts on the result (focus, the article window for Crear).
class EntradaArticulo
{
public:
    enum class Resultado {
        Vacio,       // no code: nothing to do
        Cargado,     // the entry line holds the article
        Cancelado,   // the user stopped (matrix cancelled, a warning answered No): back to the code
        Bloqueado,   // blocked for this document: code and description are to be emptied
        Crear,       // not found and the user wants it created: open the article window
        NoExiste,    // not found and not to be created: the code is to be emptied
        Error,       // a read failed, after showing why
    };

    // The company parameters article entry reads.
    struct Reglas
    {
        bool tallaColorUnica = false;          // "TallaColorUnica"
        bool avisoPedidosPendientes = false;   // "FactExt_AvisoArtPedClientePendiente"
        int bloqueoDescuento = 0;              // "FactExt_BloquearDtoLinea"

        static Reglas leer(const clsEmpresa &empresa);
    };

    // The document the article is entered into.
    struct Documento
    {
        int tipoDoc = 0;
        int operacion = 0;
        int almacen = 0;
        int almacenStock = 0;
        int cliente = 0;
        QDate fecha;
        int tarifa = 0;                  // the tariff list's choice
        Currency incrementoDocumento;
        int decimales = 2;               // price decimals
        std::optional<Currency> maximoDecorador;   // the decorator's discount cap, when one is chosen
    };

    EntradaArticulo(clsArticulos &articulos, const PreciosVenta::Consulta &consultar,
                    const ExistenciasLinea &existencias, DialogService &dialogos, SelectoresLinea &selectores,
                    Reglas reglas);

    // Loads article codigo into entrada, priced and with its discount. The typed boxes and quantity
    // stay; so do the qualities, lot, serials, locations and, for an article without description,
    // the description entrada holds for the same article (a changed line). A warning answered No
    // leaves entrada as it was; a cancelled matrix and every result but Cargado and Vacio empty it.
    Resultado Entrar(int codigo, const Documento &documento, LineaVenta &entrada);
    // The text of the code field: an article code or, when no article has that code or the text is
    // none (a scanned EAN-13 is beyond any article code), one of the articles' bar codes. A bar
    // code that no article holds is told and answers NoExiste; Crear is offered for an article code only.
    Resultado Entrar(const QString &texto, const Documento &documento, LineaVenta &entrada);

    // The article code a text of the code field is, when it is one: whole digits from 1 up to the
    // largest code.
    static std::optional<int> CodigoArticulo(const QString &texto);

    // The line of the article associated to a line's article, priced for the document without a
    // discount and without a question; std::nullopt when it does not exist, or after showing why it
    // could not be read.
    std::optional<LineaVenta> Asociado(int codigo, const Documento &documento);

    // After Cargado: the article's catalogue record, the look-up's answer and the discount field.
    const Articulo &articulo() const { return m_articulos.Datos(); }
    const PrecioVenta &precio() const { return m_precio; }
    const PreciosVenta::DescuentoInicial &descuento() const { return m_descuento; }
    // Whether the article is out of the stock warehouse's assortment (warned, not refused).
    bool fueraDeSurtido() const { return m_fueraDeSurtido; }

private:
    // The rest of the entry, once m_articulos holds the article.
    Resultado entrarCargado(const Documento &documento, LineaVenta &entrada);
    bool elegirCualidades(const Articulo &articulo, LineaVenta &entrada);
    // The article's data and the look-up's price into the line; the discount is the caller's.
    void llenar(const Articulo &articulo, const Documento &documento, LineaVenta &linea) const;
    std::optional<PrecioVenta> consultar(const LineaVenta &linea, const Documento &documento, QString &error) const;
    bool bloqueado(const Articulo &articulo, const Documento &documento);
    std::optional<bool> avisos(const Articulo &articulo, const Documento &documento);
    Resultado noExiste();
    Resultado fallo(const QString &texto);

    clsArticulos &m_articulos;
    PreciosVenta::Consulta m_consultar;
    const ExistenciasLinea &m_existencias;
    DialogService &m_dialogos;
    SelectoresLinea &m_selectores;
    Reglas m_reglas;
    PrecioVenta m_precio;
    PreciosVenta::DescuentoInicial m_descuento;
    bool m_fueraDeSurtido = false;
};
