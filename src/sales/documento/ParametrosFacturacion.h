#pragma once

#include "platform/types/Currency.h"

#include <QDate>
#include <QString>

class clsEmpresa;

// The company parameters the sales window reads once, when it opens.
struct ParametrosFacturacion
{
    int observMaxLineas = 0;          // "FactExt_ObservMMaxLineas"
    QString labelAlmacen;             // "FactExt_LabelAlmacen"
    QString labelAlmacenStock;        // "FactExt_LabelAlmacenStock"
    bool prefactura = false;          // "FactExt_Prefactura"
    bool bloqSerieFact = false;       // "FactExterna_BloqSerieFact"
    int serieDefecto = 0;             // "FactExterna_SerieDefecto"
    bool bloqSerieAlb = false;        // "FactExterna_BloqSerieAlb"
    int serieAlbaran = 0;             // "FactExterna_SerieAlbaran"
    bool cambiarPvp = false;          // "FactExterna_CambiarPvp"
    bool modificarAgente = false;     // "FactExt_ModificarAgenteAsignado"
    bool cadenasClientes = false;     // "Cadenas_Clientes"
    bool verificarTarifa = false;     // "FactExt_VerificarTarifa"
    bool bloquearBultos = false;      // "FactExterna_BloquearBultos"
    bool verifPorcDev = false;        // "FactExterna_VerifPorcDev", invoices only
    bool sii = false;                 // "Conta_SII_FE_Activado"
    bool aplicarIncremento = false;   // "Factura_AplicarIncremento" / "Albaran_AplicarIncremento"
    QDate fechaVentas;                // "Fecha_Ventas", invoices only; 1900-01-01: none
    bool bloquearFecha = false;       // "FactExt_BloquearFecha"
    bool usarAlmStock = false;        // "FactExt_UsarAlmStock"
    bool oficinaCentral = false;      // "OficinaCentral"
    int dtoCabPermitido = 0;          // "FactExt_DtoCabPermitido"
    Currency maxDtoPCab;              // "FactExt_MaxDtoPCab"
    int almacenUsuario = 0;           // "Almacen_PD_User"
    bool mostrarNSerie = false;       // "Mostrar_NSerie_F" / "Mostrar_NSerie_A" by kind
    bool modificarEnGrid = false;     // "FactExt_ModificarEnGrid"

    static ParametrosFacturacion leer(const clsEmpresa &empresa, int tipoDoc);

    // The date field takes "Fecha_Ventas" and is locked.
    bool fechaFijada() const { return fechaVentas.isValid() && fechaVentas != QDate(1900, 1, 1); }
};
