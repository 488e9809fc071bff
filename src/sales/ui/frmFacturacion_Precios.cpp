/*
 * Shows an article's tariffs in a read-only grid and lets the clerk take one, either as a modal
 * picker or as an information panel. The constructor builds the grid and hides the IGIC and IVA
 * columns according to company parameters. setModoInfo, when used, comes before Cargar. Cargar
 * reads the rows through TarifasArticulo and fills the grid. aceptar reads the current row's
 * hidden code cell, which also holds the unformatted price, into m_pvp and m_tarifa. tamanoPanel
 * measures the filled grid so that a caller can place the panel.
 */
#include "sales/ui/frmFacturacion_Precios.h"

#include "components/context/clsEmpresa.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/services/DialogService.h"
#include "platform/ui/BotonesAceptarCancelar.h"
#include "printing/ui/MenuRejilla.h"
#include "sales/lineas/TarifasArticulo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Grid column order. Columnas is the count (5); it sizes the grid and bounds every loop over a
// row's cells.
enum Columna { ColCodigo, ColNombre, ColPvp, ColPvpIgic, ColPvpIva, Columnas };

// The tariffs' colours are stored as red + green x 256 + blue x 65536.
QColor colorGuardado(int color)
{
    // Red sits in the low byte. For example, 255 gives pure red, 65280 (255 x 256) pure green and
    // 16711680 (255 x 65536) pure blue.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Every cell can be selected but never edited. Numbers keep the default right alignment; names
// pass left alignment.
QTableWidgetItem *celda(const QString &texto, Qt::Alignment alineacion = Qt::AlignRight | Qt::AlignVCenter)
{
    auto *item = new QTableWidgetItem(texto);
    item->setTextAlignment(alineacion);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The decimals come with each row, so two tariffs may show different precision.
QString numero(Currency valor, int decimales)
{
    return clsUtilidades::FormatoNumero(QVariant::fromValue(valor), decimales);
}

} // namespace

frmFacturacion_Precios::frmFacturacion_Precios(Connection conexion, const clsEmpresa &empresa, DialogService &dialogos,
                                               int usuario, QWidget *parent)
    : QDialog(parent), m_conexion(std::move(conexion)), m_empresa(empresa), m_dialogos(dialogos), m_usuario(usuario)
{
    setObjectName(QStringLiteral("frmFacturacion_Precios"));
    setWindowTitle(QStringLiteral("Tarifas"));
    // The code column stays in the grid while hidden because aceptar reads the tariff code and the
    // raw price from it.
    m_grid = new QTableWidget(0, Columnas, this);
    m_grid->setObjectName(QStringLiteral("grdTarifas"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Tarifa"), QStringLiteral("Tarifa"), QStringLiteral("Pvp"),
                                       QStringLiteral("Pvp +Igic"), QStringLiteral("Pvp +Iva")});
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    MenuRejilla::instalar(m_grid, m_dialogos, m_empresa, windowTitle());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->setColumnHidden(ColCodigo, true);
    m_grid->horizontalHeader()->setSectionResizeMode(ColNombre, QHeaderView::Stretch);
    m_grid->setWordWrap(false);
    // IVA prices are shown only to a company that declares IGIC and wants them too.
    const bool declaraIgic = empresa.Parametro(QStringLiteral("DeclaraIgic")).toBool();
    m_grid->setColumnHidden(ColPvpIgic, !(declaraIgic && empresa.Parametro(QStringLiteral("FactExt_VerPvpConIgic")).toBool()));
    m_grid->setColumnHidden(ColPvpIva, !(declaraIgic && empresa.Parametro(QStringLiteral("FactExt_VerPvpConIva")).toBool()));
    // A double-click goes through the same aceptar as the accept button.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { aceptar(); });
    m_botones = new BotonesAceptarCancelar(this, [this] { aceptar(); }, [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
    layout->addWidget(m_botones);
    resize(460, 260);
}

void frmFacturacion_Precios::setModoInfo(bool info)
{
    // Without buttons, and with mouse events passing through the grid, an information panel offers
    // no way to reach aceptar.
    m_botones->setVisible(!info);
    // Shown, never chosen from: no selection, no focus, no mouse.
    m_grid->setSelectionMode(info ? QAbstractItemView::NoSelection : QAbstractItemView::SingleSelection);
    m_grid->setFocusPolicy(info ? Qt::NoFocus : Qt::StrongFocus);
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents, info);
    // Every row and column whole, the panel sized to them.
    if (info) {
        // Columns fit their text so that tamanoPanel can add up their real widths instead of a
        // stretched one.
        m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    setFocusPolicy(info ? Qt::NoFocus : Qt::StrongFocus);
}

QSize frmFacturacion_Precios::tamanoPanel() const
{
    const QHeaderView *columnas = m_grid->horizontalHeader();
    // The width is the frame on both sides plus each visible column, so the hidden code column and
    // any hidden IGIC or IVA column add nothing.
    int ancho = 2 * m_grid->frameWidth();
    for (int c = 0; c < Columnas; ++c)
        if (!m_grid->isColumnHidden(c))
            ancho += columnas->sectionSize(c);
    int alto = 2 * m_grid->frameWidth() + columnas->height();
    for (int f = 0; f < m_grid->rowCount(); ++f)
        alto += m_grid->rowHeight(f);
    // The dialog's layout margins surround the grid, so they are added to give the panel's outer
    // size.
    const QMargins margenes = layout()->contentsMargins();
    return {ancho + margenes.left() + margenes.right(), alto + margenes.top() + margenes.bottom()};
}

bool frmFacturacion_Precios::Cargar(int articulo)
{
    // Reset first, so a failed or abandoned load never reports an earlier choice.
    m_result = false;
    // Rows from a previous article are cleared before reading, so a failed read leaves the grid
    // empty.
    m_grid->setRowCount(0);
    const TarifasArticulo tarifas(m_conexion, m_empresa);
    const std::optional<TarifasArticulo::Lista> lista = tarifas.Cargar(articulo, m_usuario, m_mostrarCosto);
    // No list means the read failed. The reader's own message is shown and false returned.
    if (!lista) {
        m_dialogos.critical(tarifas.ultimoError(), QStringLiteral("frmFacturacion_Precios:Cargar"));
        return false;
    }
    for (const TarifasArticulo::Fila &fila : lista->filas) {
        const int f = m_grid->rowCount();
        m_grid->insertRow(f);
        m_grid->setItem(f, ColCodigo, celda(QString::number(fila.tarifa)));
        m_grid->setItem(f, ColNombre, celda(fila.nombre, Qt::AlignLeft | Qt::AlignVCenter));
        m_grid->setItem(f, ColPvp, celda(numero(fila.pvp, fila.decimales)));
        m_grid->setItem(f, ColPvpIgic, celda(numero(fila.pvpIgic, fila.decimales)));
        m_grid->setItem(f, ColPvpIva, celda(numero(fila.pvpIva, fila.decimales)));
        // The unformatted price is kept beside the code so that aceptar returns the exact
        // Currency, not the text rounded to the row's decimals.
        m_grid->item(f, ColCodigo)->setData(Qt::UserRole, QVariant::fromValue(fila.pvp));
        // Rows with SinColor keep the grid's default background. Any other value colours every
        // cell of the row.
        if (fila.color != TarifasArticulo::SinColor)
            for (int c = 0; c < Columnas; ++c)
                m_grid->item(f, c)->setBackground(colorGuardado(fila.color));
    }
    if (lista->costoTeorico) {
        const int f = m_grid->rowCount();
        m_grid->insertRow(f);
        // The cost is shown with the company's cost decimals, not with a tariff's.
        const int decimales = m_empresa.Parametro(QStringLiteral("Decimales_Costo")).toInt();
        // The cost row has no code cell, so aceptar finds nothing to take when that row is
        // current.
        m_grid->setItem(f, ColNombre, celda(QStringLiteral("CT TEÓRICO"), Qt::AlignLeft | Qt::AlignVCenter));
        m_grid->setItem(f, ColPvp, celda(numero(*lista->costoTeorico, decimales)));
        // A cost to compare with, not a price to take.
        for (int c = ColNombre; c <= ColPvp; ++c)
            m_grid->item(f, c)->setFlags(Qt::ItemIsEnabled);
    }
    // The first row is preselected, so accepting at once takes the first tariff.
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
    return true;
}

void frmFacturacion_Precios::aceptar()
{
    // currentRow is -1 on an empty grid, and the cost row has no code item. In both cases nothing
    // is taken and the dialog stays open.
    const int fila = m_grid->currentRow();
    const QTableWidgetItem *codigo = fila >= 0 ? m_grid->item(fila, ColCodigo) : nullptr;
    if (!codigo)
        return;
    m_pvp = codigo->data(Qt::UserRole).value<Currency>();
    // The code comes back from the cell's text, so a cell showing "3" gives tariff 3.
    m_tarifa = codigo->text().toInt();
    m_result = true;
    accept();
}
