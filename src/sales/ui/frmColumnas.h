#pragma once

#include "components/utilities/EleccionColumnas.h"

#include <QDialog>

class DialogService;
class QListWidget;
class QTableView;

// The column chooser of the sales window's grid: fixed and default columns come ticked and
// cannot be taken off; the clerk ticks the others to show.
class frmColumnas : public QDialog
{
    Q_OBJECT
public:
    frmColumnas(const QList<EleccionColumnas::Elegible> &elegibles, const QList<int> &eleccion, QWidget *parent = nullptr);

    // The rows of the optional columns ticked.
    QList<int> eleccion() const;

    // A grid's columns as the program user's stored choice under nombre says: each user keeps
    // theirs in the workstation's user settings.
    static void Aplicar(QTableView &grid, const EleccionColumnas &eleccion, int usuario, const QString &nombre);
    // Opens the chooser on the stored choice; what is accepted is stored and applied.
    static void Elegir(QTableView &grid, const EleccionColumnas &eleccion, int usuario, const QString &nombre, DialogService &dialogos);

private:
    QListWidget *m_lstColumnas;
};
