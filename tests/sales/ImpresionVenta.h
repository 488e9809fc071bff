/*
 * Supplies PrintTo overloads that gtest picks up, so a failed comparison of a sales line or a
 * sales header prints a single braced line of labelled fields instead of raw bytes. Each overload
 * fills one QString template by chained arg calls and writes it to the stream as a std::string.
 * Control flags are cast to int, and lists are flattened with fixed separators.
 */
#pragma once

#include "sales/documento/DocumentoVenta.h"

#include <QStringList>
#include <ostream>

// Readable sales documents in test failures.

inline void PrintTo(const LineaVenta &l, std::ostream *os)
{
    // Each location becomes its path parts joined by '/', then '=' and the units text. For
    // example, parts {"A","3"} give "A/3=" followed by the units, and the locations are then
    // joined by ','.
    QStringList ubicaciones;
    for (const UbicacionLinea &u : l.ubicaciones)
        ubicaciones << QStringList(u.ubic.begin(), u.ubic.end()).join(u'/') + u'=' + u.unidades.toString();
    *os << QStringLiteral("{art %1 \"%2\" bultos %3 uds %4 peso %5 precio %6 dto %7%/%8 costo %9 cual %10x%11 pvpBase %12 "
                          "convenio \"%13\" sum %14 lote %15 \"%16\" %17 \"%18\" \"%19\" ctl %20%21%22 series [%23] ubic [%24]}")
               .arg(l.codArticulo).arg(l.descripcion).arg(l.bultos)
               .arg(l.unidades.toString(), l.peso.toString(), l.precio.toString(), l.pDescuento.toString(),
                    l.descuento.toString(), l.costo.toString())
               .arg(l.cualidadX).arg(l.cualidadY).arg(l.pvpBase.toString(), l.convenio).arg(l.tipoSuministro)
               .arg(l.codLote).arg(l.lote, l.caducidad.toString(Qt::ISODate), l.tono, l.calibre)
               .arg(int(l.controlLotes)).arg(int(l.controlCaducidad)).arg(int(l.controlNSerie))
               .arg(l.nSeries.join(u','), ubicaciones.join(u','))
               .toStdString();
}

// The eleven delivery-address fields are joined by '|' in a fixed order, so empty fields still
// leave their separators and each value keeps its position. In "dto %11:%12" and similar pairs,
// each amount is followed by its type code.
inline void PrintTo(const CabeceraVenta &c, std::ostream *os)
{
    const DireccionEntrega &e = c.entrega;
    *os << QStringLiteral("{serie %1 tipo %2 fecha %3 alm %4/%5 cliente %6 agente %7 (%8, %9) fp %10 dto %11:%12 %13:%14 "
                          "gdf %15:%16 portes %17 %18:%19 transp %20 entrega [%21] observ \"%22\" \"%23\" \"%24\"}")
               .arg(c.serie).arg(c.tipo).arg(c.fecha.toString(Qt::ISODate)).arg(c.almacen).arg(c.almacenStock)
               .arg(c.cliente).arg(c.agente).arg(c.agenteComV.toString(), c.agenteComC.toString()).arg(c.formaPago)
               .arg(c.dto1.toString()).arg(c.tDto1).arg(c.dto2.toString()).arg(c.tDto2).arg(c.gdf.toString()).arg(c.tGdf)
               .arg(c.portes).arg(c.vPortes.toString()).arg(c.tPortes).arg(c.transportista)
               .arg(QStringList{e.nombre, e.nombreComercial, e.direccion, e.cp, e.localidad, e.provincia, e.telefono,
                                e.fax, e.contacto, e.observ, e.nif}.join(u'|'),
                    c.observ, c.observ2, c.observSuministro)
               .toStdString();
}
