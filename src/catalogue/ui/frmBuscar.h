#pragma once

#include "catalogue/Busqueda.h"

#include <QDialog>

#include <optional>

class Buscador;
class DialogService;
class QLineEdit;
class QTableWidget;

// The picker: a list of a table's codes and names that filters as the user types and gives
// back the chosen code on Enter or a double click.
class frmBuscar : public QDialog
{
    Q_OBJECT
public:
    static constexpr int filasMostradas = 100;

    frmBuscar(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos, QWidget *parent = nullptr);

    // Opens the picker on the text typed so far; the chosen code, or none when it was cancelled.
    static std::optional<QString> buscar(const Busqueda &busqueda, const Buscador &buscador, DialogService &dialogos,
                                        const QString &texto, QWidget *parent);

    // Shows the rows for the text, which stays in the search box.
    void Cargar(const QString &texto);
    QString codigo() const { return m_codigo; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void filtrar();
    void elegir();

    const Busqueda &m_busqueda;
    const Buscador &m_buscador;
    DialogService &m_dialogos;
    QLineEdit *m_txtBuscar;
    QTableWidget *m_lstResultados;
    QString m_codigo;
};
