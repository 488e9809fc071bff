/*
 * Column chooser dialog, plus the two static steps around it. Aplicar reads the user's stored
 * choice from the workstation's user settings and hides every grid column that EleccionColumnas
 * does not count as visible. Elegir opens the dialog on that stored choice, writes the accepted
 * ticks back and applies them. Each list item carries its elegible's fila under Qt::UserRole, and
 * that is what gets stored.
 */
#include "sales/ui/frmColumnas.h"

#include "platform/services/DialogService.h"
#include "platform/settings/AjusteUsuario.h"
#include "platform/settings/AppPaths.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/BotonesAceptarCancelar.h"

#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>


frmColumnas::frmColumnas(const QList<EleccionColumnas::Elegible> &elegibles, const QList<int> &eleccion, QWidget *parent)
    : QDialog(parent), m_lstColumnas(new QListWidget(this))
{
    setObjectName(QStringLiteral("frmColumnas"));
    setWindowTitle(QStringLiteral("Columnas"));
    m_lstColumnas->setObjectName(QStringLiteral("lstColumnas"));
    for (const EleccionColumnas::Elegible &e : elegibles) {
        auto *item = new QListWidgetItem(e.titulo, m_lstColumnas);
        item->setData(Qt::UserRole, e.fila);
        // Fixed and default columns get no ItemIsEnabled flag, so they show ticked but greyed.
        // eleccion() skips them by that flag, so only optional rows are ever stored.
        const bool siempre = e.fija || e.porDefecto;
        item->setFlags(siempre ? Qt::ItemIsUserCheckable : Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(siempre || eleccion.contains(e.fila) ? Qt::Checked : Qt::Unchecked);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lstColumnas);
    layout->addWidget(new BotonesAceptarCancelar(this, [this] { accept(); }, [this] { reject(); }));
}

QList<int> frmColumnas::eleccion() const
{
    QList<int> filas;
    for (int i = 0; i < m_lstColumnas->count(); ++i) {
        const QListWidgetItem *item = m_lstColumnas->item(i);
        // Both conditions are needed: a greyed row is always ticked and must not be saved as an
        // optional choice.
        if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked)
            filas << item->data(Qt::UserRole).toInt();
    }
    return filas;
}

void frmColumnas::Aplicar(QTableView &grid, const EleccionColumnas &eleccion, int usuario, const QString &nombre)
{
    const SettingsStore ajustes(AppPaths::userSettingsPath());
    // Every column not in visibles is hidden, including any column the model has beyond the
    // elegibles.
    const QSet<int> visibles = eleccion.visibles(eleccion.leer(ajustes.text(AjusteUsuario(usuario, nombre))));
    for (int col = 0; col < grid.model()->columnCount(); ++col)
        grid.setColumnHidden(col, !visibles.contains(col));
}

void frmColumnas::Elegir(QTableView &grid, const EleccionColumnas &eleccion, int usuario, const QString &nombre, DialogService &dialogos)
{
    SettingsStore ajustes(AppPaths::userSettingsPath());
    frmColumnas dialogo(eleccion.elegibles(), eleccion.leer(ajustes.text(AjusteUsuario(usuario, nombre))), &grid);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    ajustes.setValue(AjusteUsuario(usuario, nombre), EleccionColumnas::texto(dialogo.eleccion()));
    // A failed sync only warns. The choice is still applied to the grid below.
    if (!ajustes.sync())
        dialogos.message(QStringLiteral("No se pudo guardar la elección de columnas en %1.").arg(ajustes.path()), QStringLiteral("¡ Atención !"),
                         DialogIcon::Warning);
    Aplicar(grid, eleccion, usuario, nombre);
    // The widths are fitted after columns are shown again, since newly shown ones may carry stale
    // widths.
    grid.resizeColumnsToContents();
}
