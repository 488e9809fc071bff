#pragma once

#include "components/utilities/EleccionColumnas.h"

#include <QList>
#include <QSet>
#include <QString>

// The columns of the sales window's line grid, and the user's choice of the optional ones
// (the per-user setting "FacturacionCfgColumns": row numbers of the choice table joined by ";").
class ColumnasFacturacion
{
public:
    enum Columna {
        Oculta = 0, Numero, Codigo, Descripcion, Medida, Suministro, CualidadX, CualidadY, Lote, Caducidad, Tono, Calibre,
        Raee, EcoRaee, Cajas, Unidades, Pvp, PvpImpuestos, Descuento, Importe, ImporteImpuestos, UnidadesGuardadas, Ubicacion,
        Total
    };
    enum class Alineacion { Izquierda, Centro, Derecha };

    struct ColumnaGrid
    {
        QString titulo;
        int anchoTwips = 0;
        Alineacion alineacion = Alineacion::Izquierda;
    };

    // The captions of the two quality dimensions (the company's NombreCualidad).
    ColumnasFacturacion(const QString &cualidadX, const QString &cualidadY);

    // The grid's 23 columns, by Columna.
    const QList<ColumnaGrid> &columnas() const { return m_columnas; }
    // The chooser's rows, and the user's choice of them.
    const EleccionColumnas &eleccion() const { return m_eleccion; }

    static constexpr int TwipsPorPixel = 15;

private:
    QList<ColumnaGrid> m_columnas;
    EleccionColumnas m_eleccion;
};
