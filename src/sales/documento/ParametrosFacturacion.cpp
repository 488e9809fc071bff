/*
 * Reads the sales window's company parameters into one ParametrosFacturacion, each field from its
 * named company parameter and converted to the field's type. Most fields are read whatever the
 * document kind; a few depend on the kind and otherwise keep their defaults.
 */
#include "sales/documento/ParametrosFacturacion.h"

#include "sales/documento/TiposDocumento.h"
#include "components/context/clsEmpresa.h"

ParametrosFacturacion ParametrosFacturacion::leer(const clsEmpresa &empresa, int tipoDoc)
{
    const auto p = [&empresa](const char *clave) { return empresa.Parametro(QString::fromLatin1(clave)); };
    const bool factura = tipoDoc == TipoDoc::Factura;
    ParametrosFacturacion v;
    v.observMaxLineas = p("FactExt_ObservMMaxLineas").toInt();
    v.labelAlmacen = p("FactExt_LabelAlmacen").texto();
    v.labelAlmacenStock = p("FactExt_LabelAlmacenStock").texto();
    v.prefactura = p("FactExt_Prefactura").toBool();
    v.bloqSerieFact = p("FactExterna_BloqSerieFact").toBool();
    v.serieDefecto = p("FactExterna_SerieDefecto").toInt();
    v.bloqSerieAlb = p("FactExterna_BloqSerieAlb").toBool();
    v.serieAlbaran = p("FactExterna_SerieAlbaran").toInt();
    v.cambiarPvp = p("FactExterna_CambiarPvp").toBool();
    v.modificarAgente = p("FactExt_ModificarAgenteAsignado").toBool();
    v.cadenasClientes = p("Cadenas_Clientes").toBool();
    v.verificarTarifa = p("FactExt_VerificarTarifa").toBool();
    v.bloquearBultos = p("FactExterna_BloquearBultos").toBool();
    // The return-percent check stays off for every kind but Factura, whatever the parameter says.
    v.verifPorcDev = factura && p("FactExterna_VerifPorcDev").toBool();
    v.sii = p("Conta_SII_FE_Activado").toBool();
    // Kinds other than Factura and AlbaranFacturable keep aplicarIncremento false.
    if (factura)
        v.aplicarIncremento = p("Factura_AplicarIncremento").toBool();
    else if (tipoDoc == TipoDoc::AlbaranFacturable)
        v.aplicarIncremento = p("Albaran_AplicarIncremento").toBool();
    // fechaFijada reads 1900-01-01 as no fixed date, so only invoices can have a fixed date.
    v.fechaVentas = factura ? p("Fecha_Ventas").toDate() : QDate(1900, 1, 1);
    v.bloquearFecha = p("FactExt_BloquearFecha").toBool();
    v.usarAlmStock = p("FactExt_UsarAlmStock").toBool();
    v.oficinaCentral = p("OficinaCentral").toBool();
    v.dtoCabPermitido = p("FactExt_DtoCabPermitido").toInt();
    v.maxDtoPCab = p("FactExt_MaxDtoPCab").toCurrency();
    v.almacenUsuario = p("Almacen_PD_User").toInt();
    // Kinds outside these four keep mostrarNSerie false.
    if (factura || tipoDoc == TipoDoc::FacturaExtraordinaria)
        v.mostrarNSerie = p("Mostrar_NSerie_F").toBool();
    else if (tipoDoc == TipoDoc::AlbaranFacturable || tipoDoc == TipoDoc::AlbaranServicioTecnico)
        v.mostrarNSerie = p("Mostrar_NSerie_A").toBool();
    v.modificarEnGrid = p("FactExt_ModificarEnGrid").toBool();
    return v;
}
