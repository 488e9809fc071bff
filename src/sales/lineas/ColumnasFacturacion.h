#pragma once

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
    // A row of the column chooser.
    struct Elegible
    {
        int fila = 0;
        int columna = 0;
        QString titulo;
        bool fija = false;        // always shown
        bool porDefecto = false;  // shown without a choice
    };

    // The captions of the two quality dimensions (the company's NombreCualidad).
    ColumnasFacturacion(const QString &cualidadX, const QString &cualidadY);

    // The grid's 23 columns, by Columna.
    const QList<ColumnaGrid> &columnas() const { return m_columnas; }
    const QList<Elegible> &elegibles() const { return m_elegibles; }

    // The rows a stored choice lists, those outside the table left out.
    static QList<int> leerEleccion(const QString &texto);
    static QString textoEleccion(const QList<int> &filas);
    // The grid columns shown with a choice: the fixed and default ones and those chosen.
    QSet<int> visibles(const QList<int> &eleccion) const;

    static constexpr int TwipsPorPixel = 15;

private:
    QList<ColumnaGrid> m_columnas;
    QList<Elegible> m_elegibles;
};
