/*
 * Lets a grid cell holding a look-up code be edited with a CampoBusqueda. As soon as that field
 * accepts a code, including an empty one, the delegate commits it and moves the grid to the next
 * cell. A refused code emits nothing, so the editor stays open.
 */
#include "catalogue/ui/DelegadoBusqueda.h"

#include "catalogue/ui/CampoBusqueda.h"

#include <QLineEdit>

DelegadoBusqueda::DelegadoBusqueda(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QObject *parent)
    : QStyledItemDelegate(parent), m_busqueda(busqueda), m_buscador(buscador), m_dialogos(dialogos)
{
}

QWidget *DelegadoBusqueda::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *campo = new CampoBusqueda(m_busqueda, m_buscador, m_dialogos, parent);
    campo->setAutoFillBackground(true);
    // The code is taken as soon as the field accepts it, and the grid moves on.
    auto *delegado = const_cast<DelegadoBusqueda *>(this);
    connect(campo, &CampoBusqueda::codigoAceptado, delegado, [delegado, campo] {
        emit delegado->commitData(campo);
        emit delegado->closeEditor(campo, QAbstractItemDelegate::EditNextItem);
    });
    return campo;
}

void DelegadoBusqueda::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // setCodigo() shows the cell's code and its name without checking it, so opening the editor
    // announces nothing.
    static_cast<CampoBusqueda *>(editor)->setCodigo(index.data(Qt::EditRole).toString());
}

void DelegadoBusqueda::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // The trimmed code is written back.
    model->setData(index, static_cast<CampoBusqueda *>(editor)->codigo(), Qt::EditRole);
}
