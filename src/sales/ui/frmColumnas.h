#pragma once

#include "components/utilities/EleccionColumnas.h"

#include <QDialog>

class QListWidget;

// The column chooser of the sales window's grid: fixed and default columns come ticked and
// cannot be taken off; the clerk ticks the others to show.
class frmColumnas : public QDialog
{
    Q_OBJECT
public:
    frmColumnas(const QList<EleccionColumnas::Elegible> &elegibles, const QList<int> &eleccion, QWidget *parent = nullptr);

    // The rows of the optional columns ticked.
    QList<int> eleccion() const;

private:
    QListWidget *m_lstColumnas;
};
