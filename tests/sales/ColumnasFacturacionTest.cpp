/*
 * Checks the billing grid's column model without a database. A stored column choice is parsed,
 * merged with the default columns and written back. The description column widens when the two
 * quality columns are absent. The line context menu offers its stock items only to the document
 * kinds that move stock.
 */
#include "sales/lineas/ColumnasFacturacion.h"
#include "sales/lineas/ItemMenuLineas.h"
#include "sales/documento/TiposDocumento.h"

#include <gtest/gtest.h>

namespace {

using C = ColumnasFacturacion;

TEST(ColumnasFacturacionTest, AStoredChoiceAddsItsColumnsToTheDefaultsAndIgnoresUnknownRows)
{
    const C columnas(QStringLiteral("Talla"), QStringLiteral("Color"));
    const EleccionColumnas &columnasElegibles = columnas.eleccion();
    // 99, " x", 0 and 22 are dropped as unknown or unreadable rows, and the second 7 is dropped as
    // a repeat, which leaves {13, 7} in their stored order.
    const QList<int> eleccion = columnasElegibles.leer(QStringLiteral("13;7;99; x;0;7;22"));
    EXPECT_EQ(eleccion, (QList<int>{13, 7}));
    const QSet<int> base = {C::Numero, C::Codigo, C::Descripcion, C::Cajas, C::Unidades, C::Pvp, C::Descuento, C::Importe};
    EXPECT_EQ(columnasElegibles.visibles({}), base);
    // The result is a union with the defaults, so a chosen column that is already visible adds
    // nothing; here only Lote is new.
    EXPECT_EQ(columnasElegibles.visibles(eleccion), base + QSet<int>{C::Lote});
    EXPECT_EQ(EleccionColumnas::texto({4, 21}), QStringLiteral("4;21"));
    EXPECT_EQ(columnasElegibles.leer(EleccionColumnas::texto({4, 21})), (QList<int>{4, 21}));
}

TEST(ColumnasFacturacionTest, WithoutQualitiesTheDescriptionTakesTheirWidth)
{
    const C sin(QString(), QStringLiteral(" "));
    // Both qualities count as absent here, the blank Y as well as the empty X, so the description
    // takes their 900 and 1000 twips: 2700 + 1900 = 4600.
    EXPECT_EQ(sin.columnas().at(C::Descripcion).anchoTwips, 2700 + 900 + 1000);
    // Positions 4 and 5 of the eligible list fall back to the titles Talla and Color when the
    // qualities have no name.
    EXPECT_EQ(sin.eleccion().elegibles().at(4).titulo, QStringLiteral("Talla"));
    EXPECT_EQ(sin.eleccion().elegibles().at(5).titulo, QStringLiteral("Color"));
    const C con(QStringLiteral("Tamaño"), QString());
    // With one quality named the description keeps its own 2700, so it widens only when both are
    // absent.
    EXPECT_EQ(con.columnas().at(C::Descripcion).anchoTwips, 2700);
    EXPECT_EQ(con.columnas().at(C::CualidadX).titulo, QStringLiteral("Tamaño"));
    EXPECT_EQ(con.columnas().size(), C::Total);
}

TEST(ColumnasFacturacionTest, TheContextMenuOffersStockItemsToTheKindsThatMoveStock)
{
    const auto ids = [](int tipoDoc) {
        QList<int> todos;
        for (const ItemMenuLineas &item : ItemMenuLineas::para(tipoDoc)) {
            todos << item.id;
            for (const ItemMenuLineas &hijo : item.submenu)
                todos << hijo.id;
        }
        return todos;
    };
    // The lambda flattens each item followed by its submenu, so 13 sits right after 1; a quote
    // lacks 3, 6 and 8 to 12.
    EXPECT_EQ(ids(TipoDoc::AlbaranFacturable), (QList<int>{1, 13, 2, 3, 6, 8, 9, 10, 11, 12, 4, 5, 7}));
    EXPECT_EQ(ids(TipoDoc::Presupuesto), (QList<int>{1, 13, 2, 4, 5, 7}));
    EXPECT_EQ(ids(TipoDoc::AlbaranLogistica), ids(TipoDoc::Factura));
}

} // namespace
