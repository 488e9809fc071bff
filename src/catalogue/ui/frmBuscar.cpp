/*
 * A modal picker over a table's codes. buscar builds the dialog, Cargar puts the text in the
 * search box and fills the list once, and each later edit of the box runs the Buscador query again
 * for at most filasMostradas rows. Key presses in both the box and the list pass through
 * eventFilter, so Enter picks the current row from either one and the arrow keys move the list
 * while focus stays in the box. elegir stores the chosen row's code and accepts; buscar then
 * returns it, or nothing when the dialog was cancelled.
 */
#include "catalogue/ui/frmBuscar.h"

#include "catalogue/Buscador.h"
#include "components/utilities/clsUtilidades.h"
#include "platform/database/DatabaseError.h"
#include "platform/services/DialogService.h"
#include "printing/ui/MenuRejilla.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Column 0 holds the code. The price and stock columns exist only when the search has
// conPrecioYStock, because the list is built with 4 columns in that case and 2 otherwise.
const int columnaNombre = 1;
const int columnaPrecio = 2;
const int columnaStock = 3;

const int decimalesMostrados = 2;

// Amounts in the list as the windows show them, aligned on the right; an empty cell for none.
QTableWidgetItem *cifra(const std::optional<Currency> &valor)
{
    // An absent amount gives an empty cell, not a formatted zero.
    auto *item = new QTableWidgetItem(valor ? clsUtilidades::FormatoNumero(QVariant::fromValue(*valor), decimalesMostrados) : QString());
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

} // namespace

frmBuscar::frmBuscar(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QWidget *parent)
    : QDialog(parent), m_busqueda(busqueda), m_buscador(buscador), m_dialogos(dialogos), m_txtBuscar(new QLineEdit(this)),
      m_lstResultados(new QTableWidget(0, busqueda.conPrecioYStock ? 4 : 2, this))
{
    setObjectName(QStringLiteral("frmBuscar"));
    setWindowTitle(QStringLiteral("Buscar: ") + busqueda.titulo);
    m_txtBuscar->setObjectName(QStringLiteral("txtBuscar"));
    m_txtBuscar->setPlaceholderText(busqueda.enCualquierParte ? QStringLiteral("Código o parte del nombre")
                                                              : QStringLiteral("Código o principio del nombre"));
    // Both the box and the list are filtered by this dialog, so Enter and the paging keys are
    // handled before either widget sees them.
    m_txtBuscar->installEventFilter(this);
    m_lstResultados->setObjectName(QStringLiteral("lstResultados"));
    // Only as many labels as the list has columns are applied, so a two-column list shows just
    // Código and Nombre.
    m_lstResultados->setHorizontalHeaderLabels(
        {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Precio"), QStringLiteral("Stock")});
    m_lstResultados->horizontalHeader()->setSectionResizeMode(columnaNombre, QHeaderView::Stretch);
    m_lstResultados->verticalHeader()->hide();
    m_lstResultados->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lstResultados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lstResultados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MenuRejilla::instalar(m_lstResultados, m_dialogos, buscador.empresa(), busqueda.titulo);
    m_lstResultados->installEventFilter(this);
    connect(m_txtBuscar, &QLineEdit::textChanged, this, &frmBuscar::filtrar);
    connect(m_lstResultados, &QTableWidget::cellDoubleClicked, this, &frmBuscar::elegir);

    auto *ayuda = new QLabel(QStringLiteral("Escriba para filtrar; Intro elige, Esc cancela."), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_txtBuscar);
    layout->addWidget(m_lstResultados, 1);
    layout->addWidget(ayuda);
    resize(busqueda.conPrecioYStock ? 720 : 560, 420);
}

std::optional<QString> frmBuscar::buscar(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos,
                                        const QString &texto, QWidget *parent)
{
    // The picker lives on the stack only for the length of exec, so its code is read out before it
    // is destroyed.
    frmBuscar picker(busqueda, buscador, dialogos, parent);
    picker.Cargar(texto);
    if (picker.exec() != QDialog::Accepted)
        return std::nullopt;
    return picker.codigo();
}

void frmBuscar::Cargar(const QString &texto)
{
    m_txtBuscar->setText(texto);
    filtrar();   // also when the text did not change
    m_txtBuscar->setFocus();
}

void frmBuscar::filtrar()
{
    QList<Buscador::Fila> filas;
    // On a database error the message is shown and filas stays empty, so the list is cleared
    // rather than left with stale rows.
    try {
        filas = m_buscador.buscar(m_busqueda, m_txtBuscar->text(), filasMostradas);
    } catch (const DatabaseError &error) {
        m_dialogos.critical(error.message(), objectName() + QStringLiteral(":filtrar"));
    }
    m_lstResultados->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        const Buscador::Fila &fila = filas.at(i);
        m_lstResultados->setItem(i, 0, new QTableWidgetItem(fila.codigo));
        m_lstResultados->setItem(i, columnaNombre, new QTableWidgetItem(fila.nombre));
        if (m_busqueda.conPrecioYStock) {
            m_lstResultados->setItem(i, columnaPrecio, cifra(fila.precio));
            m_lstResultados->setItem(i, columnaStock, cifra(fila.stock));
        }
    }
    for (int columna : {0, columnaPrecio, columnaStock})
        m_lstResultados->resizeColumnToContents(columna);
    // Selecting the first row lets Enter pick it straight after typing, without first moving into
    // the list.
    if (!filas.isEmpty())
        m_lstResultados->selectRow(0);
}

void frmBuscar::elegir()
{
    const int fila = m_lstResultados->currentRow();
    // With no current row, or no item in its code cell, Enter or a double click leaves the dialog
    // open.
    if (fila < 0 || !m_lstResultados->item(fila, 0))
        return;
    m_codigo = m_lstResultados->item(fila, 0)->text();
    accept();
}

bool frmBuscar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Enter is consumed here from either widget, so it does not go on to the focused widget or the
    // dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        elegir();
        return true;
    }
    // The arrows move through the list while the typing stays in the search box.
    if (watched == m_txtBuscar && (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        QCoreApplication::sendEvent(m_lstResultados, event);
        // Returning true keeps the line edit from also acting on the forwarded key.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
