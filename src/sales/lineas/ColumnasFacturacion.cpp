/*
 * Builds two fixed tables for the sales window's line grid. The first holds the column chooser's
 * rows, each with its row number, Columna and caption. The second holds the grid's columns in
 * Columna order, with caption, width in twips and alignment. The company's quality captions name
 * the quality columns in both tables; the chooser falls back to "Talla" and "Color", while the
 * grid keeps the captions as given. Nothing here reads or applies the user's stored choice.
 */
#include "sales/lineas/ColumnasFacturacion.h"

#include <QStringList>

namespace {

QString oPorDefecto(const QString &titulo, const char *porDefecto)
{
    // A blank or whitespace-only caption takes the default.
    return titulo.trimmed().isEmpty() ? QString::fromUtf8(porDefecto) : titulo;
}

} // namespace

// The leading numbers are the row numbers the per-user setting stores, so they must stay as they
// are for saved choices to keep their meaning. The chooser's order also differs from the grid's:
// here the discount comes before the price with tax.
ColumnasFacturacion::ColumnasFacturacion(const QString &cualidadX, const QString &cualidadY)
    : m_eleccion({
          {1, Numero, QStringLiteral("No."), true, true},
          {2, Codigo, QStringLiteral("Código"), true, true},
          {3, Descripcion, QStringLiteral("Descripción"), true, true},
          {4, Suministro, QStringLiteral("Tipo de Suministro"), false, false},
          {5, CualidadX, oPorDefecto(cualidadX, "Talla"), false, false},
          {6, CualidadY, oPorDefecto(cualidadY, "Color"), false, false},
          {7, Lote, QStringLiteral("Lote"), false, false},
          {8, Caducidad, QStringLiteral("Caducidad"), false, false},
          {9, Tono, QStringLiteral("Tono"), false, false},
          {10, Calibre, QStringLiteral("Calibre"), false, false},
          {11, Raee, QStringLiteral("RAEE"), false, false},
          {12, EcoRaee, QStringLiteral("ECORAEE"), false, false},
          {13, Cajas, QStringLiteral("Cajas"), false, true},
          {14, Unidades, QStringLiteral("Unidades"), true, true},
          {15, Pvp, QStringLiteral("Pvp"), true, true},
          {16, Descuento, QStringLiteral("% D."), false, true},
          {17, Importe, QStringLiteral("Importe"), true, true},
          {18, Medida, QStringLiteral("Medida"), false, false},
          {19, PvpImpuestos, QStringLiteral("Pvp (+Impuestos)"), false, false},
          {20, ImporteImpuestos, QStringLiteral("Importe (+Impuestos)"), false, false},
          {21, Ubicacion, QStringLiteral("Ubicación"), false, false},
      })
{
    using A = Alineacion;
    // Entries are indexed by Columna, so their order must follow the enum. Index 0 (Oculta) and
    // UnidadesGuardadas have no caption and a width of 0, and the list has 23 entries, as many as
    // Total. At TwipsPorPixel 15, 2700 twips is 180 pixels.
    m_columnas = {
        {{}, 0, A::Izquierda},
        {QStringLiteral("No."), 400, A::Centro},
        {QStringLiteral("Código"), 800, A::Derecha},
        {QStringLiteral("Descripción"), 2700, A::Izquierda},
        {QStringLiteral("Medida"), 1300, A::Izquierda},
        {QStringLiteral("Stro"), 500, A::Centro},
        {cualidadX, 900, A::Centro},
        {cualidadY, 1000, A::Centro},
        {QStringLiteral("Lote"), 1000, A::Izquierda},
        {QStringLiteral("Caducidad"), 1000, A::Centro},
        {QStringLiteral("Tono"), 800, A::Izquierda},
        {QStringLiteral("Calibre"), 800, A::Izquierda},
        {QStringLiteral("RAEE"), 900, A::Derecha},
        {QStringLiteral("ECORAEE"), 900, A::Derecha},
        {QStringLiteral("Cajas"), 550, A::Derecha},
        {QStringLiteral("Unidades"), 1000, A::Derecha},
        {QStringLiteral("Pvp"), 1000, A::Derecha},
        {QStringLiteral("Pvp(+Imp)"), 1000, A::Derecha},
        {QStringLiteral("% D."), 500, A::Derecha},
        {QStringLiteral("Importe"), 1300, A::Derecha},
        {QStringLiteral("Imp(+Igic)"), 1300, A::Derecha},
        {{}, 0, A::Izquierda},
        {QStringLiteral("Ubicación"), 1500, A::Izquierda},
    };
    // Without qualities their two columns give their width to the description.
    if (cualidadX.trimmed().isEmpty() && cualidadY.trimmed().isEmpty())
        m_columnas[Descripcion].anchoTwips += m_columnas[CualidadX].anchoTwips + m_columnas[CualidadY].anchoTwips;

}
