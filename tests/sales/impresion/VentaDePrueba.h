/*
 * Builds sales lines and stores a whole document through the working tables and
 * GrabacionDocumento, for tests that read what was stored. articulo and comentario produce lines.
 * grabar writes those lines one by one into TablasTrabajo, fixes the tax regime and a rate lookup,
 * then stores the document with a clock set to its date and returns the new key.
 */
#pragma once

#include "components/context/clsEmpresa.h"
#include "platform/database/Connection.h"
#include "platform/services/ManualClock.h"
#include "sales/documento/ClaveVenta.h"
#include "sales/documento/DocumentoVenta.h"
#include "sales/grabacion/GrabacionDocumento.h"
#include "sales/documento/TablasTrabajo.h"
#include "support/ScriptedDialogService.h"

#include <gtest/gtest.h>

// Sales documents stored as the sales window stores them: kept line by line in the working tables,
// then stored with their taxes. For print tests, which read what was stored.
namespace VentaDePrueba {

// Figures are given as doubles and converted to Currency; the discount and the supply type default
// to 0.
inline LineaVenta articulo(int codigo, const QString &descripcion, double unidades, double precio, int tipoImpuesto,
                           double descuento = 0, int tipoSuministro = 0)
{
    LineaVenta linea;
    linea.codArticulo = codigo;
    linea.descripcion = descripcion;
    linea.unidades = Currency::fromDouble(unidades);
    linea.precio = Currency::fromDouble(precio);
    linea.pDescuento = Currency::fromDouble(descuento);
    linea.tipoImpuestoAplicado = tipoImpuesto;
    linea.tipoSuministro = tipoSuministro;
    return linea;
}

inline LineaVenta comentario(const QString &texto)
{
    LineaVenta linea;
    // The special article code marks the line as a comment, so only its text is set.
    linea.codArticulo = LineaVenta::Comentario;
    linea.descripcion = texto;
    return linea;
}

// Stores the document of `tipoDoc` with the company's IGIC or IVA rates at its date.
inline ClaveVenta grabar(const Connection &conexion, const clsEmpresa &empresa, DocumentoVenta documento,
                         int regimen = RegimenImpuesto::ConImpuesto, int impuestoAlmacen = RegimenImpuesto::AlmacenIgic)
{
    ScriptedDialogService dialogos;
    TablasTrabajo tablas(conexion, empresa, dialogos);
    // Each line is saved at its 1-based position, one call per line, before the document itself is
    // stored.
    for (int n = 1; n <= documento.lineas.size(); ++n)
        EXPECT_TRUE(tablas.Guardar_Temporal(documento, n, false)) << dialogos.texts().join(' ').toStdString();
    const QDate fecha = documento.cabecera.fecha;
    const int sistema = RegimenImpuesto::Sistema(impuestoAlmacen);
    documento.regimen.aplicado = regimen;
    documento.regimen.impuestoAlmacen = impuestoAlmacen;
    const GrabacionDocumento::Porcentaje porcentaje
        = [&empresa, sistema, fecha](int tipo) { return empresa.PorcentajeImpuestoEn(sistema, tipo, fecha); };
    const ManualClock reloj{QDateTime(fecha, QTime(9, 30))};
    const ResultadoGrabacion resultado = GrabacionDocumento(conexion, empresa.Codigo(), 1, reloj)
                                             .GrabarNuevo(documento, tablas.Codigo(), porcentaje);
    // A failure here is an EXPECT, not an ASSERT, so a key is still returned from whatever the
    // result holds.
    EXPECT_TRUE(resultado.correcto()) << resultado.mensaje.toStdString();
    return {resultado.ejercicio, resultado.serie, resultado.numero, resultado.tipoDoc};
}

}
