#pragma once

#include <QList>
#include <QString>

class clsEmpresa;
class clsSeguridad;
class clsUsuario;

// The kinds of sales document, as the sales window's TipoDoc numbers them. Kind 7 is only ever
// checked together with invoices; it has no set-up of its own.
namespace TipoDoc {
inline constexpr int Factura = 1;
inline constexpr int AlbaranFacturable = 2;
inline constexpr int Presupuesto = 3;
inline constexpr int Proforma = 4;
inline constexpr int FacturaExtraordinaria = 5;
inline constexpr int AlbaranServicioTecnico = 6;
inline constexpr int AlbaranLogistica = 8;
}

// The operation of a document, stored as its Tipo: what the quantities mean.
namespace OperacionVenta {
inline constexpr int Venta = 0;
inline constexpr int Abono = 1;
inline constexpr int RectificacionDevolucion = 2;
inline constexpr int AbonoAPA = 3;
// Every operation but a sale is entered as typed and stored with the opposite sign: a credit's
// quantities, amounts, taxes and totals are negative.
inline constexpr int Signo(int operacion) { return operacion == Venta ? 1 : -1; }
}

// Security functions that open the rectifying operations of invoices.
namespace FuncionVenta {
inline constexpr int RectificarAbono = 3;
inline constexpr int RectificarDevolucion = 4;
}

// One entry of the operation list: its text, its operation and the security function a user must
// hold to be offered it (0: everyone).
struct Operacion
{
    QString texto;
    int tipo = OperacionVenta::Venta;
    int funcion = 0;

    bool operator==(const Operacion &) const = default;
};

// The tables a stored document of one kind lives in: a header table and the sub-tables the kind
// keeps, each named after the header. Every family keeps its lines, kit composition and taxes per
// rate.
struct FamiliaDocumento
{
    QString cabecera;   // empty: the kind is not stored in a family this program reads
    bool nseries = false;
    bool lotes = false;
    bool ubicaciones = false;

    bool existe() const { return !cabecera.isEmpty(); }
    QString lineas() const { return subtabla("_Lineas"); }
    QString kitComposicion() const { return subtabla("_KitComposicion"); }
    QString impuestos() const { return subtabla("_Impuestos"); }
    QString numerosSerie() const { return nseries ? subtabla("_NSeries") : QString(); }
    QString tablaLotes() const { return lotes ? subtabla("_Lotes") : QString(); }
    QString tablaUbicaciones() const { return ubicaciones ? subtabla("_Ubicaciones") : QString(); }

private:
    QString subtabla(const char *sufijo) const { return existe() ? cabecera + sufijo : QString(); }
};

// A document kind: what the sales window shows and offers for it, and where it is stored.
struct TipoDocumento
{
    int tipoDoc = 0;
    QString caption;          // window caption
    QString titulo;           // title label
    QString parametroAlias;   // company parameter whose text follows the title; empty: none
    FamiliaDocumento familia;
    QList<Operacion> operaciones;
    QString nombre;           // one document of the kind, as a clerk names it: "Albarán"
    bool femenino = false;    // "Factura 1/12 grabada."

    // The title label: the title, followed by the company's alias for the kind when it has one.
    QString Titulo(const clsEmpresa &empresa) const;
    // The operations the user is offered, in list order.
    QList<Operacion> Operaciones(const clsSeguridad &seguridad, const clsUsuario &usuario) const;
};

// The table of sales document kinds.
class TiposDocumento
{
public:
    // What the window says once a document is stored: "Albarán 2/37 grabado."
    static QString Grabado(int tipoDoc, int serie, qint64 numero);
    // Every kind with a window set-up, in TipoDoc order.
    static const QList<TipoDocumento> &Todos();
    // The kind numbered tipoDoc; nullptr for a number without set-up (kind 7 among them).
    static const TipoDocumento *Buscar(int tipoDoc);
};
