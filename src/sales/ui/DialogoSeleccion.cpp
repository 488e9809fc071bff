/*
 * Builds the table once from rows of text. Its cells can be selected but not edited, and in Varias
 * mode the first column carries a check box. After the dialog closes, callers read the result
 * through filaElegida, filasMarcadas and celda.
 */
#include "sales/ui/DialogoSeleccion.h"

#include "platform/ui/BotonesAceptarCancelar.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

DialogoSeleccion::DialogoSeleccion(QWidget *parent, const QString &nombre, const QString &titulo, const QString &texto,
                                   const QStringList &columnas, const QList<QStringList> &filas, Modo modo)
    : QDialog(parent), m_tabla(new QTableWidget(int(filas.size()), int(columnas.size()), this)), m_modo(modo)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    m_tabla->setObjectName(QStringLiteral("grdSeleccion"));
    m_tabla->setHorizontalHeaderLabels(columnas);
    m_tabla->verticalHeader()->hide();
    m_tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabla->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int fila = 0; fila < filas.size(); ++fila) {
        for (int columna = 0; columna < columnas.size(); ++columna) {
            // A row shorter than the headers gets empty text in its missing cells.
            auto *item = new QTableWidgetItem(filas[fila].value(columna));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (modo == Modo::Varias && columna == 0) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            m_tabla->setItem(fila, columna, item);
        }
    }
    m_tabla->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tabla->horizontalHeader()->setStretchLastSection(true);
    // The first row is selected up front, so accepting straight away chooses it; with no rows
    // nothing is selected.
    if (!filas.isEmpty())
        m_tabla->selectRow(0);
    // Only single-row picking accepts on a double click.
    if (modo == Modo::UnaFila)
        connect(m_tabla, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    if (!texto.isEmpty())
        layout->addWidget(new QLabel(texto, this));
    layout->addWidget(m_tabla);
    // In view-only mode both buttons accept, so the dialog never reports a rejection.
    if (modo == Modo::SoloVer)
        layout->addWidget(new BotonesAceptarCancelar(this, [this] { accept(); }, [this] { accept(); }));
    else
        layout->addWidget(new BotonesAceptarCancelar(this, [this] { accept(); }, [this] { reject(); }));
    resize(560, 320);
}

void DialogoSeleccion::setColumnaEditable(int columna)
{
    // The triggers apply to the whole table, but only this column's cells carry ItemIsEditable, so
    // every other cell stays read-only.
    m_tabla->setEditTriggers(QAbstractItemView::AllEditTriggers);
    for (int fila = 0; fila < m_tabla->rowCount(); ++fila)
        m_tabla->item(fila, columna)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
}

void DialogoSeleccion::marcar(int fila, bool marcada)
{
    m_tabla->item(fila, 0)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

int DialogoSeleccion::filaElegida() const
{
    // -1 when no row is current.
    return m_tabla->currentRow();
}

// Rows are returned in table order, judged by the first column's check state.
QList<int> DialogoSeleccion::filasMarcadas() const
{
    QList<int> filas;
    for (int fila = 0; fila < m_tabla->rowCount(); ++fila)
        if (m_tabla->item(fila, 0)->checkState() == Qt::Checked)
            filas << fila;
    return filas;
}

QString DialogoSeleccion::celda(int fila, int columna) const
{
    return m_tabla->item(fila, columna)->text();
}
