#pragma once

#include "platform/database/Connection.h"
#include "platform/types/Currency.h"
#include "sales/documento/ClaveVenta.h"

#include <QString>

#include <optional>

class Clock;
class DialogService;
class SalidaImpresora;
class clsEmpresa;
struct DatosImpresionVenta;

// What follows a stored sales document, in this order: the document printed with its copies and
// the pending-delivery note, the labels, the payment collected for an invoice and posted to the
// cash register, and the supply orders it generated. The window calls tras_grabar once storing
// answered 0 and resets to a new document whatever it answers: the document is stored, and
// nothing here stores it again or writes to it.
class SeguimientoVenta
{
public:
    // Prints the labels of a document, choosing the label printer itself. Answers why not, or "".
    class Etiquetas
    {
    public:
        virtual ~Etiquetas() = default;
        virtual QString Imprimir(const ClaveVenta &clave, int etiquetas, int modelo) = 0;
    };

    // The payment taken in the collection dialog, handed unchanged to the cash register.
    struct Pago
    {
        Currency importes[4];
        int forma = 0;
        qint64 referencia = 0;
    };

    // The collection dialog and the cash register it posts to.
    class Cobro
    {
    public:
        virtual ~Cobro() = default;
        // Shown modally: the payment taken, or nothing when none was.
        virtual std::optional<Pago> Pedir(const ClaveVenta &clave, Currency anticipoPedido, int pedido) = 0;
        // Records the payment and posts it as one; answers why not, or "".
        virtual QString Registrar(const ClaveVenta &clave, const Pago &pago) = 0;
    };

    // The viewer of the supply orders a delivery note generated, shown modally.
    class Suministro
    {
    public:
        virtual ~Suministro() = default;
        virtual void Mostrar(const ClaveVenta &clave) = 0;
    };

    // The outside components; a missing one is a step this installation does not have.
    struct Componentes
    {
        SalidaImpresora &impresora;
        Etiquetas *etiquetas = nullptr;
        Cobro *cobro = nullptr;
        Suministro *suministro = nullptr;
    };

    // What the window knows once the document is stored.
    struct Documento
    {
        ClaveVenta clave;
        int copias = 1;                  // 0 prints neither the document nor its pending-delivery note
        bool copiasDelCliente = true;    // the customer's number of copies instead of `copias`
        QString impresora;               // empty: the workstation's default
        bool pendienteEntrega = false;   // some line is to be delivered later
        int etiquetas = 0;               // the labels field
        int pedido = 0;                  // the order the document served, 0 none
        Currency anticipoPedido;
        bool pedidosSuministro = false;  // storing generated supply orders
    };

    SeguimientoVenta(Connection conexion, const clsEmpresa &empresa, const Clock &reloj, DialogService &dialogos,
                     Componentes componentes);

    // Runs the steps; the first that fails shows its error and ends the follow-up. Answers
    // whether every step ran.
    bool tras_grabar(const Documento &documento);

    static QString TituloError() { return QStringLiteral("frmFacturacion:cmdImprimir_Click"); }

private:
    // Each step answers why it failed, or "".
    QString imprimirDocumento(const Documento &documento);
    QString imprimirEtiquetas(const Documento &documento);
    QString cobrar(const Documento &documento);
    void mostrarSuministro(const Documento &documento);
    QString enviar(const ClaveVenta &clave, bool pendienteEntrega, const DatosImpresionVenta &datos, const QString &impresora,
                   int copias);

    Connection m_conexion;
    const clsEmpresa &m_empresa;
    const Clock &m_reloj;
    DialogService &m_dialogos;
    Componentes m_componentes;
};
