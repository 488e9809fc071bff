#pragma once

#include "components/catalogue/clsClientes.h"
#include "sales/cabecera/DatosClienteCabecera.h"

#include <QDate>

#include <array>
#include <optional>

class Clock;
class DialogService;
class SaldoContable;
class SelectorDireccionEntrega;
struct Sesion;

// The document the customer is chosen for, as far as the customer rules look at it.
struct DocumentoCliente
{
    // The tariff list's choice: a tariff code, or one of these.
    static constexpr int TarifaPUC = -1;
    static constexpr int TarifaEstipulada = 0;   // the customer's first tariff, else the company's

    int tipoDoc = 0;
    QDate fecha;                         // its year is the year of the customer's balance
    int tarifaLista = TarifaEstipulada;
    bool usaDireccionesEntrega = false;  // the kind is delivered to the customers' other addresses
    bool modificando = false;            // a stored document is being changed
};

// What leaving the customer field did.
struct SalidaCliente
{
    bool valido = true;              // false: the customer was refused
    bool refrescarPrecios = false;   // the clerk asked for the lines' prices to be refreshed
};

// The customer of a sales document: the checks that refuse it, the questions it asks and the
// header data it proposes. Every message goes through the session's dialogs. A refusal (false)
// means the window empties its customer field and focuses it; nothing else of the header changes.
class ClienteVenta
{
public:
    ClienteVenta(const Sesion &sesion, SaldoContable &saldos, SelectorDireccionEntrega &selector);

    // Checks and loads the customer typed; 0 is no customer and passes. Fills Cabecera().
    bool Validar_Cliente(int codigo, const DocumentoCliente &documento);
    // Leaving the customer field: an empty field or the customer last accepted does nothing; another
    // customer is validated and, when the document has lines priced by the customer's own tariff,
    // the clerk is asked whether to refresh their prices.
    SalidaCliente Salir_Cliente(int codigo, const DocumentoCliente &documento, bool hayLineas);
    // Loads the customer and, with aplicar, fills the header data that come from it; false when
    // it does not exist or the clerk does not confirm its alert.
    bool Cargar_Datos_Cliente(int codigo, bool aplicar, const DocumentoCliente &documento);
    // The checks made at confirmation, on the customer as the database holds it now: blocked,
    // credit and sale type against the kind, and the risk limit the customer was warned about.
    bool Comprobar_Cliente(int codigo, const DocumentoCliente &documento);
    // The chain levels of a customer, for a retrieved document; empty when it cannot be read.
    std::optional<std::array<int, 10>> Cargar_Cadena_Cliente(int codigo);

    const DatosClienteCabecera &Cabecera() const { return m_cabecera; }
    const Cliente &Datos() const { return m_clientes.Datos(); }
    // The customer last accepted; 0 when none.
    int UltimoValidado() const { return m_ultimoValidado; }
    // The focus goes back to the customer field instead of moving on: after a refusal, and when
    // the delivery-address picker was shown and nothing was chosen.
    bool FocoEnCliente() const { return m_focoEnCliente; }

    // Whether a document of kind tipoDoc may be made for the customer, as choosing it and
    // confirming decide without asking anyone: not blocked, unless the kind admits blocked
    // customers, and with a credit and a sale type that fit the kind where the company refuses
    // those that do not. The risk limit, which needs the accounts, is left to confirmation.
    static bool Admite(const Cliente &cliente, int tipoDoc, const clsEmpresa &empresa);

    // Texts of the price labels for the customer's cost mode; "" for 0.
    static QString EtiquetaCosto(int modoCosto);
    // A postcode as the header shows it: "03001"; "" for none.
    static QString TextoCp(int cp);

private:
    bool cargarCliente(int codigo);
    bool confirmarAlerta();
    bool rechazar();
    void aplicarCliente(const DocumentoCliente &documento);
    void aplicarDescuentos(const Cliente &cliente);
    void aplicarSaldo(const Cliente &cliente, const DocumentoCliente &documento);
    void aplicarAgente(const Cliente &cliente);
    SerieCliente serie(const Cliente &cliente, int tipoDoc);
    bool comprobarBloqueo(const Cliente &cliente, int tipoDoc);
    bool comprobarTipoDocumento(const Cliente &cliente, int tipoDoc);
    bool comprobarRegla(const QString &parametro, bool conflicto, const QString &texto);
    std::optional<Currency> saldoDe(const Cliente &cliente, const DocumentoCliente &documento, QString &cuenta);
    bool elegirEntrega(const Cliente &cliente, const DocumentoCliente &documento);
    void aplicarTarifa(const Cliente &cliente, const DocumentoCliente &documento);
    void informar(const QString &texto);
    void avisar(const QString &texto);

    const Sesion &m_sesion;
    const clsEmpresa &m_empresa;
    DialogService &m_dialogos;
    const Clock &m_reloj;
    SaldoContable &m_saldos;
    SelectorDireccionEntrega &m_selector;
    clsClientes m_clientes;
    DatosClienteCabecera m_cabecera;
    int m_ultimoValidado = 0;
    bool m_focoEnCliente = false;
};
