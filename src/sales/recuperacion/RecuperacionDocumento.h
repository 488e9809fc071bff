#pragma once

#include "platform/database/Connection.h"
#include "sales/documento/DocumentoVenta.h"
#include "sales/lineas/PreciosVenta.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class DialogService;
class TablasTrabajo;
class clsArticulos;
class clsEmpresa;
struct Articulo;
struct DocumentoXml;

// A document chosen to be brought into a sales window: a stored one, by its key, or one the user
// left on hold, by its working code.
struct DocumentoElegido
{
    bool enEspera = false;
    int tipoDoc = 0;     // the family of a stored document
    int ejercicio = 0;
    int serie = 0;
    qint64 codigo = 0;   // a held document's working code
    int subTipo = 0;     // the stored header's TipoDoc

    static DocumentoElegido Definitivo(int tipoDoc, int ejercicio, int serie, qint64 codigo, int subTipo)
    {
        return {false, tipoDoc, ejercicio, serie, codigo, subTipo};
    }
    static DocumentoElegido Espera(qint64 codigo) { return {true, 0, 0, 0, codigo, 0}; }

    bool operator==(const DocumentoElegido &) const = default;
};

// How the chosen documents come in.
struct OpcionesRecuperacion
{
    bool negar = false;             // every quantity and location quantity changes sign
    bool preciosActuales = false;   // every article line is priced again, as entering it today would
    bool modificando = false;       // a stored document is opened to change it: its header comes whole
};

// Brings stored documents, held documents and document files into the document of a sales window.
//
// Each line comes in as entering it would leave it: the article's current data and the price
// look-up's figures (tax types, accounts, eco fees, reference price and, for a plain sale, cost)
// with the document's own quantity, price and discount, valued by PreciosVenta. Lines the other
// parts of the suite write (levies -100 and -101, kit comments, promotions and their savings
// comment) and article lines of quantity 0 are left out.
//
// A document comes in whole or not at all: its lines are added to the working tables, and a held
// document's own rows removed, in one transaction; whatever stops it leaves the window's document,
// the working tables and the held document as they were.
class RecuperacionDocumento
{
public:
    // What the retrieval asks of the window besides its document.
    struct Entorno
    {
        PreciosVenta::Consulta consultar;   // the price look-up
        int decimales = 2;                  // of prices
        int tipoSuministro = 0;             // "Vtas_TipoSuministroDF"
        int dtoCabPermitido = 0;            // "FactExt_DtoCabPermitido": 2 takes the discounts' kinds too
        // Takes a customer other than the document's: validates it and takes its header data; false,
        // after saying why, refuses the document. Blocked customers are refused before it is asked.
        std::function<bool(int cliente)> aceptarCliente;
    };

    RecuperacionDocumento(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos, Entorno entorno);
    ~RecuperacionDocumento();

    // Brings each chosen document in turn after the lines documento has. A held document is
    // removed once its lines are in; one that was not loaded stays. A single stored document
    // brought into a credit becomes the document it refers to. A copy of a stored document brings
    // its locations only into an invoice or delivery note whose stock warehouse controls them, and
    // when the clerk wants them. Answers how many came in.
    int Recuperar(const QList<DocumentoElegido> &elegidos, const OpcionesRecuperacion &opciones, DocumentoVenta &documento,
                  TablasTrabajo &tablas);

    // The document of documento's kind numbered codigo in the series and year: the reference
    // field's load. False, after saying so, when there is none or it did not come in.
    bool RecuperarPorReferencia(int ejercicio, int serie, qint64 codigo, DocumentoVenta &documento, TablasTrabajo &tablas);

    // Brings a document file: its header values and the lines whose articles exist. The articles
    // not found are listed together at the end ("Artículos no encontrados:"). False when nothing
    // came in: the file could not be read or the lines could not be written.
    bool RecuperarXml(const QString &ruta, bool modificando, DocumentoVenta &documento, TablasTrabajo &tablas);

    // documento with the header values and lines of a file, not written anywhere; the bar codes
    // not found ("código - descripción") are listed in noEncontrados and their lines left out.
    // std::nullopt, with error, when a line could not be completed, holds a value beyond a line's
    // limits (LimitesLinea), a discount of its own above "FactExt_MaxDtoPLin", or amounts the
    // document cannot hold.
    std::optional<DocumentoVenta> ConXml(const DocumentoXml &xml, bool modificando, const DocumentoVenta &documento,
                                         QStringList &noEncontrados, QString &error);

    // The not-found message of a file.
    static QString MensajeNoEncontrados(const DocumentoXml &xml, const QStringList &noEncontrados);

private:
    // Writes documento's lines from primera (from 1) on to the working tables, and runs ademas, in
    // one transaction; on a failure (shown) the tables are left as they were and false returned.
    bool escribir(const DocumentoVenta &documento, int primera, TablasTrabajo &tablas, const std::function<void()> &ademas = {});
    bool recuperarUno(const DocumentoElegido &elegido, const OpcionesRecuperacion &opciones, DocumentoVenta &documento,
                      TablasTrabajo &tablas, const QString &noEncontrado, bool referencia);
    bool conUbicaciones(const DocumentoVenta &leido, const DocumentoElegido &elegido, const OpcionesRecuperacion &opciones,
                        const DocumentoVenta &documento) const;
    std::optional<DocumentoVenta> leer(const DocumentoElegido &elegido, const TablasTrabajo &tablas) const;
    bool aceptarCliente(int cliente, int tipoDoc);
    // With "FactExt_VerificarTarifa", the clerk confirms the tariffs the document's lines will keep.
    bool confirmarTarifas(const CabeceraVenta &cabecera);
    void tomarCabecera(const DocumentoVenta &leido, const DocumentoElegido &elegido, const OpcionesRecuperacion &opciones,
                       CabeceraVenta &cabecera) const;
    // The lines read, made lines of documento; std::nullopt with error when one cannot be.
    std::optional<QList<LineaVenta>> lineasDe(QList<LineaVenta> leidas, const OpcionesRecuperacion &opciones,
                                              const DocumentoVenta &documento, QString &error);
    // The article's data and the look-up's figures into a line of documento; the look-up's answer.
    std::optional<PrecioVenta> completar(LineaVenta &linea, const Articulo &articulo, bool costoPropio, const DocumentoVenta &documento,
                   QString &error);
    bool repreciar(QList<LineaVenta> &lineas, const QList<qsizetype> &cuales, const DocumentoVenta &documento,
                   QString &error) const;
    ConsultaPrecio consultaBase(const CabeceraVenta &cabecera) const;
    void error(const QString &texto) const;

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    Entorno m_entorno;
    std::unique_ptr<clsArticulos> m_articulos;
};
