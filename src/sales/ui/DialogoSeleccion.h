#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QTableWidget;

// The table every line picker shows: a title, a line of text above, columns and rows of text,
// and "Aceptar" / "Cancelar". One row is chosen (Enter or a double click accepts it), or several
// with their check boxes; a column may be left open for typing (the units of a location).
class DialogoSeleccion : public QDialog
{
public:
    enum class Modo { UnaFila, Varias, SoloVer };

    DialogoSeleccion(QWidget *parent, const QString &nombre, const QString &titulo, const QString &texto,
                     const QStringList &columnas, const QList<QStringList> &filas, Modo modo);

    // The column whose cells the user may type into.
    void setColumnaEditable(int columna);
    void marcar(int fila, bool marcada);

    int filaElegida() const;
    QList<int> filasMarcadas() const;
    QString celda(int fila, int columna) const;
    QTableWidget *tabla() const { return m_tabla; }

private:
    QTableWidget *m_tabla;
    Modo m_modo;
};
