#pragma once

#include "catalogue/Busqueda.h"

#include <QStyledItemDelegate>

class Buscador;
class DialogService;

// Edits the code cells of a grid column with the look-up field: the code typed shows its name,
// an unknown one is said so and emptied, F3 opens the picker; the code is taken on Enter.
class DelegadoBusqueda : public QStyledItemDelegate
{
    Q_OBJECT
public:
    DelegadoBusqueda(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const Busqueda &m_busqueda;
    const Buscador &m_buscador;
    DialogService &m_dialogos;
};
