#include "sales/documento/TiposDocumento.h"

#include "components/context/clsEmpresa.h"
#include "security/clsSeguridad.h"

#include <algorithm>

QString TipoDocumento::Titulo(const clsEmpresa &empresa) const
{
    // Without an alias parameter the plain title is used. With one, an empty company text also
    // leaves the title plain.
    if (parametroAlias.isEmpty())
        return titulo;
    const QString alias = empresa.Parametro(parametroAlias).texto();
    // Example: title FACTURACIÓN and alias text B give "FACTURACIÓN  (B)", with two spaces before
    // the parenthesis.
    return alias.isEmpty() ? titulo : titulo + "  (" + alias + ")";
}

QList<Operacion> TipoDocumento::Operaciones(const clsSeguridad &seguridad,
                                            const clsUsuario &usuario) const
{
    QList<Operacion> ofrecidas;
    // An operation without a security function is offered to everyone. The others are offered only
    // when the user may use that function. The list order is kept.
    for (const Operacion &operacion : operaciones) {
        if (operacion.funcion == 0 || seguridad.Habilitar_Funcion(usuario, operacion.funcion))
            ofrecidas.append(operacion);
    }
    return ofrecidas;
}

const QList<TipoDocumento> &TiposDocumento::Todos()
{
    using namespace OperacionVenta;
    // Built on the first call and kept for the program's life, so references and pointers into it
    // stay valid. Each entry gives, in order: the kind, caption, title, alias parameter, family,
    // operations, the clerk's name for one document and whether that name is feminine.
    static const QList<TipoDocumento> tipos = {
        {TipoDoc::Factura, "Facturación", "FACTURACIÓN", "FactExt_FacturaAlias",
         {"Facturas", true, true, true},
         {{"Factura", Venta},
          {"F.Rect. - Abono", Abono, FuncionVenta::RectificarAbono},
          {"F.Rect. - Devolución", RectificacionDevolucion, FuncionVenta::RectificarDevolucion},
          {"Abono APA", AbonoAPA}},
         "Factura", true},
        {TipoDoc::AlbaranFacturable, "Albaran Facturable", "ALBARÁN FACTURABLE",
         "FactExt_AlbaranAlias", {"Albaranes_F", true, true, true},
         {{"Albaran", Venta}, {"Abono", Abono}, {"Abono APA", AbonoAPA}},
         "Albarán"},
        {TipoDoc::Presupuesto, "Presupuestos", "PRESUPUESTO", {}, {"Presup"},
         {{"Presupuesto", Venta}},
         "Presupuesto"},
        {TipoDoc::Proforma, "Proforma", "PROFORMA", {}, {"Proformas"},
         {{"Proforma", Venta}, {"Abono Proforma", Abono}},
         "Proforma", true},
        {TipoDoc::FacturaExtraordinaria, "Facturación Extraordinaria",
         "FACTURACIÓN EXTRAORDINARIA", {}, {"Facturas_Ex", true},
         {{"Factura EX", Venta}},
         "Factura extraordinaria", true},
        {TipoDoc::AlbaranServicioTecnico, "Servicio asistencia técnica",
         "ALBARAN DE SERVICIO ASISTENCIA TÉCNICA", {}, {"Albaranes_SAT", true, true, true},
         {{"Albarán SAT", Venta}, {"Devolución", Abono}},
         "Albarán de servicio técnico"},
        {TipoDoc::AlbaranLogistica, "Albaran Logística", "ALBARÁN LOGÍSTICA",
         "FactExt_AlbaranLogAlias", {"Albaranes_L", true, true, true},
         {{"Albaran Logística", Venta}, {"Abono", Abono}},
         "Albarán de logística"},
    };
    return tipos;
}

const TipoDocumento *TiposDocumento::Buscar(int tipoDoc)
{
    const QList<TipoDocumento> &tipos = Todos();
    const auto it = std::find_if(tipos.begin(), tipos.end(),
                                 [tipoDoc](const TipoDocumento &t) { return t.tipoDoc == tipoDoc; });
    // Answers a pointer into the static list, or nullptr for a number with no entry.
    return it == tipos.end() ? nullptr : &*it;
}

QString TiposDocumento::Grabado(int tipoDoc, int serie, qint64 numero)
{
    const TipoDocumento *tipo = Buscar(tipoDoc);
    // An unknown kind is named Documento and takes the masculine ending, so the message reads
    // "Documento 1/12 grabado."
    const QString nombre = tipo ? tipo->nombre : QStringLiteral("Documento");
    return QStringLiteral("%1 %2/%3 %4.")
        .arg(nombre)
        .arg(serie)
        .arg(numero)
        .arg(tipo && tipo->femenino ? QStringLiteral("grabada") : QStringLiteral("grabado"));
}
